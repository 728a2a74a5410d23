/*
 * Takes materials holding the plugin's custom nodes through a save to disk and a load back, then
 * checks what the file and the loaded nodes contain. Each test builds a graph, saves it and drops
 * it from memory, so that the load has to rebuild the material from the file. Between the two
 * steps a test may search the package's text or edit it, and one test saves under older version
 * numbers instead. Compiling the loaded material shows whether it is still usable or fails with
 * the expected error.
 */
#include "EnginePrinters.h"
#include "LogCapture.h"
#include "MaterialGraph.h"
#include "Misc/PackageName.h"
#include "UObject/RenderingObjectVersion.h"
#include "UObject/UObjectHash.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace
{
	FString PackageFilename(UPackage* Package)
	{
		return FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension());
	}

	// Binary mode keeps the bytes as they are on disk, so text that is edited and written back
	// differs only where it was edited. A file that can't be opened gives an empty string.
	std::string ReadText(const FString& Filename)
	{
		std::ifstream File(TCHAR_TO_UTF8(*Filename), std::ios::binary);
		std::ostringstream Text;
		Text << File.rdbuf();
		return Text.str();
	}

	void WriteText(const FString& Filename, const std::string& Text)
	{
		// The stream is a temporary, so the file is flushed and closed at the end of this
		// statement, before a load can read it.
		std::ofstream(TCHAR_TO_UTF8(*Filename), std::ios::binary | std::ios::trunc) << Text;
	}

	size_t Occurrences(const std::string& Text, const std::string& Piece)
	{
		size_t Count = 0;
		// The search resumes one character after each hit, so overlapping hits count too: "aa"
		// occurs twice in "aaa".
		for (size_t At = Text.find(Piece); At != std::string::npos; At = Text.find(Piece, At + 1)) ++Count;
		return Count;
	}

	// Saves the material's package and drops it from memory, so that a load reads the file.
	FString SaveAndForget(UMaterial* Material)
	{
		UPackage* Package = Material->GetPackage();
		// Both names are taken now because the package is gone after the collection below.
		const FString PackageName = Package->GetName();
		const FString Filename = PackageFilename(Package);
		EXPECT_TRUE(UPackage::SavePackage(Package, Material, *Filename, FSavePackageArgs()));
		TArray<UObject*> Inner;
		GetObjectsWithOuter(Package, Inner, true);
		// The material is standalone and would survive a plain collection, so everything nested in
		// the package is marked first, then the package itself.
		for (UObject* Object : Inner) Object->MarkAsGarbage();
		Package->MarkAsGarbage();
		CollectGarbage();
		// If the package were still in memory, a later load could return it without reading the
		// file.
		EXPECT_EQ(FindObject<UPackage>(nullptr, *PackageName, false), nullptr);
		return Filename;
	}

	// Null means that either the package didn't load or it holds no material of that name.
	UMaterial* LoadMaterial(const FString& PackageName, const FString& Name)
	{
		UPackage* Package = LoadPackage(nullptr, *PackageName, 0);
		return Package ? FindObject<UMaterial>(Package, *Name, false) : nullptr;
	}

	// Returns null when no expression has the type, and the last match when several do.
	template <typename T>
	T* OnlyExpressionOf(UMaterial* Material)
	{
		T* Found = nullptr;
		for (UMaterialExpression* Expression : Material->Expressions)
		{
			if (T* Typed = Cast<T>(Expression)) Found = Typed;
		}
		return Found;
	}

	TEST(VantorMaterialPackages, AMaterialSavedAfterThreeCompilesHoldsNoTemporaryNodeAndCompilesAgainWhenLoaded)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_ThreeCompiles"));
		UVantorLensDistortion* Node = WireLensMaterial(Material);
		// Each compile leaves one temporary object directly under the node, so three compiles give
		// the three counted below. They must exist before the save, or their absence from the file
		// would prove nothing.
		for (int32 Compile = 0; Compile < 3; ++Compile)
		{
			FHLSLMaterialTranslator Translator;
			ASSERT_TRUE(Translator.Translate(Material)) << TCHAR_TO_UTF8(*JoinedErrors(Translator));
		}
		TArray<UObject*> Inner;
		GetObjectsWithOuter(Node, Inner, false);
		ASSERT_EQ(Inner.Num(), 3);

		const FString Filename = SaveAndForget(Material);
		const std::string Text = ReadText(Filename);
		EXPECT_EQ(Occurrences(Text, "MaterialExpressionCustom"), 0u) << Text;
		// Finding the lens node once shows that the file does hold the graph, so the zero count
		// above isn't down to an empty or unreadable file.
		EXPECT_EQ(Occurrences(Text, "Subobject /Script/VantorRendering.VantorLensDistortion M_ThreeCompiles."), 1u) << Text;

		UMaterial* Loaded = LoadMaterial(TEXT("/Game/Materials/M_ThreeCompiles"), TEXT("M_ThreeCompiles"));
		ASSERT_NE(Loaded, nullptr);
		UVantorLensDistortion* LoadedNode = OnlyExpressionOf<UVantorLensDistortion>(Loaded);
		ASSERT_NE(LoadedNode, nullptr);
		EXPECT_EQ(Loaded->EmissiveColor.Expression, LoadedNode);
		ASSERT_EQ(LoadedNode->Inputs.Num(), 14);
		EXPECT_EQ(LoadedNode->Code, GetDefault<UVantorLensDistortion>()->Code);
		// Index 13 is the last of the 14 pins, so its name and connection show that the list came
		// back to its end.
		EXPECT_EQ(LoadedNode->Inputs[13].InputName, FName(TEXT("overscan")));
		EXPECT_NE(LoadedNode->Inputs[13].Input.Expression, nullptr);
		for (int32 Compile = 0; Compile < 2; ++Compile)
		{
			FHLSLMaterialTranslator Translator;
			EXPECT_TRUE(Translator.Translate(Loaded)) << TCHAR_TO_UTF8(*JoinedErrors(Translator));
		}
		TArray<UObject*> LoadedInner;
		GetObjectsWithOuter(LoadedNode, LoadedInner, false);
		// Two compiles since the load and two inner objects: none of the three from before the
		// save came back.
		EXPECT_EQ(LoadedInner.Num(), 2);
	}

	TEST(VantorMaterialPackages, CodeSavedByAnOlderEngineIsUpgradedWhenLoaded)
	{
		const int32 Latest = FRenderingObjectVersion::LatestVersion;
		// A null Expected means that the code must load unchanged. Frame.GameTime is rewritten at
		// package version 498 but not at 505. View.RenderTargetSize is rewritten at rendering
		// version 6, and also when the package records no rendering version at all.
		const struct { const TCHAR* Name; int32 PackageVersion; TMap<FGuid, int32> CustomVersions; const TCHAR* Code; const TCHAR* Expected; } Cases[] = {
			{TEXT("M_At498"), 498, {{FRenderingObjectVersion::GUID, Latest}}, TEXT("return Frame.GameTime;"), TEXT("return View.GameTime;")},
			{TEXT("M_At505"), 505, {{FRenderingObjectVersion::GUID, Latest}}, TEXT("return Frame.GameTime;"), nullptr},
			{TEXT("M_Rendering6"), VER_UE4_AUTOMATIC_VERSION, {{FRenderingObjectVersion::GUID, 6}}, TEXT("return View.RenderTargetSize;"),
				TEXT("return View.BufferSizeAndInvSize.xy;")},
			{TEXT("M_NoRenderingVersion"), VER_UE4_AUTOMATIC_VERSION, {}, TEXT("return View.RenderTargetSize;"), TEXT("return View.BufferSizeAndInvSize.xy;")},
			{TEXT("M_Current"), VER_UE4_AUTOMATIC_VERSION, {{FRenderingObjectVersion::GUID, Latest}}, TEXT("return View.RenderTargetSize;"), nullptr},
		};
		for (const auto& Case : Cases)
		{
			UMaterial* Material = NewTestMaterial(Case.Name);
			UVantorAnamorphicPreprocess* Node = WireSqueezeMaterial(Material);
			Node->Code = Case.Code;
			{
				// The older versions apply to the save alone. The block ends before the load,
				// which therefore runs as the current engine reading an old file.
				UE::StandIn::FScopedSavePackageVersions OlderEngine(Case.PackageVersion, Case.CustomVersions);
				SaveAndForget(Material);
			}
			UMaterial* Loaded = LoadMaterial(FString(TEXT("/Game/Materials/")) + Case.Name, Case.Name);
			ASSERT_NE(Loaded, nullptr) << TCHAR_TO_UTF8(Case.Name);
			UVantorAnamorphicPreprocess* LoadedNode = OnlyExpressionOf<UVantorAnamorphicPreprocess>(Loaded);
			ASSERT_NE(LoadedNode, nullptr);
			EXPECT_EQ(LoadedNode->Code, Case.Expected ? Case.Expected : Case.Code) << TCHAR_TO_UTF8(Case.Name);
			// An upgrade keeps the old code in the node's description. M_At498 loads with "return
			// View.GameTime;" as its code and the banner followed by "return Frame.GameTime;" as
			// its description, while an unchanged node's description stays empty.
			const FString Banner = Case.Expected ? FString(TEXT("\n*** Original source before expression upgrade ***\n")) + Case.Code : FString();
			EXPECT_EQ(LoadedNode->Desc, Banner) << TCHAR_TO_UTF8(Case.Name);
		}
	}

	TEST(VantorMaterialPackages, UnusableDataFromDiskLoadsWithALogLineAndFailsTheCompile)
	{
		// From is text that the saver writes, and To is its damaged replacement. In M_FewerInputs
		// the replacement closes the input list after the first pin and moves the second to a
		// separate Ignored entry, so one input of two is loaded.
		const struct { const TCHAR* Name; std::string From; std::string To; const TCHAR* Logged; const TCHAR* Error; } Cases[] = {
			{TEXT("M_UnknownOutputType"), "OutputType=CMOT_Float2", "OutputType=9", TEXT("holds the unknown output type 9"),
				TEXT("Custom material VantorAnamorphicPreprocess has an unknown output type 9")},
			{TEXT("M_FewerInputs"), ",(InputName=\"SqueezeRatio\"", ")\nIgnored=(InputName=\"SqueezeRatio\"", TEXT("holds 1 inputs of the 2 pins"),
				TEXT("Custom material VantorAnamorphicPreprocess holds 1 of its 2 inputs")},
			{TEXT("M_IncludeOutside"), "IncludeFilePaths=()", "IncludeFilePaths=(\"/Engine/Private/Common.ush\")", TEXT("outside every virtual shader folder"),
				TEXT("Custom material VantorAnamorphicPreprocess includes /Engine/Private/Common.ush, which is outside every virtual shader folder")},
			{TEXT("M_DefineName"), "AdditionalDefines=()", "AdditionalDefines=((DefineName=\"A-B\",DefineValue=\"1\"))", TEXT("defines \"A-B\", which is not an identifier"),
				TEXT("Custom material VantorAnamorphicPreprocess has a define whose name is not an identifier: \"A-B\"")},
		};
		for (const auto& Case : Cases)
		{
			UMaterial* Material = NewTestMaterial(Case.Name);
			WireSqueezeMaterial(Material);
			const FString Filename = SaveAndForget(Material);
			std::string Text = ReadText(Filename);
			const size_t At = Text.find(Case.From);
			// Without this stop, a change in the saved format would leave nothing to replace, and
			// the case would no longer test damaged data.
			ASSERT_NE(At, std::string::npos) << Case.From << " in\n" << Text;
			Text.replace(At, Case.From.size(), Case.To);
			WriteText(Filename, Text);

			// The capture starts after the save and the edit, so the warning it finds comes from
			// the load.
			FLogCapture Log;
			UMaterial* Loaded = LoadMaterial(FString(TEXT("/Game/Materials/")) + Case.Name, Case.Name);
			ASSERT_NE(Loaded, nullptr) << TCHAR_TO_UTF8(Case.Name);
			if (Case.Logged)
			{
				EXPECT_TRUE(Log.Contains(TEXT("LogVantorMaterialExpression"), ELogVerbosity::Warning, Case.Logged)) << TCHAR_TO_UTF8(Case.Name);
			}
			FHLSLMaterialTranslator Translator;
			EXPECT_FALSE(Translator.Translate(Loaded)) << TCHAR_TO_UTF8(Case.Name);
			// The joined text must match exactly, so a second error would fail the case as well as
			// a wrong one.
			EXPECT_EQ(JoinedErrors(Translator), Case.Error) << TCHAR_TO_UTF8(Case.Name);
		}
	}
}
