// The NDI shader source against its CPU form: the .usf's conversion functions run as a compute
// shader on the CPU Vulkan device over a frame given as a buffer, and every 8-bit channel must be
// within one code value of what the CPU form writes for the same frame.
#include "ShaderTools.h"

#include "GlobalShader.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "NDIIOUYVYLanes.h"
#include "RHI.h"
#include "ShaderCore.h"
#include "VantorNDIIOShaders.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
	constexpr int32 FrameSize = 8;
	const TCHAR* const NDIIOShaderFile = TEXT("/Plugin/Vantor/Private/VantorNDIIOShaders.usf");

	// The compute shader around the .usf's functions: per invocation, record slots 0 and 1 are a
	// pair of input pixels as the sampler reads them (RGBA in [0, 1]), slot 2's x the linear flag.
	FString ComputeShaderAround(const FString& Usf, const TCHAR* Body)
	{
		return FString(TEXT("[[vk::binding(0, 0)]] StructuredBuffer<float4> InputRecords;\n[[vk::binding(1, 0)]] RWStructuredBuffer<float4> OutputValues;\n"))
			+ Usf + TEXT("\n[numthreads(1, 1, 1)]\nvoid main(uint3 Invocation : SV_DispatchThreadID)\n{\n")
			+ TEXT("\tconst float4 First = InputRecords[Invocation.x * 3];\n\tconst float4 Second = InputRecords[Invocation.x * 3 + 1];\n")
			+ TEXT("\tconst uint bToLinear = uint(InputRecords[Invocation.x * 3 + 2].x);\n\t") + Body + TEXT("\n}\n");
	}

	// An 8 by 8 BGRA frame with every corner of the colour cube, greys and ramps.
	TArray<uint8> TestFrame()
	{
		TArray<uint8> Bytes;
		for (int32 Y = 0; Y < FrameSize; ++Y)
		{
			for (int32 X = 0; X < FrameSize; ++X)
			{
				const int32 Index = Y * FrameSize + X;
				const uint8 B = Index < 8 ? ((Index & 1) ? 255 : 0) : uint8((Index * 37) % 256);
				const uint8 G = Index < 8 ? ((Index & 2) ? 255 : 0) : uint8((Index * 91 + 13) % 256);
				const uint8 R = Index < 8 ? ((Index & 4) ? 255 : 0) : uint8((Index * 53 + 200) % 256);
				Bytes.Append({B, G, R, 255});
			}
		}
		return Bytes;
	}

	// The frame with each pixel repeated Factor times across and down.
	TArray<uint8> Enlarged(const TArray<uint8>& Frame, int32 Factor)
	{
		TArray<uint8> Bytes;
		for (int32 Y = 0; Y < FrameSize * Factor; ++Y)
		{
			for (int32 X = 0; X < FrameSize * Factor; ++X)
			{
				const uint8* Pixel = &Frame[((Y / Factor) * FrameSize + X / Factor) * 4];
				Bytes.Append({Pixel[0], Pixel[1], Pixel[2], Pixel[3]});
			}
		}
		return Bytes;
	}

	// What the CPU form of the entry point writes for the frame (InputSize pixels square) into a
	// target of TargetWidth, the output being OutputSize pixels.
	template <typename ShaderType>
	TArray<uint8> CpuForm(const TArray<uint8>& Frame, int32 TargetWidth, bool bToLinear, FIntPoint InputSize = FIntPoint(FrameSize, FrameSize), FIntPoint OutputSize = FIntPoint(FrameSize, FrameSize))
	{
		FTextureRHIRef Input = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("NdiInput"), InputSize.X, InputSize.Y, PF_B8G8R8A8));
		std::memcpy(Input->GetStandInData(), Frame.GetData(), Frame.Num());
		FTextureRHIRef Target = RHICreateTexture(FRHITextureCreateDesc::Create2D(TEXT("NdiTarget"), TargetWidth, OutputSize.Y, PF_B8G8R8A8));
		FRHIBatchedShaderParameters Parameters;
		Parameters.SetTexture(TEXT("InputTexture"), Input.GetReference());
		Parameters.SetValue(TEXT("OutputSize"), &OutputSize, sizeof(OutputSize));
		const uint32 Linear = bToLinear ? 1u : 0u;
		Parameters.SetValue(TEXT("PerformsRGBToLinear"), &Linear, sizeof(Linear));
		TShaderMapRef<ShaderType> Shader(GetGlobalShaderMap(GMaxRHIFeatureLevel));
		Shader.GetPixelShader()->GetWork()(FRHIPixelWorkContext{*Target, Parameters});
		return TArray<uint8>(Target->GetStandInReadOnlyData(), TargetWidth * OutputSize.Y * 4);
	}

	// A pixel pair's UYVY bytes in BT.709 limited range, worked out in doubles and rounded.
	std::array<int32, 4> ReferenceUYVY(const uint8* First, const uint8* Second)
	{
		const auto Luma = [](const uint8* Bgra) { return 0.2126 * Bgra[2] + 0.7152 * Bgra[1] + 0.0722 * Bgra[0]; };
		const double R = (First[2] + Second[2]) / 2.0, G = (First[1] + Second[1]) / 2.0, B = (First[0] + Second[0]) / 2.0;
		const double MeanLuma = 0.2126 * R + 0.7152 * G + 0.0722 * B;
		const auto Code = [](double Value) { return int32(std::lround(Value)); };
		return {Code(128.0 + 224.0 * (B - MeanLuma) / (2.0 * (1.0 - 0.0722)) / 255.0), Code(16.0 + 219.0 * Luma(First) / 255.0),
			Code(128.0 + 224.0 * (R - MeanLuma) / (2.0 * (1.0 - 0.2126)) / 255.0), Code(16.0 + 219.0 * Luma(Second) / 255.0)};
	}

	class FNdiShaderSource : public testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			IPluginManager::Get().AddPluginSearchPath(TEXT(VANTOR_SOURCE_ROOT));
			FModuleManager::Get().LoadModule(TEXT("VantorNDIIOShaders"));
		}
		static void TearDownTestSuite()
		{
			FModuleManager::Get().UnloadModule(TEXT("VantorNDIIOShaders"));
			ResetAllShaderSourceDirectoryMappings();
		}

		// The shader source as the module's mapping finds it.
		FString ReadUsf() const
		{
			FString Usf;
			EXPECT_TRUE(FFileHelper::LoadFileToString(Usf, *GetShaderSourceFilePath(NDIIOShaderFile)));
			return Usf;
		}

		// Runs the body on the device over the pixel pairs; a float4 of code values over 255 per pair.
		std::vector<float> RunOnCpuDevice(const TCHAR* Body, const std::vector<float>& Records)
		{
			std::filesystem::path Spirv;
			const FToolRun Compiled = Scratch.CompileHLSL(ComputeShaderAround(ReadUsf(), Body), "comp", Spirv);
			EXPECT_EQ(Compiled.ExitCode, 0) << Compiled.Output;
			std::vector<float> Values;
			const FToolRun Run = Scratch.RunCompute(Spirv, 3, Records, Values);
			EXPECT_EQ(Run.ExitCode, 0) << Run.Output;
			EXPECT_NE(Run.Output.find("device llvmpipe"), std::string::npos) << Run.Output;
			EXPECT_EQ(Values.size(), Records.size() / 12 * 4) << Run.Output;
			return Values;
		}

		// The records of pixel pairs: pixels 2i and 2i + 1, or each pixel with itself.
		static std::vector<float> PairRecords(const TArray<uint8>& Frame, bool bPairs, bool bToLinear)
		{
			std::vector<float> Records;
			const int32 Step = bPairs ? 2 : 1;
			for (int32 Pixel = 0; Pixel < FrameSize * FrameSize; Pixel += Step)
			{
				const uint8* First = &Frame[Pixel * 4];
				const uint8* Second = &Frame[(Pixel + Step - 1) * 4];
				for (const uint8* Bgra : {First, Second}) Records.insert(Records.end(), {Bgra[2] / 255.0f, Bgra[1] / 255.0f, Bgra[0] / 255.0f, Bgra[3] / 255.0f});
				Records.insert(Records.end(), {bToLinear ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f});
			}
			return Records;
		}

		// Each float4 (r, g, b, a) against the CPU form's B, G, R, A bytes; the largest difference.
		static float LargestDifference(const std::vector<float>& Values, const TArray<uint8>& Cpu)
		{
			EXPECT_EQ(Values.size(), size_t(Cpu.Num()));
			float Largest = 0.0f;
			for (size_t Texel = 0; Texel * 4 < Values.size() && int32(Texel * 4) < Cpu.Num(); ++Texel)
			{
				const float Gpu[4] = {Values[Texel * 4 + 2], Values[Texel * 4 + 1], Values[Texel * 4], Values[Texel * 4 + 3]};
				for (int32 Channel = 0; Channel < 4; ++Channel)
				{
					const float Difference = std::fabs(Gpu[Channel] * 255.0f - Cpu[Texel * 4 + Channel]);
					EXPECT_LE(Difference, 1.0f) << "texel " << Texel << " channel " << Channel;
					Largest = std::max(Largest, Difference);
				}
			}
			return Largest;
		}

		FShaderScratch Scratch;
	};

	TEST_F(FNdiShaderSource, TheModuleMapsThePluginsShaderFolderAndTheSourceCompiles)
	{
		const FString Path = GetShaderSourceFilePath(NDIIOShaderFile);
		const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("Vantor"));
		ASSERT_TRUE(Plugin);
		EXPECT_EQ(Path, FPaths::Combine(Plugin->GetBaseDir(), TEXT("Shaders"), TEXT("Private/VantorNDIIOShaders.usf")));
		const std::filesystem::path Source(TCHAR_TO_UTF8(*Path));
		const struct { const char* Stage; const char* Entry; } EntryPoints[] = {
			{"vert", "NDIIOMainVS"}, {"frag", "NDIIOScaledBGRAPS"}, {"frag", "NDIIOBGRAtoUYVYPS"},
		};
		for (const auto& EntryPoint : EntryPoints)
		{
			const FToolRun Run = RunTool({VANTOR_GLSLANG_VALIDATOR, "-D", "-V", "-S", EntryPoint.Stage, "-e", EntryPoint.Entry, "-o", (Scratch.Folder() / (std::string(EntryPoint.Entry) + ".spv")).string(), Source.string()});
			EXPECT_EQ(Run.ExitCode, 0) << EntryPoint.Entry << ": " << Run.Output;
		}
	}

	TEST_F(FNdiShaderSource, NdiConversionOnTheCpuDeviceIsWithinOneCodeValueOfTheCpuForm)
	{
		const TArray<uint8> Frame = TestFrame();
		float Largest = 0.0f;
		for (const bool bToLinear : {false, true})
		{
			const std::vector<float> Uyvy = RunOnCpuDevice(TEXT("OutputValues[Invocation.x] = NDIIOPackUYVY(NDIIOInputColour(First, bToLinear), NDIIOInputColour(Second, bToLinear));"), PairRecords(Frame, true, bToLinear));
			Largest = std::max(Largest, LargestDifference(Uyvy, CpuForm<FVantorNDIIOShaderBGRAtoUYVYPS>(Frame, FrameSize / 2, bToLinear)));
			const std::vector<float> Scaled = RunOnCpuDevice(TEXT("OutputValues[Invocation.x] = float4(NDIIOInputColour(First, bToLinear), 1.0);"), PairRecords(Frame, false, bToLinear));
			Largest = std::max(Largest, LargestDifference(Scaled, CpuForm<FVantorNDIIOShaderPS>(Frame, FrameSize, bToLinear)));
		}
		RecordProperty("LargestDifference", std::to_string(Largest));
		std::printf("largest difference from the CPU form: %.4f code values\n", Largest);
	}

	// At the output's own size the UYVY conversion reads the pixels directly; from twice the size
	// the box filter averages four copies of each pixel. Both write the same bytes, give or take one.
	TEST_F(FNdiShaderSource, TheUYVYConversionAtTheOutputSizeWritesWhatTheBoxFilterWrites)
	{
		const TArray<uint8> Frame = TestFrame();
		for (const bool bToLinear : {false, true})
		{
			const TArray<uint8> Direct = CpuForm<FVantorNDIIOShaderBGRAtoUYVYPS>(Frame, FrameSize / 2, bToLinear);
			const TArray<uint8> Filtered = CpuForm<FVantorNDIIOShaderBGRAtoUYVYPS>(Enlarged(Frame, 2), FrameSize / 2, bToLinear, FIntPoint(FrameSize * 2, FrameSize * 2));
			ASSERT_EQ(Direct.Num(), Filtered.Num());
			int32 Differing = 0;
			for (int32 Index = 0; Index < Direct.Num(); ++Index)
			{
				EXPECT_LE(std::abs(Direct[Index] - Filtered[Index]), 1) << "byte " << Index << " linear " << bToLinear;
				Differing += Direct[Index] != Filtered[Index];
			}
			EXPECT_LE(Differing, Direct.Num() / 16) << "linear " << bToLinear;
		}
	}

	// Rows of any width at the output's size, on every lanes the processor has (AVX2's where it
	// has them): whole groups of eight and of four pairs and the pairs left over each write the
	// pair's BT.709 bytes, give or take one, and the very bytes the pairs write one at a time.
	TEST_F(FNdiShaderSource, TheUYVYConversionAtTheOutputSizeWritesEachPairsBT709BytesAtEveryWidth)
	{
		EXPECT_EQ(NDIIOUYVYLanesInUse(), NDIIOWidestUYVYLanes()) << "the widest lanes run unless a test narrows them";
		RecordProperty("WidestLanes", int(NDIIOWidestUYVYLanes()));
		struct FWidestLanesAgain
		{
			~FWidestLanesAgain() { NDIIOLimitUYVYLanes(ENDIIOUYVYLanes::AVX2); }
		} WidestLanesAgain;
		constexpr int32 Height = 3;
		for (const int32 Width : {2, 8, 10, 16, 22, 24, 30, 32, 46})
		{
			TArray<uint8> Frame;
			for (int32 Index = 0; Index < Width * Height; ++Index) Frame.Append({uint8(Index * 37 + 5), uint8(Index * 91 + 13), uint8(Index * 53 + 200), uint8(Index * 29)});
			const auto Convert = [&](ENDIIOUYVYLanes Lanes) {
				NDIIOLimitUYVYLanes(Lanes);
				EXPECT_EQ(NDIIOUYVYLanesInUse(), Lanes);
				return CpuForm<FVantorNDIIOShaderBGRAtoUYVYPS>(Frame, Width / 2, false, FIntPoint(Width, Height), FIntPoint(Width, Height));
			};
			const TArray<uint8> OnePairAtATime = Convert(ENDIIOUYVYLanes::Scalar);
			for (int32 Lanes = int32(ENDIIOUYVYLanes::Scalar); Lanes <= int32(NDIIOWidestUYVYLanes()); ++Lanes)
			{
				const TArray<uint8> Uyvy = Convert(ENDIIOUYVYLanes(Lanes));
				for (int32 Pair = 0; Pair < Width / 2 * Height; ++Pair)
				{
					const std::array<int32, 4> Expected = ReferenceUYVY(&Frame[Pair * 8], &Frame[Pair * 8 + 4]);
					for (int32 Byte = 0; Byte < 4; ++Byte) EXPECT_LE(std::abs(Uyvy[Pair * 4 + Byte] - Expected[Byte]), 1) << "width " << Width << " lanes " << Lanes << " pair " << Pair << " byte " << Byte;
				}
				EXPECT_TRUE(Uyvy == OnePairAtATime) << "width " << Width << " lanes " << Lanes;
			}
		}
	}
}
