#include "Snapshots/SnapshotActor.h"

#include "Camera/PhysicalExposure.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "ImageUtils.h"
#include "Snapshots/SnapshotCameraView.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/SnapApi.h"

namespace
{
	// Where each channel sits in a pixel of the thumbnail's format; false for a format that is
	// not one pixel after another (UYVY) or not known.
	struct FThumbnailLayout
	{
		int32 BytesPerPixel = 4;
		int32 Red = 0;
		int32 Green = 1;
		int32 Blue = 2;
	};

	bool ThumbnailLayoutOf(uint8 Format, FThumbnailLayout& Out)
	{
		switch (Format)
		{
		case Tessaly::ImageFormat::RGB: Out = {3, 0, 1, 2}; return true;
		case Tessaly::ImageFormat::BGR: Out = {3, 2, 1, 0}; return true;
		case Tessaly::ImageFormat::RGBA: Out = {4, 0, 1, 2}; return true;
		case Tessaly::ImageFormat::BGRA: Out = {4, 2, 1, 0}; return true;
		case Tessaly::ImageFormat::ARGB: Out = {4, 1, 2, 3}; return true;
		case Tessaly::ImageFormat::ABGR: Out = {4, 3, 2, 1}; return true;
		default: return false;
		}
	}

	// The image's colours, row by row from the top, always opaque; false for an image without
	// pixels, or with one error line for a layout that cannot be read.
	bool ReadThumbnailColors(const Tessaly::ImageBuffer& Image, TArray<FColor>& OutColors)
	{
		if (!Image.Data || Image.Width == 0 || Image.Height == 0) return false;
		FThumbnailLayout Layout;
		if (!ThumbnailLayoutOf(Image.Format, Layout))
		{
			UE_LOG(VantorLog, Error, TEXT("Cannot show a thumbnail of pixel format %d."), Image.Format);
			return false;
		}
		const int32 PackedStride = Image.Width * Layout.BytesPerPixel;
		const int32 Stride = Image.Stride != 0 ? Image.Stride : PackedStride;
		if (Stride < PackedStride)
		{
			UE_LOG(VantorLog, Error, TEXT("Cannot show a thumbnail whose rows (%d bytes) are shorter than its width."), Stride);
			return false;
		}
		const bool bBottomUp = (Image.Flipped & 1) != 0;
		OutColors.Reset(Image.Width * Image.Height);
		for (int32 Y = 0; Y < Image.Height; ++Y)
		{
			const uint8* Row = Image.Data + static_cast<SIZE_T>(bBottomUp ? Image.Height - 1 - Y : Y) * Stride;
			for (int32 X = 0; X < Image.Width; ++X)
			{
				const uint8* Pixel = Row + X * Layout.BytesPerPixel;
				OutColors.Add(FColor(Pixel[Layout.Red], Pixel[Layout.Green], Pixel[Layout.Blue], 255));
			}
		}
		return true;
	}

	// Colours on their way to a texture on the render thread, kept until they are copied.
	struct FThumbnailUpload
	{
		TArray<FColor> Colors;
		FUpdateTextureRegion2D Region;
	};
}

ASnapshotActor::ASnapshotActor()
{
	Root = CreateDefaultSubobject<USnapShotSceneCaptureComponent2D>(TEXT("Root"));
	SetRootComponent(Root);
	Root->ProjectionType = ECameraProjectionMode::Perspective;
	Root->PrimitiveRenderMode = ESceneCapturePrimitiveRenderMode::PRM_RenderScenePrimitives;
	Root->CaptureSource = SCS_FinalColorHDR;
	Root->bCaptureEveryFrame = false;
	Root->bCaptureOnMovement = true;
}

void ASnapshotActor::ReloadBrushForSnapshot(FVantorIdentifier Id, bool bForceRender)
{
	Tessaly::ImageBuffer Thumbnail;
	if (!Tessaly::API::SNAP_GetThumbnailBuffer(Id.Identifier, &Thumbnail) || bForceRender)
	{
		Tessaly::SnapshotData Snapshot;
		Tessaly::API::SNAP_GetSnapshotData(Id.Identifier, &Snapshot);
		// The capture has no distortion to crop an overscan: it spans what the picture showed.
		if (const TOptional<FCameraView> View = SnapshotCameraView(Snapshot))
		{
			AddRenderTarget(Id, View->DeliveredFieldOfView());
			Thumbnail = Tessaly::ImageBuffer();
			Tessaly::API::SNAP_GetThumbnailBuffer(Id.Identifier, &Thumbnail);
		}
		else
		{
			UE_LOG(VantorLog, Warning, TEXT("Snapshot %u has no view: its filmback's width or height is not a positive number, so its thumbnail is not rendered."), Id.Identifier);
		}
	}
	Brush.SetResourceObject(ShowImageInBrushTexture(Thumbnail, Tessaly::API::SNAP_GetThumbnailHash(Id.Identifier)));
	Brush.SetImageSize(FVector2f(Thumbnail.Width, Thumbnail.Height));
}

