// The classes the plug-in's element Blueprints under "/Composure/Blueprints/CompositingElements/"
// compile to: a media plate that keys its video, a capture of the rendered scene and a matte.
// Their names are the generated classes' names.
#pragma once

#include "CompositingCaptureBase.h"
#include "CompositingElement.h"

#include "CompositingElementBlueprints.generated.h"

// Which actors a capture element renders: those of a layer, or all but those.
UENUM()
enum class ECompositingCaptureActorSelection : int32
{
	ActorsOfLayer,
	AllButActorsOfLayer,
};

USTRUCT()
struct FCompositingCaptureActors
{
	GENERATED_BODY()

	UPROPERTY()
	ECompositingCaptureActorSelection Selection = ECompositingCaptureActorSelection::ActorsOfLayer;

	UPROPERTY()
	FName Layer;
};

// The video input, then the chroma keyer, despill and erode passes.
UCLASS()
class ABP_MediaPlateCompElement_C : public ACompositingElement
{
	GENERATED_BODY()

public:
	ABP_MediaPlateCompElement_C();
};

UCLASS()
class ABP_CgCaptureCompElement_C : public ACompositingCaptureBase
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TArray<FCompositingCaptureActors> CaptureActors;

protected:
	// Its capture of the level through the target camera, of the actors its entries select.
	UTexture* RenderInput(FIntPoint Size) override;
};

UCLASS()
class ABP_CgMatteCompElement_C : public ACompositingCaptureBase
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TArray<FCompositingCaptureActors> CaptureActors;

protected:
	// Its capture of the level through the target camera, of the actors its entries select.
	UTexture* RenderInput(FIntPoint Size) override;
};

namespace UE::StandIn
{
	// The keyer materials the media plate's passes draw with, by path.
	extern const TCHAR* const ChromaKeyerMaterialPath;
	extern const TCHAR* const DespillMaterialPath;
	extern const TCHAR* const ErodeMaterialPath;
	extern const TCHAR* const MediaPlateTexturePath;
}
