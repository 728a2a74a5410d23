// The behaviour's viewport registry, its viewport brushes, and the views of engine pixels that
// the core takes as image buffers.
#include "VantorRuntimeBehaviour.h"

#include "Brushes/SlateImageBrush.h"
#include "CompositingElement.h"
#include "Engine/TextureRenderTarget2D.h"
#include "LevelEditor.h"
#include "Materials/MaterialInterface.h"
#include "Modules/ModuleManager.h"
#include "RenderingThread.h"
#include "UnrealClient.h"
#include "VantorLog.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/VirtualCameraViewportClient.h"

#include <limits>

namespace
{
	constexpr int32 BytesPerColor = static_cast<int32>(sizeof(FColor));

	// The buffer's sizes are 16-bit fields: a size they cannot hold is refused rather than
	// wrapped into a smaller, valid-looking image. So is a view that would reach past the pixels.
	Tessaly::ImageBuffer MakeBgraImageBuffer(const TArray<FColor>& Pixels, int32 Width, int32 Height, int32 Stride)
	{
		constexpr int32 Largest = std::numeric_limits<uint16>::max();
		// A stride of 0 stands for rows without padding: 1920 pixels then take 7680 bytes.
		const int64 RowBytes = Stride != 0 ? Stride : int64{Width} * BytesPerColor;
		// The last row needs only its pixels, not a whole stride. 100 x 10 pixels with a stride of
		// 512 span 9 * 512 + 400 = 5008 bytes, so 1252 pixels are enough. The sum is 64-bit, since
		// a 32-bit product could wrap and pass the check below.
		const int64 SpannedBytes = Width == 0 || Height == 0 ? 0 : (Height - 1) * RowBytes + int64{Width} * BytesPerColor;
		if (Width < 0 || Height < 0 || Stride < 0 || Width > Largest || Height > Largest || Stride > Largest
			|| SpannedBytes > int64{Pixels.Num()} * BytesPerColor)
		{
			UE_LOG(VantorLog, Error, TEXT("Cannot hand %d x %d pixels with rows of %d bytes to the core: its image buffers hold up to %d pixels and bytes a row, within the %d pixels given."),
				Width, Height, Stride, Largest, Pixels.Num());
			// A refused image carries only its format, never a pointer into Pixels.
			return Tessaly::ImageBuffer{.Format = Tessaly::ImageFormat::BGRA};
		}
		// The core only reads through the view; its record has no const pointer.
		return Tessaly::ImageBuffer{
			.Data = reinterpret_cast<uint8*>(const_cast<FColor*>(Pixels.GetData())),
			.Width = static_cast<uint16>(Width),
			.Height = static_cast<uint16>(Height),
			.Stride = static_cast<uint16>(Stride),
			.Format = Tessaly::ImageFormat::BGRA,
			.Flipped = 0,
		};
	}
}

// A null client is not registered and sends no created event, but camera mode is still entered.
void FVantorRuntimeBehaviour::RegisterViewport(TSharedPtr<FVirtualCameraViewportClient> Client)
{
	// The camera actor must exist before a plug-in viewport shows it, and it is made only while
	// a viewport is registered: so the client is registered first, or the first viewport would
	// come without a camera.
	if (Client) ViewportClients.Add(Client);
	CreateVantorCameraActor();
	if (Client) FVantorRuntimeDelegates::OnVantorViewportCreated.Broadcast();
	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
}

// Index is a position in ViewportClients, not a lasting handle: removing 0 of three moves the
// former 1 and 2 down to 0 and 1.
void FVantorRuntimeBehaviour::RemoveVantorViewport(int32 Index)
{
	if (!ViewportClients.IsValidIndex(Index))
	{
		UE_LOG(VantorLog, Error, TEXT("Cannot remove plug-in viewport %d: %d are registered."), Index, ViewportClients.Num());
		return;
	}
	ViewportClients.RemoveAt(Index);
	MultiUser.SendVantorViewportEvent(false);
	// Only the last removal leaves camera mode. The exit event goes out while ActiveViewport is
	// still set, and the destroyed event after it is cleared, so listeners of the two see
	// different states.
	if (ViewportClients.IsEmpty())
	{
		FVantorRuntimeDelegates::OnExitCameraMode.Broadcast();
		ActiveViewport = nullptr;
		FVantorRuntimeDelegates::OnAllVantorViewportsDestroyed.Broadcast();
	}
}

// The registry holds weak pointers, so a client destroyed without being removed does not count.
// The list can therefore hold entries while this returns false.
bool FVantorRuntimeBehaviour::HasActiveViewports() const
{
	for (const TWeakPtr<FVirtualCameraViewportClient>& Client : ViewportClients)
	{
		if (Client.IsValid()) return true;
	}
	return false;
}

void FVantorRuntimeBehaviour::SetNewActiveViewport(FViewport* Viewport)
{
	ActiveViewport = Viewport;
}

