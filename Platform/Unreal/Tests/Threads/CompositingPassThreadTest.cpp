// The colour pass and the render-target output draw on the render thread from the surfaces of
// their inputs while the game thread queues the next frame: run under ThreadSanitizer too (see
// scripts/test).
#include "CompositingElements/CompositingElementOutputs.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "Engine/TextureRenderTarget2D.h"
#include "OpenColorIOConfiguration.h"
#include "RenderingThread.h"
#include "TestColorConfig.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
	constexpr int32 Width = 64;
	constexpr int32 Height = 4;

	class CompositingPassThreads : public testing::Test
	{
	protected:
		CompositingPassThreads()
		{
			StartRenderingThread();
			std::string Pattern = (std::filesystem::temp_directory_path() / "CompositingPassThreads-XXXXXX").string();
			Folder = mkdtemp(Pattern.data());
			WriteTestColorConfig(Folder / "test.ocio",
				{{"Linear", "Utility"}, {"Display", "Output", 0.5f, 0.9f, 1.7f}, {"Mixed", "Output", 1.0f, 1.0f, 1.0f, {0.6f, 0.3f, 0.1f, 0.2f, 0.7f, 0.1f, 0.05f, 0.15f, 0.8f}}});
			Config->ConfigurationFile.FilePath = UTF8_TO_TCHAR((Folder / "test.ocio").c_str());
			Config->ReloadExistingColorspaces(false);
			Pass->ColorConversionSettings.ConfigurationSource = Config;
			Pass->ColorConversionSettings.SourceColorSpace.ColorSpaceName = TEXT("Linear");
			Pass->ColorConversionSettings.DestinationColorSpace.ColorSpaceName = TEXT("Display");
		}

		~CompositingPassThreads() override
		{
			FlushRenderingCommands();
			StopRenderingThread();
			std::error_code Ignored;
			std::filesystem::remove_all(Folder, Ignored);
		}

		static TArray<FColor> Frame(int32 Seed)
		{
			TArray<FColor> Pixels;
			for (int32 Index = 0; Index < Width * Height; ++Index)
			{
				Pixels.Add(FColor(static_cast<uint8>(Index * 4 + Seed), static_cast<uint8>(Index * 37 + Seed), static_cast<uint8>(255 - Index * 4), static_cast<uint8>(Index + Seed)));
			}
			return Pixels;
		}

		TArray<FColor> Converted(TArray<FColor> Pixels) const
		{
			EXPECT_TRUE(UE::StandIn::ApplyColorConversion(Pass->ColorConversionSettings, Pixels));
			return Pixels;
		}

		static UTextureRenderTarget2D* Target(FIntPoint Size)
		{
			UTextureRenderTarget2D* Made = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
			Made->ResizeTarget(Size.X, Size.Y);
			return Made;
		}

		static TArray<FColor> Shown(UTextureRenderTarget2D* Texture)
		{
			TArray<FColor> Pixels;
			EXPECT_TRUE(Texture->GameThread_GetRenderTargetResource()->ReadPixels(Pixels));
			return Pixels;
		}

		std::filesystem::path Folder;
		UOpenColorIOConfiguration* Config = NewObject<UOpenColorIOConfiguration>(GetTransientPackage());
		UCompositingOpenColorIOPass* Pass = NewObject<UCompositingOpenColorIOPass>(GetTransientPackage());
	};

	// Frames queued one after another, each relayed to the output's target: the target keeps the
	// last relayed frame while the pass draws the next one into the target the two share. One
	// conversion keeps channels apart, the other mixes them.
	TEST_F(CompositingPassThreads, EachRelayedFrameKeepsItsPixelsWhileThePassDrawsTheNext)
	{
		UTextureRenderTarget2D* Composite = Target(FIntPoint(Width, Height));
		URenderTargetCompositingOutput* Output = NewObject<URenderTargetCompositingOutput>(GetTransientPackage());
		Output->RenderTarget = Target(FIntPoint(Width, Height));
		FInheritedTargetPool Pool;
		for (int32 Seed = 0; Seed < 20; ++Seed)
		{
			Pass->ColorConversionSettings.DestinationColorSpace.ColorSpaceName = Seed < 10 ? TEXT("Display") : TEXT("Mixed");
			UE::StandIn::DrawRenderTarget(*Composite, Frame(Seed));
			UTexture* Result = Pass->ApplyTransform(nullptr, Composite, nullptr, nullptr, Pool);
			ASSERT_NE(Result, Composite);
			if (Seed % 5 == 4)
			{
				EXPECT_EQ(Shown(Output->RenderTarget), Converted(Frame(Seed - 1))) << "the frame before " << Seed;
				EXPECT_EQ(Shown(Cast<UTextureRenderTarget2D>(Result)), Converted(Frame(Seed))) << Seed;
			}
			Output->RelayOutput(Result, nullptr);
		}
		EXPECT_EQ(Shown(Output->RenderTarget), Converted(Frame(19)));
		EXPECT_EQ(Shown(Composite), Frame(19));
	}

	// A pool that hands the pass its own input back: the input converts in place, and a texture
	// copied from it before keeps the unconverted frame.
	TEST_F(CompositingPassThreads, APassDrawingIntoItsInputConvertsItInPlaceAndLeavesItsCopies)
	{
		UTextureRenderTarget2D* Composite = Target(FIntPoint(Width, Height));
		UTextureRenderTarget2D* Copy = Target(FIntPoint(Width, Height));
		UE::StandIn::DrawRenderTarget(*Composite, Frame(3));
		UE::StandIn::CopyRenderTarget(*Copy, *Composite);
		FInheritedTargetPool Pool;
		Pool.Targets.Add(Composite);
		EXPECT_EQ(Pass->ApplyTransform(nullptr, Composite, nullptr, nullptr, Pool), Composite);
		EXPECT_EQ(Shown(Composite), Converted(Frame(3)));
		EXPECT_EQ(Shown(Copy), Frame(3));
	}

	// The output scales a frame of another size by its nearest pixels; a frame of its size
	// replaces what the target showed.
	TEST_F(CompositingPassThreads, TheOutputScalesAFrameToItsTargetsSize)
	{
		UTextureRenderTarget2D* Composite = Target(FIntPoint(Width, Height));
		URenderTargetCompositingOutput* Output = NewObject<URenderTargetCompositingOutput>(GetTransientPackage());
		Output->RenderTarget = Target(FIntPoint(Width / 2, 1));
		UE::StandIn::DrawRenderTarget(*Composite, Frame(0));
		Output->RelayOutput(Composite, nullptr);
		const TArray<FColor> Shrunk = Shown(Output->RenderTarget);
		ASSERT_EQ(Shrunk.Num(), Width / 2);
		for (int32 X = 0; X < Width / 2; ++X) EXPECT_EQ(Shrunk[X], Frame(0)[X * 2]) << X;

		UTextureRenderTarget2D* Small = Target(FIntPoint(Width / 2, 1));
		UE::StandIn::DrawRenderTarget(*Small, TArray<FColor>(Frame(5).GetData(), Width / 2));
		Output->RelayOutput(Small, nullptr);
		EXPECT_EQ(Shown(Output->RenderTarget), TArray<FColor>(Frame(5).GetData(), Width / 2));
	}
}
