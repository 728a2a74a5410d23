// ASnapshotActor: renders a snapshot's thumbnail from its own pose into its capture component's
// render target, hands the pixels to the core and shows the stored thumbnail through its brush.
// The snapshot system keeps one per snapshot of the open level as a marker at the snapshot's
// camera pose; the export driver renders its frames through one.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Records/VantorIdentifierStructs.h"
#include "Snapshots/SnapShotSceneCaptureComponent2D.h"
#include "Styling/SlateBrush.h"
#include "UObject/WeakObjectPtr.h"

#include "Tessaly/ImageBuffer.h"

#include "SnapshotActor.generated.h"

class ASnapshotActor;
class FSceneInterface;
class UTexture2D;

DECLARE_DELEGATE_TwoParams(FOnSnapshotSceneCapture, ASnapshotActor&, FSceneInterface*);
DECLARE_DELEGATE_OneParam(FOnSnapshotActorMoved, ASnapshotActor*);

UCLASS(config = Engine, ClassGroup = Custom)
class VANTORRUNTIME_API ASnapshotActor : public AActor
{
	GENERATED_BODY()

public:
	ASnapshotActor();

	// Renders the snapshot's thumbnail when the core has none or bForceRender is set, then
	// shows the core's thumbnail through the brush.
	void ReloadBrushForSnapshot(FVantorIdentifier Id, bool bForceRender);
#if WITH_EDITOR
	// Tells OnPostEditMove once a move has finished.
	void PostEditMove(bool bFinished) override;
#endif

	float GetAspectRatio() const { return AspectRatio; }
	void SetAspectRatio(float InAspectRatio) { AspectRatio = InAspectRatio; }
	FSlateBrush* GetBrush() { return &Brush; }

	/** The thumbnail: its texture and pixel size. */
	UPROPERTY(EditAnywhere, Category = "Snapshot")
	FSlateBrush Brush;

	/** The capture component, the actor's root. */
	UPROPERTY(VisibleAnywhere, Category = "Root", meta = (EditInline))
	USnapShotSceneCaptureComponent2D* Root = nullptr;

	// Bound by whoever manages the actor; nothing is captured while either is unbound.
	FOnSnapshotSceneCapture OnPreUpdateSceneCaptureContents;
	FOnSnapshotSceneCapture OnPostUpdateSceneCaptureContents;
	FOnSnapshotActorMoved OnPostEditMove;

	// The longer side of the thumbnail's render target, in pixels.
	float ThumbnailSize = 512.0f;
	// Width over height of the render target; 0 or less counts as 1.
	float AspectRatio = 1.0f;

private:
	// Renders the thumbnail of Id from the actor's pose and stores it in the core.
	void AddRenderTarget(FVantorIdentifier Id, float FieldOfView);
	// The brush's own texture with the image's pixels when it has the image's size (untouched
	// when it shows the image of that hash already), else a new texture of the image; null for
	// an image it cannot read.
	UTexture2D* ShowImageInBrushTexture(const Tessaly::ImageBuffer& Image, uint64 ImageHash);
	// A new texture of the image, always opaque; null for an image it cannot read.
	UTexture2D* CreateTextureFromImageBuffer(const Tessaly::ImageBuffer& Image);

	// The texture ShowImageInBrushTexture last gave the brush and the hash of the image it shows.
	TWeakObjectPtr<UTexture2D> HashedTexture;
	uint64 ShownImageHash = 0;
};
