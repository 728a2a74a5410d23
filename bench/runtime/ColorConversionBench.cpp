// One relayed full-HD frame through the main composite's output pass (its conversion settings
// refreshed, the pixels converted, the render target written) against the OpenColorIO
// library's own 8-bit path (its CPU processor optimised for 8-bit in and out) applied to a copy
// of the same 8-bit BGRA pixels.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "Color/VantorOCIOConfig.h"
#include "Composure/VantorRenderTargetCompositingOutput.h"
#include "EditorFrame.h"
#include "Engine/TextureRenderTarget2D.h"
#include "OpenColorIOConfiguration.h"
#include "RenderingThread.h"
#include "TestColorConfig.h"
#include "UObject/Package.h"
#include "VantorFunctions.h"

#include <OpenColorIO/OpenColorIO.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
	constexpr int32 FrameWidth = 1920;
	constexpr int32 FrameHeight = 1080;

	const std::vector<FTestColorSpace> BenchColorSpaces = {
		{"Utility - Linear - Rec.709", "Utility"},
		{"Output - Rec.709", "Output", 0.5f, 1.0f, 1.0f},
	};

	std::filesystem::path BenchConfigFile()
	{
		const std::filesystem::path File = std::filesystem::temp_directory_path() / "vantor-color-bench.ocio";
		WriteTestColorConfig(File, BenchColorSpaces);
		return File;
	}

	TArray<FColor> BenchFrame()
	{
		TArray<FColor> Pixels;
		Pixels.SetNumZeroed(FrameWidth * FrameHeight);
		for (int32 Index = 0; Index < Pixels.Num(); ++Index) Pixels[Index] = FColor(Index % 256, (Index / 7) % 256, (Index / 13) % 256, 255);
		return Pixels;
	}

	// The configuration the main composite converts with, read from the bench's file: the plug-in's
	// asset when the bench is the first to ask for it, and whatever configuration the runtime took
	// when an earlier benchmark made it first. False when the library cannot load the file.
	bool LoadBenchConfiguration()
	{
		static UOpenColorIOConfiguration* const Asset = [] {
			UOpenColorIOConfiguration* Made =
				NewObject<UOpenColorIOConfiguration>(CreatePackage(TEXT("/Vantor/Composure/VN_OCIO")), TEXT("VN_OCIO"), RF_Public | RF_Standalone);
			Made->ConfigurationFile.FilePath = UTF8_TO_TCHAR(BenchConfigFile().c_str());
			for (const FTestColorSpace& Space : BenchColorSpaces) Made->DesiredColorSpaces.Add(FOpenColorIOColorSpace(UTF8_TO_TCHAR(Space.Name.c_str()), INDEX_NONE, TEXT("")));
			return Made;
		}();
		UOpenColorIOConfiguration* Used = VantorOCIOConfig::Get().GetConfig();
		if (Used != Asset)
		{
			Used->ConfigurationFile = Asset->ConfigurationFile;
			Used->DesiredColorSpaces = Asset->DesiredColorSpaces;
		}
		Used->ReloadExistingColorspaces(false);
		return Used->IsLoaded();
	}

	void RelayedFullHDFrame(benchmark::State& State)
	{
		FEditorFrame Frame;
		if (!LoadBenchConfiguration())
		{
			std::fprintf(stderr, "The colour bench's configuration %s did not load: nothing would be converted.\n", BenchConfigFile().c_str());
			State.SkipWithError("the bench's OpenColorIO configuration did not load");
			return;
		}
		FColorProfileSettings OutputColorSpace;
		OutputColorSpace.ColorSpaceName = TEXT("Rec.709");
		UVantorFunctions::SetOutputColorSpace(OutputColorSpace);
		UVantorRenderTargetCompositingOutput* Output = NewObject<UVantorRenderTargetCompositingOutput>(GetTransientPackage());
		Output->AddToRoot();
		Output->RenderTarget = NewObject<UTextureRenderTarget2D>(Output);
		Output->RenderTarget->ResizeTarget(FrameWidth, FrameHeight);
		UTextureRenderTarget2D* Composite = NewObject<UTextureRenderTarget2D>(Output);
		Composite->ResizeTarget(FrameWidth, FrameHeight);
		UE::StandIn::DrawRenderTarget(*Composite, BenchFrame());
		for (auto _ : State)
		{
			Output->RelayOutput(Composite, nullptr);
			FlushRenderingCommands();
		}
		State.SetItemsProcessed(State.iterations() * FrameWidth * FrameHeight);
		Output->RemoveFromRoot();
	}

	void LibraryEightBitProcessorFullHDFrame(benchmark::State& State)
	{
		namespace OCIO = OCIO_NAMESPACE;
		const OCIO::ConstConfigRcPtr Config = OCIO::Config::CreateFromFile(BenchConfigFile().c_str());
		const OCIO::ConstCPUProcessorRcPtr Processor = Config->getProcessor("Utility - Linear - Rec.709", "Output - Rec.709")
			->getOptimizedCPUProcessor(OCIO::BIT_DEPTH_UINT8, OCIO::BIT_DEPTH_UINT8, OCIO::OPTIMIZATION_DEFAULT);
		const TArray<FColor> Frame = BenchFrame();
		TArray<FColor> Target;
		Target.SetNumUninitialized(Frame.Num());
		for (auto _ : State)
		{
			std::memcpy(Target.GetData(), Frame.GetData(), Frame.Num() * sizeof(FColor));
			OCIO::PackedImageDesc Image(Target.GetData(), FrameWidth, FrameHeight, OCIO::CHANNEL_ORDERING_BGRA, OCIO::BIT_DEPTH_UINT8,
				1, sizeof(FColor), FrameWidth * sizeof(FColor));
			Processor->apply(Image);
			benchmark::DoNotOptimize(Target.GetData());
		}
		State.SetItemsProcessed(State.iterations() * FrameWidth * FrameHeight);
	}
}

BENCHMARK(RelayedFullHDFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryEightBitProcessorFullHDFrame)->Unit(benchmark::kMillisecond);

VANTOR_BENCH_PAIR(RelayedFullHDFrame, LibraryEightBitProcessorFullHDFrame, "colour-converted Composure frame, full HD, against the library's 8-bit path");
