// A texture's pixels updated on the render thread and read back on the game thread: run under
// ThreadSanitizer too (see scripts/test).
#include "Engine/Texture2D.h"
#include "ImageUtils.h"
#include "RenderingThread.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace
{
	// A region of a larger source image lands where it is told, on the render thread, and the
	// source stays the caller's until the clean-up says it is done with.
	TEST(Texture2DThreads, ARegionOfTheSourceIsCopiedOnTheRenderThreadAndThenHandedBack)
	{
		StartRenderingThread();
		TArray<FColor> Start;
		Start.Init(FColor(1, 1, 1), 3 * 2);
		UTexture2D* Texture = FImageUtils::CreateTexture2D(3, 2, Start, GetTransientPackage(),
			MakeUniqueObjectName(GetTransientPackage(), UTexture2D::StaticClass(), TEXT("Updated")).ToString(), RF_NoFlags, FCreateTexture2DParameters());
		ASSERT_NE(Texture, nullptr);

		// A 4 x 3 source whose pixel (x, y) is (x, y, 9); the region is its 2 x 2 from (1, 1).
		std::vector<FColor> Source;
		for (int32 Y = 0; Y < 3; ++Y)
		{
			for (int32 X = 0; X < 4; ++X) Source.push_back(FColor(static_cast<uint8>(X), static_cast<uint8>(Y), 9));
		}
		const FUpdateTextureRegion2D Region(1, 0, 1, 1, 2, 2);
		std::atomic<int32> CleanUps{0};
		uint8* HandedBack = nullptr;
		Texture->UpdateTextureRegions(0, 1, &Region, 4 * sizeof(FColor), sizeof(FColor), reinterpret_cast<uint8*>(Source.data()),
			[&](uint8* Data, const FUpdateTextureRegion2D* Regions) {
				HandedBack = Data;
				EXPECT_EQ(Regions, &Region);
				++CleanUps;
			});

		const TArray<FColor>& Shown = UE::StandIn::GetTexturePixels(*Texture);
		EXPECT_EQ(CleanUps.load(), 1);
		EXPECT_EQ(HandedBack, reinterpret_cast<uint8*>(Source.data()));
		const FColor Old(1, 1, 1);
		EXPECT_EQ(Shown, (TArray<FColor>{Old, FColor(1, 1, 9), FColor(2, 1, 9), Old, FColor(1, 2, 9), FColor(2, 2, 9)}));
		StopRenderingThread();
	}
}
