// A texture's source and its render resource share their bytes until one of them writes: the game
// thread writes in place only once the render thread has finished with them, never while it
// reads. Run under ThreadSanitizer too (see scripts/test), which sees a write the hand-over does
// not order.
#include "Engine/Texture2D.h"
#include "ImageUtils.h"
#include "RenderingThread.h"
#include "TextureResource.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
	constexpr int32 Width = 16;
	constexpr int32 Height = 8;
	constexpr int32 Rounds = 100;

	UTexture2D* MakeSharedTexture(const TCHAR* Name)
	{
		TArray<FColor> Start;
		Start.Init(FColor(1, 2, 3), Width * Height);
		return FImageUtils::CreateTexture2D(Width, Height, Start, GetTransientPackage(),
			MakeUniqueObjectName(GetTransientPackage(), UTexture2D::StaticClass(), Name).ToString(), RF_NoFlags, FCreateTexture2DParameters());
	}

	// Every byte of the texture, as a pass that samples it all reads it.
	uint64 SumOfBytes(const FRHITexture& Texture)
	{
		const uint8* Bytes = Texture.GetStandInReadOnlyData();
		uint64 Sum = 0;
		for (int64 Index = 0; Index < Texture.GetStandInStride() * Texture.GetDesc().Extent.Y; ++Index) Sum += Bytes[Index];
		return Sum;
	}

	void EditSource(UTexture2D& Texture, int32 Round)
	{
		FColor* Pixels = reinterpret_cast<FColor*>(Texture.Source.LockMip(0));
		ASSERT_NE(Pixels, nullptr);
		Pixels[Round % (Width * Height)] = FColor(static_cast<uint8>(Round), 0, 0);
		Texture.Source.UnlockMip(0);
	}

	// Render commands sample what the texture shows while the game thread lets the resource go and
	// writes the source: in place whenever the render thread is done with the bytes by then.
	TEST(TextureBytesThreads, TheSourceIsWrittenOnTheGameThreadWhileRenderCommandsSampleItsResource)
	{
		StartRenderingThread();
		UTexture2D* Texture = MakeSharedTexture(TEXT("Sampled"));
		ASSERT_NE(Texture, nullptr);
		std::atomic<int32> Samples{0};
		for (int32 Round = 0; Round < Rounds; ++Round)
		{
			ENQUEUE_RENDER_COMMAND(SampleTexture)([Shown = Texture->GetResource()->TextureRHI, &Samples](FRHICommandListImmediate&) {
				EXPECT_GT(SumOfBytes(*Shown), 0u);
				++Samples;
			});
			Texture->ReleaseResource();
			EditSource(*Texture, Round);
			Texture->UpdateResource();
		}
		FlushRenderingCommands();
		EXPECT_EQ(Samples.load(), Rounds);
		const TArray<FColor> Shown = UE::StandIn::GetTexturePixels(*Texture);
		ASSERT_EQ(Shown.Num(), Width * Height);
		EXPECT_EQ(Shown[(Rounds - 1) % (Width * Height)], FColor(static_cast<uint8>(Rounds - 1), 0, 0));
		StopRenderingThread();
	}

	// The render thread writes regions of the resource, which takes its own copy of the shared
	// bytes first, while the game thread locks and edits the source it was built from.
	TEST(TextureBytesThreads, TheSourceIsLockedAndEditedWhileTheRenderThreadWritesTheResourceBuiltFromIt)
	{
		StartRenderingThread();
		UTexture2D* Texture = MakeSharedTexture(TEXT("Updated"));
		ASSERT_NE(Texture, nullptr);
		static FColor White[] = {FColor(255, 255, 255)};
		static const FUpdateTextureRegion2D Region(Width - 1, Height - 1, 0, 0, 1, 1);
		for (int32 Round = 0; Round < Rounds; ++Round)
		{
			Texture->UpdateResource();
			Texture->UpdateTextureRegions(0, 1, &Region, sizeof(White), sizeof(FColor), reinterpret_cast<uint8*>(White));
			EditSource(*Texture, Round);
		}
		const TArray<FColor> Shown = UE::StandIn::GetTexturePixels(*Texture);
		ASSERT_EQ(Shown.Num(), Width * Height);
		EXPECT_EQ(Shown.Last(), White[0]) << "the region written last";
		EXPECT_EQ(Shown[(Rounds - 2) % (Width * Height)], FColor(static_cast<uint8>(Rounds - 2), 0, 0)) << "the source it was built from last";
		EXPECT_EQ(Shown[(Rounds - 1) % (Width * Height)], FColor(1, 2, 3)) << "an edit after the build is the source's own";
		const FColor* Source = reinterpret_cast<const FColor*>(Texture->Source.LockMip(0));
		EXPECT_EQ(Source[Width * Height - 1], FColor(1, 2, 3)) << "the region is the resource's own";
		Texture->Source.UnlockMip(0);
		StopRenderingThread();
	}
}
