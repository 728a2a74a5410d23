/*
 * Checks how the runtime behaviour turns render targets and colour arrays into the core's
 * ImageBuffer. The buffer is a view: its Data points into the caller's pixel array, which
 * therefore has to outlive it. A render target is first read into that array, optionally with its
 * alpha forced to 255, while a colour array is taken as it is with a row stride in bytes. Input
 * that cannot be described gives an empty buffer and an error in the log.
 */
#include "Behaviour/EditorSession.h"

#include "Engine/TextureRenderTarget2D.h"
#include "UObject/UObjectGlobals.h"
#include "VantorLog.h"

#include "Tessaly/API/SnapApi.h"

#include <cstring>
#include <vector>

using namespace Tessaly::API;

namespace
{
	using FImageBuffers = FEditorSession;

	// Half-transparent pixels that differ in every channel, so a swapped byte shows.
	TArray<FColor> Gradient(int32 Count)
	{
		TArray<FColor> Pixels;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// With eight pixels red runs from 10 to 17, green from 100 to 107, blue from 200 to
			// 207 and alpha from 0 to 28. The channels never overlap for red, green and blue, and
			// no alpha is 255, so forced opacity is visible.
			Pixels.Add(FColor(uint8(10 + Index), uint8(100 + Index), uint8(200 + Index), uint8(4 * Index)));
		}
		return Pixels;
	}

	UTextureRenderTarget2D* MakeTarget(uint32 Width, uint32 Height)
	{
		UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
		Target->ResizeTarget(Width, Height);
		return Target;
	}

	bool SameBuffer(const Tessaly::ImageBuffer& Buffer, const void* Data, uint16 Width, uint16 Height, uint16 Stride)
	{
		// Compares the address and not the pixels, so a copy with equal contents would fail.
		return Buffer.Data == Data && Buffer.Width == Width && Buffer.Height == Height && Buffer.Stride == Stride
			&& Buffer.Format == Tessaly::ImageFormat::BGRA && Buffer.Flipped == 0;
	}

	TEST_F(FImageBuffers, ARenderTargetReadForcedOpaqueIsAPackedBgraViewOfTheLastFrame)
	{
		UTextureRenderTarget2D* Target = MakeTarget(4, 2);
		const TArray<FColor> Drawn = Gradient(8);
		UE::StandIn::DrawRenderTarget(*Target, Drawn);

		TArray<FColor> Pixels;
		const Tessaly::ImageBuffer Buffer = Behaviour().RenderTargetToImageBuffer(Pixels, Target, true);

		ASSERT_EQ(Pixels.Num(), 8);
		// A stride of 0 means packed rows, here 4 pixels of 4 bytes.
		EXPECT_TRUE(SameBuffer(Buffer, Pixels.GetData(), 4, 2, 0));
		for (int32 Index = 0; Index < 8; ++Index)
		{
			EXPECT_EQ(Pixels[Index], FColor(Drawn[Index].R, Drawn[Index].G, Drawn[Index].B, 255)) << Index;
		}
	}

	TEST_F(FImageBuffers, ARenderTargetReadAsItIsKeepsItsAlpha)
	{
		UTextureRenderTarget2D* Target = MakeTarget(4, 2);
		UE::StandIn::DrawRenderTarget(*Target, Gradient(8));
		TArray<FColor> Pixels;
		Behaviour().RenderTargetToImageBuffer(Pixels, Target, false);
		EXPECT_EQ(Pixels, Gradient(8));
	}

	TEST_F(FImageBuffers, AnEmptyRenderTargetGivesAnEmptyBuffer)
	{
		// Starts with three pixels, so the count of 0 below proves that the read empties the
		// array.
		TArray<FColor> Pixels = Gradient(3);
		const Tessaly::ImageBuffer Buffer = Behaviour().RenderTargetToImageBuffer(Pixels, MakeTarget(0, 0), true);
		EXPECT_EQ(Pixels.Num(), 0);
		EXPECT_EQ(Buffer.Width, 0);
		EXPECT_EQ(Buffer.Height, 0);
	}

	TEST_F(FImageBuffers, ATargetWithoutASurfaceIsRefused)
	{
		TArray<FColor> Pixels;
		// This target was never given a size by ResizeTarget, unlike the 0 x 0 one above, and so
		// counts as having no surface.
		const Tessaly::ImageBuffer Buffer = Behaviour().RenderTargetToImageBuffer(Pixels, NewObject<UTextureRenderTarget2D>(GetTransientPackage()), true);
		EXPECT_EQ(Buffer.Data, nullptr);
		EXPECT_TRUE(Log.Contains(VantorLog.GetCategoryName(), ELogVerbosity::Error, TEXT("Cannot read a render target into an image buffer: it has no surface yet.")));
		Behaviour().RenderTargetToImageBuffer(Pixels, nullptr, true);
		EXPECT_TRUE(Log.Contains(VantorLog.GetCategoryName(), ELogVerbosity::Error, TEXT("Cannot read a render target into an image buffer: there is none.")));
	}

	TEST_F(FImageBuffers, AColourArrayWithPaddedRowsReachesTheCoreInItsByteOrder)
	{
		// Three pixels a row and one of padding: rows of 16 bytes.
		TArray<FColor> Pixels = Gradient(8);
		const Tessaly::ImageBuffer Buffer = Behaviour().ColorDataToImageBuffer(Pixels, FIntPoint(3, 2), 16);
		ASSERT_TRUE(SameBuffer(Buffer, Pixels.GetData(), 3, 2, 16));

		const uint32 Snapshot = SNAP_TakeSnapshot(nullptr);
		ASSERT_TRUE(SNAP_SetThumbnailBuffer(Snapshot, &Buffer));
		Tessaly::ImageBuffer Stored;
		ASSERT_TRUE(SNAP_GetThumbnailBuffer(Snapshot, &Stored));
		ASSERT_EQ(Stored.Format, Tessaly::ImageFormat::BGRA);
		ASSERT_EQ(Stored.Width, 3);
		ASSERT_EQ(Stored.Height, 2);
		std::vector<uint8> Expected;
		// Row 0 is pixels 0 to 2. Row 1 starts at byte 16, which is pixel 4, so the padding pixels
		// 3 and 7 are left out.
		for (const int32 Index : {0, 1, 2, 4, 5, 6})
		{
			Expected.insert(Expected.end(), {Pixels[Index].B, Pixels[Index].G, Pixels[Index].R, Pixels[Index].A});
		}
		// Reads 24 bytes, 2 rows of 3 pixels: the core's thumbnail holds the rows without their
		// padding.
		EXPECT_EQ(std::vector<uint8>(Stored.Data, Stored.Data + Expected.size()), Expected);
		SNAP_DeleteSnapshot(Snapshot);
	}

	// Stride is in bytes, with 0 for packed rows; Pixels is how many pixels the array really
	// holds.
	struct FRefusedSize
	{
		FIntPoint Size;
		int32 Stride;
		int32 Pixels;
	};

	TEST_F(FImageBuffers, RefusesSizesTheBufferCannotHoldRatherThanWrapThem)
	{
		// Width, height and stride are compared as 16-bit values, where 65536 would wrap to 0. In
		// the last case row 1 starts at pixel 16 / 4 = 4 and needs pixels 4 and 5, so six pixels
		// are required and five are one too few.
		const FRefusedSize Cases[] = {
			{{65536, 1}, 0, 65536},
			{{1, 65536}, 0, 65536},
			// A 16384-pixel row is 65536 bytes: one more than a stride holds.
			{{16384, 1}, 65536, 16384},
			{{-1, 1}, 0, 4},
			{{1, 1}, -4, 4},
			// A view reaching past the pixels given.
			{{2, 2}, 0, 3},
			{{2, 2}, 16, 5},
		};
		for (const FRefusedSize& Case : Cases)
		{
			TArray<FColor> Pixels;
			Pixels.SetNumZeroed(Case.Pixels);
			const Tessaly::ImageBuffer Buffer = Behaviour().ColorDataToImageBuffer(Pixels, Case.Size, Case.Stride);
			EXPECT_TRUE(Buffer.Data == nullptr && Buffer.Width == 0 && Buffer.Height == 0 && Buffer.Stride == 0)
				<< Case.Size.X << " x " << Case.Size.Y << " stride " << Case.Stride;
			EXPECT_TRUE(Log.Contains(VantorLog.GetCategoryName(), ELogVerbosity::Error,
				FString::Printf(TEXT("Cannot hand %d x %d pixels with rows of %d bytes to the core"), Case.Size.X, Case.Size.Y, Case.Stride)));
		}
	}

	TEST_F(FImageBuffers, TheLargestSizesThatFitAreKept)
	{
		TArray<FColor> Pixels;
		Pixels.SetNumZeroed(65535);
		EXPECT_TRUE(SameBuffer(Behaviour().ColorDataToImageBuffer(Pixels, FIntPoint(65535, 1), 0), Pixels.GetData(), 65535, 1, 0));
		// A row of 16383 pixels is 65532 bytes; one pixel more would make 65536 and no longer fit.
		EXPECT_TRUE(SameBuffer(Behaviour().ColorDataToImageBuffer(Pixels, FIntPoint(16383, 1), 65532), Pixels.GetData(), 16383, 1, 65532));
	}
}