// Does nothing while a registered client is alive. The level editor module must already be loaded,
// because GetModuleChecked asserts otherwise.
void FVantorRuntimeBehaviour::OpenVantorViewportTab()
{
	if (HasActiveViewports()) return;
	FLevelEditorModule& LevelEditor = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
	if (!LevelEditor.GetFirstActiveLevelViewport())
	{
		LevelEditor.GetLevelEditorTabManager()->TryInvokeTab(FName(TEXT("LevelEditorViewport")));
	}
	// The viewport is asked for again, since the tab invoked above may have brought one. If there
	// is still none, nothing is broadcast.
	if (TSharedPtr<SLevelViewport> LevelViewport = LevelEditor.GetFirstActiveLevelViewport())
	{
		FVantorRuntimeDelegates::OnSetViewportToVantorViewportType.Broadcast(LevelViewport.Get());
	}
}

// Only the viewport of the first registered client sets the render resolution; a resize of any
// other is ignored, so that two viewports do not fight over it.
void FVantorRuntimeBehaviour::OnViewportResized(FViewport* Viewport, uint32)
{
	if (!Viewport || ViewportClients.IsEmpty()) return;
	const TSharedPtr<FVirtualCameraViewportClient> First = ViewportClients[0].Pin();
	if (!First || Viewport->GetClient() != First.Get()) return;
	// The element is searched for again whenever the cached one is gone, for example after it was
	// destroyed.
	if (!MainCompositingElement.IsValid())
	{
		MainCompositingElement = FindMainCompositingElement();
	}
	if (ACompositingElement* Element = MainCompositingElement.Get())
	{
		const FIntPoint Size = Viewport->GetSizeXY();
		Element->SetRenderResolution(Size);
		SetViewportRTBrushSize(FVector2D(Size.X, Size.Y));
	}
}

// Each of the two brushes is made once and owned by the behaviour; later calls return the same
// pointer, which the caller must not delete. The size worked out here counts only when the brush
// is made, and later changes go through SetViewportRTBrushSize. Without a compositing element it
// starts at 1024 x 1024.
FSlateBrush* FVantorRuntimeBehaviour::SetupViewportRTBrush(bool bPreview)
{
	UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, TEXT("/Vantor/Materials/VN_Viewport_Mat.VN_Viewport_Mat"));
	FIntPoint Size(1024, 1024);
	if (const ACompositingElement* Element = MainCompositingElement.Get())
	{
		Size = Element->GetRenderResolution();
	}
	TUniquePtr<FSlateBrush>& Brush = bPreview ? ViewportPreviewBrush : ViewportBrush;
	if (!Brush)
	{
		Brush = MakeUnique<FSlateImageBrush>(Material, FVector2D(Size.X, Size.Y), FLinearColor::White, ESlateBrushTileType::NoTile, ESlateBrushImageType::FullColor);
	}
	return Brush.Get();
}

void FVantorRuntimeBehaviour::SetViewportRTBrushSize(const FVector2D& Size)
{
	const FVector2f ImageSize(static_cast<float>(Size.X), static_cast<float>(Size.Y));
	// Either brush may not have been made yet, hence the null check.
	for (FSlateBrush* Brush : {ViewportPreviewBrush.Get(), ViewportBrush.Get()})
	{
		if (Brush) Brush->SetImageSize(ImageSize);
	}
}

// The returned buffer points into Pixels, so the caller must keep the array alive and unresized
// while the buffer is in use. Call it on the game thread; the flush makes that thread wait for the
// rendering thread.
Tessaly::ImageBuffer FVantorRuntimeBehaviour::RenderTargetToImageBuffer(TArray<FColor>& Pixels, UTextureRenderTarget2D* RenderTarget, bool bForceOpaque) const
{
	FTextureRenderTargetResource* Resource = RenderTarget ? RenderTarget->GameThread_GetRenderTargetResource() : nullptr;
	if (!Resource)
	{
		UE_LOG(VantorLog, Error, TEXT("Cannot read a render target into an image buffer: %s."), RenderTarget ? TEXT("it has no surface yet") : TEXT("there is none"));
		return Tessaly::ImageBuffer{.Format = Tessaly::ImageFormat::BGRA};
	}
	// The target then holds the last rendered frame.
	FlushRenderingCommands();
	const FIntPoint Size = Resource->GetSizeXY();
	// Keeping the allocation lets a caller reuse one array from frame to frame, even when the size
	// drops for a while.
	Pixels.SetNumZeroed(Size.X * Size.Y, EAllowShrinking::No);
	Resource->ReadPixels(Pixels, FReadSurfaceDataFlags());
	if (bForceOpaque)
	{
		for (FColor& Pixel : Pixels) Pixel.A = 255;
	}
	// The pixels read back have no row padding, hence the stride of 0.
	return MakeBgraImageBuffer(Pixels, Size.X, Size.Y, 0);
}

// Stride is in bytes, with 0 for rows without padding. As above, the result is a view into Pixels
// and must not outlive it.
Tessaly::ImageBuffer FVantorRuntimeBehaviour::ColorDataToImageBuffer(const TArray<FColor>& Pixels, const FIntPoint& Size, const int32& Stride) const
{
	return MakeBgraImageBuffer(Pixels, Size.X, Size.Y, Stride);
}