void ASnapshotActor::AddRenderTarget(FVantorIdentifier Id, float FieldOfView)
{
	if (!Root->TextureTarget)
	{
		const float Aspect = AspectRatio > 0.0f ? AspectRatio : 1.0f;
		const bool bTall = Aspect <= 1.0f;
		const uint32 SizeX = bTall ? static_cast<uint32>(Aspect * ThumbnailSize) : static_cast<uint32>(ThumbnailSize);
		const uint32 SizeY = bTall ? static_cast<uint32>(ThumbnailSize) : static_cast<uint32>(ThumbnailSize / Aspect);
		Root->TextureTarget = NewObject<UTextureRenderTarget2D>(Root, TEXT("RenderTarget"), RF_Transient);
		Root->TextureTarget->InitCustomFormat(SizeX, SizeY, PF_B8G8R8A8, false);
	}
	else if (!Root->TextureTarget->GetResource())
	{
		Root->TextureTarget->UpdateResource();
	}
	FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
	if (Behaviour->GetExposureMode() == EUExposureMode::Physical)
	{
		Tessaly::AnimationState State;
		Tessaly::API::CAM_GetCameraState(&State);
		const FPhysicalExposure Exposure = PhysicalExposureOf(State, UVantorFunctions::GetNDFilterStrength());
		FPostProcessSettings& PostProcess = Root->PostProcessSettings;
		PostProcess.bOverride_CameraShutterSpeed = true;
		PostProcess.CameraShutterSpeed = Exposure.ShutterSpeed;
		PostProcess.bOverride_CameraISO = true;
		PostProcess.CameraISO = Exposure.ISO;
		PostProcess.bOverride_DepthOfFieldFstop = true;
		PostProcess.DepthOfFieldFstop = Exposure.Aperture;
		PostProcess.bOverride_AutoExposureMethod = true;
		PostProcess.AutoExposureMethod = AEM_Manual;
		Root->CaptureSource = SCS_FinalToneCurveHDR;
		Root->bAlwaysPersistRenderingState = true;
	}
	Root->FOVAngle = FieldOfView > 0.0f ? FieldOfView : 90.0f;
	Root->CaptureSnapshotScene();
	TArray<FColor> Pixels;
	const Tessaly::ImageBuffer Image = Behaviour->RenderTargetToImageBuffer(Pixels, Root->TextureTarget, false);
	Tessaly::API::SNAP_SetThumbnailBuffer(Id.Identifier, &Image);
	// The core keeps the thumbnail and the brush shows its texture: the surface is only needed
	// again for the next capture, so a marker does not hold a third copy of its pixels.
	Root->TextureTarget->ReleaseResource();
}

UTexture2D* ASnapshotActor::ShowImageInBrushTexture(const Tessaly::ImageBuffer& Image, uint64 ImageHash)
{
	UTexture2D* Shown = Cast<UTexture2D>(Brush.GetResourceObject());
	UTexture2D* Result = nullptr;
	if (!Shown || Shown->GetOuter() != this || Shown->GetSizeX() != Image.Width || Shown->GetSizeY() != Image.Height)
	{
		Result = CreateTextureFromImageBuffer(Image);
	}
	else if (ImageHash != 0 && Shown == HashedTexture.Get() && ImageHash == ShownImageHash)
	{
		// The texture shows these pixels already (a refresh of an unchanged snapshot).
		return Shown;
	}
	else
	{
		// The same size: the texture the brush shows takes the new pixels, in place of a new one.
		TSharedRef<FThumbnailUpload> Upload = MakeShared<FThumbnailUpload>();
		if (ReadThumbnailColors(Image, Upload->Colors))
		{
			Upload->Region = FUpdateTextureRegion2D(0, 0, 0, 0, Image.Width, Image.Height);
			Shown->UpdateTextureRegions(0, 1, &Upload->Region, Image.Width * sizeof(FColor), sizeof(FColor), reinterpret_cast<uint8*>(Upload->Colors.GetData()),
				[Upload](uint8*, const FUpdateTextureRegion2D*) {});
			Result = Shown;
		}
	}
	HashedTexture = Result;
	ShownImageHash = Result ? ImageHash : 0;
	return Result;
}

UTexture2D* ASnapshotActor::CreateTextureFromImageBuffer(const Tessaly::ImageBuffer& Image)
{
	TArray<FColor> Colors;
	if (!ReadThumbnailColors(Image, Colors)) return nullptr;
	// A new name each time: the brush's old texture may still be in use where it is shown.
	const FName Name = MakeUniqueObjectName(this, UTexture2D::StaticClass(), TEXT("SnapshotThumbnail"));
	return FImageUtils::CreateTexture2D(Image.Width, Image.Height, Colors, this, Name.ToString(), RF_NoFlags, FCreateTexture2DParameters());
}

#if WITH_EDITOR
void ASnapshotActor::PostEditMove(bool bFinished)
{
	AActor::PostEditMove(bFinished);
	if (bFinished) OnPostEditMove.ExecuteIfBound(this);
}
#endif
