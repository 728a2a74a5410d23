// The compute runner as the rendering tests start it, on records and modules it must read whole
// or refuse: non-finite values as the test helper writes them, words that are no numbers, and a
// damaged SPIR-V module.
#include "ShaderTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace
{
	// Doubles every slot of its one-slot record.
	const TCHAR* const DoublingShader = TEXT(R"(
[[vk::binding(0)]] RWStructuredBuffer<float4> Records;
[[vk::binding(1)]] RWStructuredBuffer<float4> Results;
[numthreads(1, 1, 1)]
void main(uint3 Id : SV_DispatchThreadID)
{
	Results[Id.x] = Records[Id.x] * 2.0;
}
)");

	class FComputeRunnerInput : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// A failed assertion here makes gtest skip the test body, so no test runs with an
			// empty or stale module path.
			const FToolRun Compiled = Scratch.CompileHLSL(DoublingShader, "comp", Spirv);
			ASSERT_EQ(Compiled.ExitCode, 0) << Compiled.Output;
		}

		std::filesystem::path WriteRecords(const std::string& Text) const
		{
			// The refusal test looks for this file name in the runner's message, so the two must
			// change together.
			const std::filesystem::path Path = Scratch.Folder() / "hand.records";
			// The temporary stream is closed at the end of the statement, so the file is complete
			// before the runner opens it. Truncating drops the previous case's text, and binary
			// mode keeps line ends as written.
			std::ofstream(Path, std::ios::binary | std::ios::trunc) << Text;
			return Path;
		}

		static int ResultLines(const FToolRun& Run)
		{
			int Count = 0;
			// Counts each occurrence of the marker text, searching on from one character after the
			// last hit.
			for (size_t At = Run.Output.find("value "); At != std::string::npos; At = Run.Output.find("value ", At + 1)) ++Count;
			return Count;
		}

		FShaderScratch Scratch;
		std::filesystem::path Spirv;
	};

	TEST_F(FComputeRunnerInput, NonFiniteValuesAsTheHelperWritesThemAreReadLikeEveryOtherNumber)
	{
		const float NaN = std::numeric_limits<float>::quiet_NaN();
		const float Inf = std::numeric_limits<float>::infinity();
		std::vector<float> Values;
		// Sixteen floats at one slot of four each make four records, and each record gives four
		// results. The value at index 5 is 6 and comes back as 12; the one at index 11 is 0.5 and
		// comes back as 1.
		const FToolRun Run = Scratch.RunCompute(Spirv, 1, {1, 2, 3, 4, NaN, 6, 7, 8, Inf, -Inf, 0, 0.5f, -NaN, 10, 11, 12}, Values);

		ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
		ASSERT_EQ(Values.size(), 16u) << Run.Output;
		EXPECT_EQ(Values[0], 2.0f);
		// NaN is unequal to itself, so it can only be tested with isnan. The negated NaN at index
		// 12 checks that a signed spelling is read too.
		EXPECT_TRUE(std::isnan(Values[4]));
		EXPECT_EQ(Values[5], 12.0f);
		EXPECT_EQ(Values[8], Inf);
		EXPECT_EQ(Values[9], -Inf);
		EXPECT_EQ(Values[11], 1.0f);
		EXPECT_TRUE(std::isnan(Values[12]));
		EXPECT_EQ(Values[15], 24.0f);
	}

	TEST_F(FComputeRunnerInput, AWordThatIsNoFloatIsRefusedByItsLineAndColumnWithoutAResult)
	{
		struct FCase
		{
			const char* Records;
			const char* Refusal;
		};
		// Lines and columns count from one, and a tab is one column: "1 2 3 4" fills columns 1 to
		// 7, the tab is column 8 and "1e39" starts at 9. That word is well formed but above the
		// largest float, about 3.4e38. The words "8x" and "5,5" begin with a digit, so a reader
		// that stopped at the first bad character would accept them.
		for (const FCase& Case : {
				 FCase{"1 2 3 4\nsix 6 7 8\n", ":2:1: \"six\" is not a number"},
				 FCase{"1 2 3 4\n5 6 7 8x\n", ":2:7: \"8x\" is not a number"},
				 FCase{"1 2 3 4\t1e39 0 0 0\n", ":1:9: \"1e39\" is not a number"},
				 FCase{"1 2 3 4\n5,5 6 7 8\n", ":2:1: \"5,5\" is not a number"},
			 })
		{
			const FToolRun Run = FShaderScratch::RunComputeOnFile(Spirv, 1, WriteRecords(Case.Records));
			EXPECT_EQ(Run.ExitCode, 1) << Case.Records << Run.Output;
			EXPECT_NE(Run.Output.find(std::string("hand.records") + Case.Refusal), std::string::npos) << Run.Output;
			// The first record is good in three of these cases, and still no result may appear:
			// the input is read whole before anything is computed.
			EXPECT_EQ(ResultLines(Run), 0) << Run.Output;
		}
	}

	TEST_F(FComputeRunnerInput, AModuleTheValidatorRefusesNeverReachesTheDriverAndItsMessageIsShown)
	{
		std::ifstream In(Spirv, std::ios::binary);
		std::vector<char> Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
		ASSERT_EQ(Bytes.size() % 4, 0u);
		std::vector<uint32_t> Words(Bytes.size() / 4);
		// The words are copied out of the byte buffer because reading chars through a uint32_t
		// pointer would break aliasing and alignment rules.
		std::memcpy(Words.data(), Bytes.data(), Bytes.size());
		// The buffer's "OpDecorate %Results BufferBlock" becomes CPacked, a kernel-only decoration
		// on which the CPU driver crashes.
		constexpr uint32_t OpDecorate = (3u << 16) | 71u, BufferBlock = 3u, CPacked = 10u;
		bool bMutated = false;
		// The first five words are the module's header. The bound on Index + 2 keeps the operand
		// in range, and the search stops at the first match so that just one decoration changes.
		for (size_t Index = 5; Index + 2 < Words.size() && !bMutated; ++Index)
		{
			if (Words[Index] == OpDecorate && Words[Index + 2] == BufferBlock)
			{
				// Only the operand is replaced, so the instruction keeps its three words and the
				// rest of the module can still be parsed.
				Words[Index + 2] = CPacked;
				bMutated = true;
			}
		}
		// Without a match the module would still be valid and the checks below would say nothing
		// about refusal.
		ASSERT_TRUE(bMutated);
		const std::filesystem::path Damaged = Scratch.Folder() / "damaged.spv";
		std::ofstream(Damaged, std::ios::binary).write(reinterpret_cast<const char*>(Words.data()), std::streamsize(Words.size() * 4));

		const FToolRun Run = FShaderScratch::RunComputeOnFile(Damaged, 1, WriteRecords("1 2 3 4\n"));
		EXPECT_EQ(Run.ExitCode, 1) << Run.Output;
		EXPECT_NE(Run.Output.find("damaged.spv is no valid SPIR-V module"), std::string::npos) << Run.Output;
		EXPECT_NE(Run.Output.find("CPacked"), std::string::npos) << Run.Output;
		// The runner names its device once it has one, so the missing text shows that it stopped
		// before that.
		EXPECT_EQ(Run.Output.find("device "), std::string::npos) << Run.Output;
	}
}
