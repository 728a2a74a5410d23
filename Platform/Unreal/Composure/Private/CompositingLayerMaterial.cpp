#include "CompositingLayerMaterial.h"

#include "PostProcessMaterialStandIn.h"
#include "RenderingThread.h"

namespace UE::StandIn::Compositing
{
	void DrawThroughPostProcessMaterial(const FCompositingMaterial& Material, TFunctionRef<UTexture*(FName PassName)> PassResult, TArray<FColor>& Pixels, FIntPoint Size)
	{
		const auto Value = [&Material](FName Name, float Default) {
			const float* Override = Material.ScalarParamOverrides.Find(Name);
			return Override ? *Override : Default;
		};
		const auto Texture = [&Material, PassResult](FName Name) -> UTexture* {
			const FName* PassName = Material.ParamPassMappings.Find(Name);
			return PassName && !PassName->IsNone() ? PassResult(*PassName) : nullptr;
		};
		FPostProcessMaterialPass Pass;
		FString NotPostProcess;
		if (!Material.Material || !MakePostProcessMaterialPass(Material.Material, Value, Texture, Pass, NotPostProcess)) return;
		// The pass samples its textures' render resources, so it runs where they live, on the
		// render thread; the layers beneath show where the lens reads outside this one.
		ENQUEUE_RENDER_COMMAND(DrawCompositingLayerMaterial)([&Pass, &Pixels, Size](FRHICommandListImmediate&) {
			ApplyPostProcessMaterialPass(Pass, Pixels.GetData(), Size.X, FIntRect(FIntPoint(0, 0), Size), FColor(0, 0, 0, 0));
		});
		FlushRenderingCommands();
	}
}
