/*
 * Runs material graphs as compute shaders on a software device and compares the numbers with
 * hand-worked results. Each test wires a small material, packs its inputs into records of one
 * float4 per input slot, and hands both to EvaluateOnCpuDevice, which translates, compiles and
 * runs them and returns four floats per record. For squeeze and distortion the same formulas are
 * also written in C++, so a mismatch shows whether the shader or the expected number is off. The
 * records must follow the order in which the translator assigns slots, because nothing in them
 * names an input.
 */
#include "MaterialGraph.h"
#include "Materials/MaterialExpressionAppendVector.h"
#include "Materials/MaterialExpressionVectorParameter.h"
#include "ShaderTools.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
	// The Parts' formulas read again in C++, single precision in the same order.
	std::array<float, 2> SqueezeFormula(float U, float V, float S)
	{
		// The two steps together give (V - 0.5) / S + 0.5. For V = 0 and S = 2 that is 0 + 0.5 / 2
		// = 0.25, and V = 0.5 stays at 0.5 for any S but zero.
		float OutV = V / S;
		OutV += (0.5f * S - 0.5f) / S;
		return {U / 1.0f, OutV};
	}

	// The defaults describe a neutral lens that returns its input, so a test case sets only the
	// fields it is about. Res, the three Stmap fields and Squeeze are carried for the pins but not
	// read by DistortionFormula.
	struct FLens
	{
		float U = 0.5f, V = 0.5f, Res = 0.0f, Fx = 1.0f, Fy = 1.0f, Cx = 0.5f, Cy = 0.5f;
		float K1 = 0.0f, K2 = 0.0f, K3 = 0.0f, P1 = 0.0f, P2 = 0.0f;
		float Stmap1 = 0.0f, Stmap2 = 0.0f, StmapLerp = 0.0f, Squeeze = 1.0f, Overscan = 1.0f;
	};

	std::array<float, 3> DistortionFormula(const FLens& L)
	{
		// The point is measured from the principal point in units of the focal length, so Fx and
		// Fy must not be zero.
		const float X0 = (L.U - L.Cx) / L.Fx;
		const float Y0 = (L.V - L.Cy) / L.Fy;
		float X = X0, Y = Y0;
		const float R2 = X * X + Y * Y, R4 = R2 * R2, R6 = R2 * R2 * R2;
		const float Radial = 1.0f + L.K1 * R2 + L.K2 * R4 + L.K3 * R6;
		const float Tx = 2.0f * L.P1 * X * Y + L.P2 * (R2 + 2.0f * X * X);
		const float Ty = L.P1 * (R2 + 2.0f * Y * Y) + 2.0f * L.P2 * X * Y;
		// The distortion is undone in a single step, with the radius and tangential shift taken
		// from the starting point. For U = 1 and K1 = -0.2, X0 is 0.5, R2 is 0.25 and Radial is
		// 0.95, so X becomes 0.5263158.
		X = (X0 - Tx) / Radial;
		Y = (Y0 - Ty) / Radial;
		// The way back adds 0.5 and not the principal point, so a point lying on the principal
		// point lands in the middle of the image: U = 0.6 with Cx = 0.6 gives 0.5.
		const float Du = L.Fx * X + 0.5f, Dv = L.Fy * Y + 0.5f;
		// The comparison is strict, so a point exactly on the border counts as inside. An overscan
		// of 2 widens the limit from 0.5 to 1 on each side of the centre.
		const float Inside = (std::fabs(Du - 0.5f) > 0.5f * L.Overscan || std::fabs(Dv - 0.5f) > 0.5f * L.Overscan) ? 0.0f : 1.0f;
		// Overscan shrinks the result about the centre: 0.1 with an overscan of 2 becomes -0.4 / 2
		// + 0.5 = 0.3.
		return {(Du - 0.5f) / L.Overscan + 0.5f, (Dv - 0.5f) / L.Overscan + 0.5f, Inside};
	}

	// Runs the material's compute shader over the records on the CPU device; the device must be there.
	std::vector<float> EvaluateOnCpuDevice(UMaterial* Material, const std::vector<float>& Records, int ExpectedSlots)
	{
		FHLSLMaterialTranslator Translator;
		// gtest's ASSERT macros need a void function, so failures here are recorded and the run
		// goes on. Callers must therefore check the size of the result before indexing it.
		EXPECT_TRUE(Translator.Translate(Material)) << TCHAR_TO_UTF8(*JoinedErrors(Translator));
		// The slot count sets the record length, so a differing count would shift every later
		// value into the wrong input.
		EXPECT_EQ(Translator.GetInputSlots().Num(), ExpectedSlots);
		FShaderScratch Scratch;
		std::filesystem::path Spirv;
		const FToolRun Compiled = Scratch.CompileHLSL(Translator.GetComputeShader(), "comp", Spirv);
		EXPECT_EQ(Compiled.ExitCode, 0) << Compiled.Output;
		std::vector<float> Values;
		const FToolRun Run = Scratch.RunCompute(Spirv, ExpectedSlots, Records, Values);
		EXPECT_EQ(Run.ExitCode, 0) << Run.Output;
		// llvmpipe is Mesa's software rasteriser; requiring it keeps the results from depending on
		// the machine's graphics card.
		EXPECT_NE(Run.Output.find("device llvmpipe"), std::string::npos) << Run.Output;
		// Seven records of two slots are 56 floats: 56 / 8 gives 7 records, times 4 gives 28
		// results.
		EXPECT_EQ(Values.size(), Records.size() / (size_t(ExpectedSlots) * 4) * 4) << Run.Output;
		return Values;
	}

	TEST(VantorExpressionsOnCpuDevice, SqueezeRescalesVAboutTheCentre)
	{
		const struct { float U, V, S, ExpectedV; } Cases[] = {
			{0.3f, 0.0f, 1.0f, 0.0f}, {0.3f, 0.7f, 1.0f, 0.7f}, {0.9f, 1.0f, 1.0f, 1.0f},
			{0.1f, 0.0f, 2.0f, 0.25f}, {0.2f, 0.5f, 2.0f, 0.5f}, {0.8f, 1.0f, 2.0f, 0.75f},
			{0.5f, 0.0f, 1.33f, 0.1241f},
		};
		UMaterial* Material = NewTestMaterial(TEXT("M_SqueezeOnCpu"));
		WireSqueezeMaterial(Material);
		std::vector<float> Records;
		// Slot 0 holds the coordinates and slot 1 the squeeze ratio; the unused components are
		// zero.
		for (const auto& Case : Cases) Records.insert(Records.end(), {Case.U, Case.V, 0, 0, Case.S, 0, 0, 0});
		const std::vector<float> Values = EvaluateOnCpuDevice(Material, Records, 2);
		ASSERT_EQ(Values.size(), std::size(Cases) * 4);
		for (size_t Index = 0; Index < std::size(Cases); ++Index)
		{
			const auto& Case = Cases[Index];
			EXPECT_FLOAT_EQ(Values[Index * 4], Case.U) << Index;
			// The expected 0.1241 is 0.5 - 0.5 / 1.33 = 0.12406 rounded to four digits, hence a
			// tolerance of half the last digit. Shader and formula are compared with each other
			// far more tightly below.
			EXPECT_NEAR(Values[Index * 4 + 1], Case.ExpectedV, 5e-5f) << Index;
			const std::array<float, 2> Formula = SqueezeFormula(Case.U, Case.V, Case.S);
			EXPECT_NEAR(Formula[1], Case.ExpectedV, 5e-5f) << Index;
			EXPECT_NEAR(Values[Index * 4 + 1], Formula[1], 1e-6f) << Index;
		}
	}

	TEST(VantorExpressionsOnCpuDevice, DistortionFollowsTheLensModelAndIgnoresTheUnusedPins)
	{
		// Builds a neutral lens, lets the case edit it and returns the copy, so no case inherits
		// another's changes.
		const auto Lens = [](auto Edit) { FLens L; Edit(L); return L; };
		const struct { const char* Name; FLens Lens; std::array<float, 3> Expected; } Cases[] = {
			{"neutral centre", Lens([](FLens&) {}), {0.5f, 0.5f, 1.0f}},
			{"neutral corner", Lens([](FLens& L) { L.U = 0.1f; L.V = 0.9f; }), {0.1f, 0.9f, 1.0f}},
			{"neutral edge", Lens([](FLens& L) { L.U = 1.0f; L.V = 0.0f; }), {1.0f, 0.0f, 1.0f}},
			{"overscan 2", Lens([](FLens& L) { L.U = 0.1f; L.V = 0.8f; L.Overscan = 2.0f; }), {0.3f, 0.65f, 1.0f}},
			{"k1 -0.2 at the edge", Lens([](FLens& L) { L.U = 1.0f; L.K1 = -0.2f; }), {1.0263158f, 0.5f, 0.0f}},
			{"principal point 0.6", Lens([](FLens& L) { L.U = 0.7f; L.V = 0.3f; L.Cx = 0.6f; }), {0.6f, 0.3f, 1.0f}},
			{"principal point on the centre", Lens([](FLens& L) { L.U = 0.6f; L.Cx = 0.6f; }), {0.5f, 0.5f, 1.0f}},
			{"res changed", Lens([](FLens& L) { L.U = 0.2f; L.Res = 1920.0f; }), {0.2f, 0.5f, 1.0f}},
			{"stmap_1 changed", Lens([](FLens& L) { L.U = 0.2f; L.Stmap1 = 3.0f; }), {0.2f, 0.5f, 1.0f}},
			{"stmap_2 changed", Lens([](FLens& L) { L.U = 0.2f; L.Stmap2 = -4.0f; }), {0.2f, 0.5f, 1.0f}},
			{"stmap_lerp changed", Lens([](FLens& L) { L.U = 0.2f; L.StmapLerp = 0.5f; }), {0.2f, 0.5f, 1.0f}},
			{"squeeze changed", Lens([](FLens& L) { L.U = 0.2f; L.Squeeze = 2.0f; }), {0.2f, 0.5f, 1.0f}},
		};
		UMaterial* Material = NewTestMaterial(TEXT("M_LensOnCpu"));
		WireLensMaterial(Material);
		std::vector<float> Records;
		for (const auto& Case : Cases)
		{
			const FLens& L = Case.Lens;
			// One float4 slot per pin, in pin order.
			const float Pins[14][2] = {{L.U, L.V}, {L.Res}, {L.Fx, L.Fy}, {L.Cx, L.Cy}, {L.K1}, {L.K2}, {L.K3}, {L.P1}, {L.P2},
				{L.Stmap1}, {L.Stmap2}, {L.StmapLerp}, {L.Squeeze}, {L.Overscan}};
			// Pins with one value leave their second element zero-initialised, so each pin fills a
			// whole slot and each case adds 14 * 4 = 56 floats.
			for (const auto& Pin : Pins) Records.insert(Records.end(), {Pin[0], Pin[1], 0, 0});
		}
		const std::vector<float> Values = EvaluateOnCpuDevice(Material, Records, 14);
		ASSERT_EQ(Values.size(), std::size(Cases) * 4);
		for (size_t Index = 0; Index < std::size(Cases); ++Index)
		{
			const auto& Case = Cases[Index];
			const std::array<float, 3> Formula = DistortionFormula(Case.Lens);
			// The model returns two coordinates and the inside flag; the fourth float of each
			// result is not compared.
			for (int Component = 0; Component < 3; ++Component)
			{
				EXPECT_NEAR(Values[Index * 4 + Component], Case.Expected[Component], 1e-5f) << Case.Name << " component " << Component;
				EXPECT_NEAR(Formula[Component], Case.Expected[Component], 1e-5f) << Case.Name << " component " << Component;
			}
		}
	}

	TEST(VantorExpressionsOnCpuDevice, AnAdditionalOutputIsAnOutParameterOfTheFunction)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_AdditionalOutputOnCpu"));
		UVantorAnamorphicPreprocess* Node = WireSqueezeMaterial(Material);
		Node->AdditionalOutputs = {FCustomOutput{TEXT("Doubled"), CMOT_Float1}};
		Node->Code = TEXT("Doubled = 2.0 * SqueezeRatio;\nreturn inUV;");
		// Output 0 is the function's return value, so index 1 selects the first additional output.
		Material->EmissiveColor.OutputIndex = 1;
		const std::vector<float> Values = EvaluateOnCpuDevice(Material, {0.25f, 0.75f, 0, 0, 1.5f, 0, 0, 0}, 2);
		ASSERT_EQ(Values.size(), 4u);
		// The ratio 1.5 is doubled to 3. The output has a single component, and the next float of
		// the result reads as zero.
		EXPECT_FLOAT_EQ(Values[0], 3.0f);
		EXPECT_FLOAT_EQ(Values[1], 0.0f);
	}
}

