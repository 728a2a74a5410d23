/*
 * Sizes, draws, reads back and releases a render target from the game thread while its drawing
 * happens on the render thread. The tests pin down which operations keep the picture, which give a
 * new surface, and where queued rendering commands must be flushed before a result can be checked.
 */
#include "EditorFrame.h"
#include "Engine/TextureRenderTarget2D.h"
#include "RenderingThread.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	class RenderTarget : public testing::Test
	{
	protected:
		// Declared before Target, so the editor is booted before the object is created and is shut
		// down after the test body.
		FEditorFrame Frame;
		UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
	};

	TArray<FColor> Filled(int32 Count, const FColor& Colour)
	{
		TArray<FColor> Pixels;
		for (int32 Index = 0; Index < Count; ++Index) Pixels.Add(Colour);
		return Pixels;
	}

	TEST_F(RenderTarget, HasNoSurfaceUntilItIsSized)
	{
		EXPECT_EQ(Target->GameThread_GetRenderTargetResource(), nullptr);
		Target->ResizeTarget(3, 2);
		ASSERT_NE(Target->GameThread_GetRenderTargetResource(), nullptr);
		EXPECT_EQ(Target->GameThread_GetRenderTargetResource()->GetSizeXY(), FIntPoint(3, 2));
		EXPECT_EQ(Target->SizeX, 3);
		EXPECT_EQ(Target->SizeY, 2);
	}

	TEST_F(RenderTarget, ReadsBackTheFramesDrawnOnTheRenderThreadBeforeTheRead)
	{
		Target->ResizeTarget(3, 2);
		UE::StandIn::DrawRenderTarget(*Target, Filled(6, FColor(1, 2, 3, 4)));
		// Both draws are queued in order and the read follows without an explicit flush, so it has
		// to wait for them and see the second.
		UE::StandIn::DrawRenderTarget(*Target, Filled(6, FColor(9, 8, 7, 6)));
		TArray<FColor> Pixels;
		EXPECT_TRUE(Target->GameThread_GetRenderTargetResource()->ReadPixels(Pixels));
		EXPECT_EQ(Pixels, Filled(6, FColor(9, 8, 7, 6)));
	}

	TEST_F(RenderTarget, ResizingGivesAClearedSurfaceAndTheSameSizeKeepsTheFrame)
	{
		Target->ResizeTarget(2, 2);
		UE::StandIn::DrawRenderTarget(*Target, Filled(4, FColor(9, 8, 7, 6)));
		// The size is unchanged, so the drawn frame must survive.
		Target->ResizeTarget(2, 2);
		TArray<FColor> Pixels;
		Target->GameThread_GetRenderTargetResource()->ReadPixels(Pixels);
		EXPECT_EQ(Pixels, Filled(4, FColor(9, 8, 7, 6)));

		Target->ResizeTarget(1, 3);
		EXPECT_TRUE(Target->GameThread_GetRenderTargetResource()->ReadPixels(Pixels));
		// 1 x 3 gives three pixels, all zero in alpha too, with nothing left of the earlier frame.
		EXPECT_EQ(Pixels, Filled(3, FColor(0, 0, 0, 0)));
	}

	TEST_F(RenderTarget, AFrameStillInFlightOutlivesTheResizeThatReplacedItsSurface)
	{
		Target->ResizeTarget(2, 1);
		UE::StandIn::DrawRenderTarget(*Target, Filled(2, FColor(9, 8, 7, 6)));
		// The two-pixel draw may still be queued when its surface is replaced; the read below must
		// give the new surface's 4 x 4 = 16 pixels.
		Target->ResizeTarget(4, 4);
		FlushRenderingCommands();
		TArray<FColor> Pixels;
		Target->GameThread_GetRenderTargetResource()->ReadPixels(Pixels);
		EXPECT_EQ(Pixels.Num(), 16);
	}
	TEST_F(RenderTarget, AReleasedSurfaceIsFreedAndTheReferenceNamesNothingUntilTheNextResource)
	{
		Target->ResizeTarget(4, 4);
		FlushRenderingCommands();
		// A reference of the test's own keeps the surface alive past the release, so its count can
		// be read afterwards.
		const FTextureRHIRef Surface = Target->GameThread_GetRenderTargetResource()->TextureRHI;
		EXPECT_EQ(Target->TextureReference.TextureReferenceRHI->GetReferencedTexture(), Surface.GetReference());
		Target->ReleaseResource();
		// The release finishes on the render thread, so the checks wait for it.
		FlushRenderingCommands();
		EXPECT_EQ(Target->GameThread_GetRenderTargetResource(), nullptr);
		EXPECT_EQ(Target->TextureReference.TextureReferenceRHI->GetReferencedTexture(), nullptr);
		// Only this test still holds the surface.
		EXPECT_EQ(Surface->GetRefCount(), 1u);

		// Makes a new resource without another ResizeTarget call, and the same texture reference
		// must then point at the new surface.
		Target->UpdateResource();
		FlushRenderingCommands();
		ASSERT_NE(Target->GameThread_GetRenderTargetResource(), nullptr);
		EXPECT_EQ(Target->TextureReference.TextureReferenceRHI->GetReferencedTexture(), Target->GameThread_GetRenderTargetResource()->TextureRHI.GetReference());
	}
}
