// The Composure plug-in's runtime module. Its content (the element Blueprints, their keyer
// materials and the media plate's default texture) is in memory once the module has started, as
// the plug-in's packages are once it is mounted.
#include "ElementBlueprints/CompositingElementBlueprints.h"

#include "Engine/Blueprint.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionScalarParameter.h"
#include "MediaTexture.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"

#include <initializer_list>
#include <utility>

namespace
{
	struct FScalarDefault
	{
		const TCHAR* Name;
		float Value;
	};

	// "/Path/Package.Object": the object of that name in the package made for it.
	TArray<TWeakObjectPtr<UObject>> MadeContent;

	template <typename T>
	T* MakeContent(const TCHAR* ObjectPath)
	{
		FString PackageName;
		FString ObjectName;
		FString(ObjectPath).Split(TEXT("."), &PackageName, &ObjectName);
		T* Made = NewObject<T>(CreatePackage(*PackageName), FName(*ObjectName), RF_Public | RF_Standalone);
		MadeContent.Add(Made);
		return Made;
	}

	void MakeMaterial(const TCHAR* ObjectPath, std::initializer_list<FScalarDefault> Scalars)
	{
		UMaterial* Material = MakeContent<UMaterial>(ObjectPath);
		for (const FScalarDefault& Scalar : Scalars)
		{
			UMaterialExpressionScalarParameter* Parameter = NewObject<UMaterialExpressionScalarParameter>(Material);
			Parameter->ParameterName = Scalar.Name;
			Parameter->DefaultValue = Scalar.Value;
			Material->Expressions.Add(Parameter);
		}
	}

	void MakeBlueprint(const TCHAR* ObjectPath, UClass* GeneratedClass)
	{
		MakeContent<UBlueprint>(ObjectPath)->GeneratedClass = GeneratedClass;
	}

	class FComposureModule final : public IModuleInterface
	{
	public:
		void StartupModule() override
		{
			MakeMaterial(UE::StandIn::ChromaKeyerMaterialPath,
				{{TEXT("ChromaBound"), 0.3f}, {TEXT("ChromaContrast"), 2.0f}, {TEXT("LumaLogBound"), 1.0f}, {TEXT("DevignetteInner"), 0.0f},
					{TEXT("DevignetteOuter"), 1.0f}, {TEXT("DevignetteAmount"), 0.0f}, {TEXT("BlackClip"), 0.0f}, {TEXT("WhiteClip"), 255.0f},
					{TEXT("AlphaBias"), 0.0f}, {TEXT("PreBlurKernelSize"), 0.0f}, {TEXT("PreBlurSamples"), 2.0f}, {TEXT("LumaLogContrast"), 1.0f}});
			MakeMaterial(UE::StandIn::DespillMaterialPath, {{TEXT("DespillAmount"), 1.0f}, {TEXT("HueRange"), 0.5f}});
			MakeMaterial(UE::StandIn::ErodeMaterialPath, {{TEXT("ErodeKernelSize"), 0.0f}, {TEXT("ErodeNumSamples"), 1.0f}});
			MakeContent<UMediaTexture>(UE::StandIn::MediaPlateTexturePath);
			const TCHAR* const Folder = TEXT("/Composure/Blueprints/CompositingElements/");
			MakeBlueprint(*(FString(Folder) + TEXT("BP_MediaPlateCompElement.BP_MediaPlateCompElement")), ABP_MediaPlateCompElement_C::StaticClass());
			MakeBlueprint(*(FString(Folder) + TEXT("BP_CgCaptureCompElement.BP_CgCaptureCompElement")), ABP_CgCaptureCompElement_C::StaticClass());
			MakeBlueprint(*(FString(Folder) + TEXT("BP_CgMatteCompElement.BP_CgMatteCompElement")), ABP_CgMatteCompElement_C::StaticClass());
		}

		// The content goes with the plug-in, so a later start makes it afresh.
		void ShutdownModule() override
		{
			for (const TWeakObjectPtr<UObject>& Content : MadeContent)
			{
				if (UObject* Object = Content.Get())
				{
					Object->ClearFlags(RF_Standalone);
					Object->MarkAsGarbage();
					Object->GetOutermost()->MarkAsGarbage();
				}
			}
			MadeContent.Reset();
		}
	};
}

IMPLEMENT_MODULE(FComposureModule, Composure)