namespace
{
	// The append that pairs the lens material's centre and focal lengths: its inputs' components in order.
	TEST(VantorExpressionsOnCpuDevice, AnAppendedPairCarriesBothScalarsAndMoreThanFourComponentsIsAnError)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_AppendOnCpu"));
		UMaterialExpressionAppendVector* Append = AddExpression<UMaterialExpressionAppendVector>(Material);
		WireScalarParameter(Material, Append->A, TEXT("Cx"));
		WireScalarParameter(Material, Append->B, TEXT("Cy"));
		Material->EmissiveColor.Expression = Append;
		// A takes the first slot and B the second, so the appended pair must read 0.25, 0.75 in
		// that order.
		const std::vector<float> Values = EvaluateOnCpuDevice(Material, {0.25f, 0, 0, 0, 0.75f, 0, 0, 0}, 2);
		ASSERT_EQ(Values.size(), 4u);
		EXPECT_FLOAT_EQ(Values[0], 0.25f);
		EXPECT_FLOAT_EQ(Values[1], 0.75f);

		UMaterial* TooWide = NewTestMaterial(TEXT("M_AppendTooWide"));
		UMaterialExpressionAppendVector* Wide = AddExpression<UMaterialExpressionAppendVector>(TooWide);
		// The vector parameter already fills four components, so the extra scalar makes five.
		Wide->A.Expression = AddExpression<UMaterialExpressionVectorParameter>(TooWide);
		WireScalarParameter(TooWide, Wide->B, TEXT("Extra"));
		TooWide->EmissiveColor.Expression = Wide;
		FHLSLMaterialTranslator Translator;
		// The width is refused during translation, before any shader text would go to the
		// compiler.
		EXPECT_FALSE(Translator.Translate(TooWide));
		EXPECT_TRUE(JoinedErrors(Translator).Contains(TEXT("more than four components"))) << TCHAR_TO_UTF8(*JoinedErrors(Translator));
	}
}
