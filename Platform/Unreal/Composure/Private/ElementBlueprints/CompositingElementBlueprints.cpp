#include "ElementBlueprints/CompositingElementBlueprints.h"

#include "CompositingElements/CompositingElementInputs.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "MediaTexture.h"

namespace UE::StandIn
{
	const TCHAR* const ChromaKeyerMaterialPath = TEXT("/Composure/Materials/ChromaKeying/M_MultiPassChromaKeyer.M_MultiPassChromaKeyer");
	const TCHAR* const DespillMaterialPath = TEXT("/Composure/Materials/ChromaKeying/M_MultiPassDespill.M_MultiPassDespill");
	const TCHAR* const ErodeMaterialPath = TEXT("/Composure/Materials/ChromaKeying/M_AlphaErode.M_AlphaErode");
	const TCHAR* const MediaPlateTexturePath = TEXT("/Composure/Media/T_MediaPlateDefault.T_MediaPlateDefault");
}

namespace
{
	// The content is in memory once the Composure module has started; the class defaults,
	// made before, have none.
	template <typename T>
	T* FindContent(const TCHAR* Path)
	{
		return Cast<T>(StaticFindObject(T::StaticClass(), nullptr, Path));
	}
}

ABP_MediaPlateCompElement_C::ABP_MediaPlateCompElement_C()
{
	UMediaTextureCompositingInput* Video = NewObject<UMediaTextureCompositingInput>(this, TEXT("MediaTextureCompositingInput_0"));
	Video->PassName = TEXT("MediaInput");
	Video->MediaSource = FindContent<UMediaTexture>(UE::StandIn::MediaPlateTexturePath);
	Inputs.Add(Video);

	UMultiPassChromaKeyer* Keyer = NewObject<UMultiPassChromaKeyer>(this, TEXT("MultiPassChromaKeyer_0"));
	Keyer->PassName = TEXT("ChromaKeying");
	Keyer->KeyerMaterial.Material = FindContent<UMaterialInterface>(UE::StandIn::ChromaKeyerMaterialPath);
	TransformPasses.Add(Keyer);

	UMultiPassDespill* Despill = NewObject<UMultiPassDespill>(this, TEXT("MultiPassDespill_0"));
	Despill->PassName = TEXT("Despill");
	Despill->KeyerMaterial.Material = FindContent<UMaterialInterface>(UE::StandIn::DespillMaterialPath);
	TransformPasses.Add(Despill);

	UCompositingElementMaterialPass* Erode = NewObject<UCompositingElementMaterialPass>(this, TEXT("CompositingElementMaterialPass_0"));
	Erode->PassName = TEXT("AlphaErode");
	Erode->Material.Material = FindContent<UMaterialInterface>(UE::StandIn::ErodeMaterialPath);
	TransformPasses.Add(Erode);
}

ABP_CgCaptureCompElement_C::ABP_CgCaptureCompElement_C()
{
	SceneCaptureComponent2D = CreateDefaultSubobject<USceneCaptureComponent2D>(TEXT("SceneCaptureComponent2D"));
}

ABP_CgMatteCompElement_C::ABP_CgMatteCompElement_C()
{
	SceneCaptureComponent2D = CreateDefaultSubobject<USceneCaptureComponent2D>(TEXT("SceneCaptureComponent2D"));
}
