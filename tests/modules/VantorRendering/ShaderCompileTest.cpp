/*
 * Builds materials around the plug-in's expressions, translates them to HLSL and has the real
 * shader compiler judge the result. Each test wires a material, runs a fresh translator over it
 * and reads the shader text only after Translate has succeeded. Where a test compiles, an
 * FShaderScratch holds the source and the SPIR-V until the test ends. The include test also maps a
 * virtual folder onto its scratch folder, so it must drop that mapping again before it returns.
 */
#include "EnginePrinters.h"
#include "MaterialGraph.h"
#include "ShaderCore.h"
#include "ShaderTools.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{
	TEST(VantorExpressionShaders, TheShaderCompilerAcceptsThePixelShaderOfEachExpression)
	{
		// Each lambda is called on the spot, so the table holds finished materials and the loop
		// only translates them.
		const struct { const char* Name; UMaterial* Material; } Cases[] = {
			{"squeeze", [] { UMaterial* M = NewTestMaterial(TEXT("M_SqueezePixel")); WireSqueezeMaterial(M); return M; }()},
			{"distortion", [] { UMaterial* M = NewTestMaterial(TEXT("M_LensPixel")); WireLensMaterial(M); return M; }()},
		};
		FShaderScratch Scratch;
		for (const auto& Case : Cases)
		{
			FHLSLMaterialTranslator Translator;
			ASSERT_TRUE(Translator.Translate(Case.Material)) << Case.Name << ": " << TCHAR_TO_UTF8(*JoinedErrors(Translator));
			std::filesystem::path Spirv;
			for (const char* Stage : {"frag", "comp"})
			{
				const FString Shader = std::string(Stage) == "frag" ? Translator.GetPixelShader() : Translator.GetComputeShader();
				const FToolRun Run = Scratch.CompileHLSL(Shader, Stage, Spirv);
				EXPECT_EQ(Run.ExitCode, 0) << Case.Name << " " << Stage << ":\n" << Run.Output << "\n" << TCHAR_TO_UTF8(*Shader);
				// The exit code alone would not show that the SPIR-V landed at the path
				// CompileHLSL handed back.
				EXPECT_TRUE(std::filesystem::is_regular_file(Spirv)) << Case.Name << " " << Stage;
			}
		}
	}

	TEST(VantorExpressionShaders, TheShaderCompilerRefusesCodeWithASyntaxError)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_Broken"));
		UVantorAnamorphicPreprocess* Node = WireSqueezeMaterial(Material);
		// The parenthesis opened after float2 is never closed. Translate does not parse the code,
		// so it still succeeds and the error surfaces only in the compiler.
		Node->Code = TEXT("float2 outUV = inUV / float2(1.0, SqueezeRatio;\nreturn outUV;");
		FHLSLMaterialTranslator Translator;
		ASSERT_TRUE(Translator.Translate(Material));
		FShaderScratch Scratch;
		std::filesystem::path Spirv;
		// This is the counterpart of the test above: it shows that an exit code of 0 there means
		// something.
		EXPECT_NE(Scratch.CompileHLSL(Translator.GetPixelShader(), "frag", Spirv).ExitCode, 0);
	}

	TEST(VantorExpressionShaders, TheFunctionTakesOneParameterPerNamedPinTypedByWhatIsWired)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_Signature"));
		WireSqueezeMaterial(Material);
		FHLSLMaterialTranslator Translator;
		ASSERT_TRUE(Translator.Translate(Material));
		const FString Shader = Translator.GetPixelShader();
		EXPECT_TRUE(Shader.Contains(TEXT("MaterialFloat2 CustomExpression0(FMaterialPixelParameters Parameters, MaterialFloat2 inUV, MaterialFloat SqueezeRatio)"),
			ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Shader);
		EXPECT_EQ(Translator.GetResultComponents(), 2);
	}

	TEST(VantorExpressionShaders, IncludesResolveOnlyInVirtualShaderFoldersAndDefinesMustBeIdentifiers)
	{
		FShaderScratch Scratch;
		// The stream is a temporary, so the file is flushed and closed at the end of this
		// statement, before a translator looks for it.
		std::ofstream(Scratch.Folder() / "Squeeze.ush") << "float VantorHalf(float Value) { return 0.5 * Value; }\n";
		AddShaderSourceDirectoryMapping(TEXT("/Plugin/VantorTest"), UTF8_TO_TCHAR(Scratch.Folder().c_str()));

		UMaterial* Material = NewTestMaterial(TEXT("M_Includes"));
		UVantorAnamorphicPreprocess* Node = WireSqueezeMaterial(Material);
		Node->IncludeFilePaths = {TEXT("/Plugin/VantorTest/Squeeze.ush")};
		Node->AdditionalDefines = {FCustomDefine{TEXT("VANTOR_SCALE"), TEXT("2.0")}};
		// This compiles only if both the define and the include arrive in the shader. The factors
		// 2.0 and 0.5 cancel out, which leaves inUV * SqueezeRatio.
		Node->Code = TEXT("return inUV * VANTOR_SCALE * VantorHalf(SqueezeRatio);");
		{
			FHLSLMaterialTranslator Translator;
			ASSERT_TRUE(Translator.Translate(Material)) << TCHAR_TO_UTF8(*JoinedErrors(Translator));
			std::filesystem::path Spirv;
			const FToolRun Run = Scratch.CompileHLSL(Translator.GetPixelShader(), "frag", Spirv);
			EXPECT_EQ(Run.ExitCode, 0) << Run.Output;
		}
		// Each case fills either the includes or the defines, so its one expected error has one
		// cause. The climbing path begins with the mapped folder and is still refused, and a file
		// that does not exist gets the same message as a folder that is not mapped.
		const struct { const char* Name; TArray<FString> Includes; TArray<FCustomDefine> Defines; const TCHAR* Error; } Refused[] = {
			{"outside every folder", {TEXT("/Engine/Private/Common.ush")}, {},
				TEXT("Custom material VantorAnamorphicPreprocess includes /Engine/Private/Common.ush, which is outside every virtual shader folder")},
			{"climbing out", {TEXT("/Plugin/VantorTest/../Squeeze.ush")}, {},
				TEXT("Custom material VantorAnamorphicPreprocess includes /Plugin/VantorTest/../Squeeze.ush, which is outside every virtual shader folder")},
			{"missing file", {TEXT("/Plugin/VantorTest/Missing.ush")}, {},
				TEXT("Custom material VantorAnamorphicPreprocess includes /Plugin/VantorTest/Missing.ush, which is outside every virtual shader folder")},
			{"define name", {}, {FCustomDefine{TEXT("2BAD NAME"), TEXT("1")}},
				TEXT("Custom material VantorAnamorphicPreprocess has a define whose name is not an identifier: \"2BAD NAME\"")},
		};
		for (const auto& Case : Refused)
		{
			Node->IncludeFilePaths = Case.Includes;
			Node->AdditionalDefines = Case.Defines;
			// A new translator for each case keeps the errors of the previous one out of the
			// comparison.
			FHLSLMaterialTranslator Translator;
			EXPECT_FALSE(Translator.Translate(Material)) << Case.Name;
			EXPECT_EQ(JoinedErrors(Translator), Case.Error) << Case.Name;
		}
		// The mapping names Scratch's folder, which is deleted when the test returns.
		ResetAllShaderSourceDirectoryMappings();
	}
}
