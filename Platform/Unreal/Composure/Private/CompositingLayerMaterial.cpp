#include "CompositingLayerMaterial.h"

#include "PostProcessMaterialStandIn.h"

namespace UE::StandIn::Compositing
{
	void DrawThroughPostProcessMaterial(const FCompositingMaterial& Material, TArray<FColor>& Pixels, FIntPoint Size)
	{
		const auto Value = [&Material](FName Name, float Default) {
			const float* Override = Material.ScalarParamOverrides.Find(Name);
			return Override ? *Override : Default;
		};
		FPostProcessMaterialPass Pass;
		FString NotPostProcess;
		if (!Material.Material || !MakePostProcessMaterialPass(Material.Material, Value, Pass, NotPostProcess)) return;
		// The layers beneath show where the lens reads outside this one.
		ApplyPostProcessMaterialPass(Pass, Pixels.GetData(), Size.X, FIntRect(FIntPoint(0, 0), Size), FColor(0, 0, 0, 0));
	}
}
