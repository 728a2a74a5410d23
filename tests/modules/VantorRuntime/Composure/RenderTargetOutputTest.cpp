// The main composite's output pass converts each relayed frame with the plug-in's colour
// configuration. The configuration is made once per process, so each case runs in a process of
// its own and sets up the asset before the first frame.
#include "../Behaviour/EditorSession.h"
#include "CompositingElement.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "Composure/VantorRenderTargetCompositingOutput.h"
#include "Engine/TextureRenderTarget2D.h"
#include "OpenColorIOConfiguration.h"
#include "TestColorConfig.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "VantorFunctions.h"
#include "support/FreshProcess.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
	// The plug-in's thirteen names; the two outputs the tests pick scale one channel each.
	const std::vector<FTestColorSpace> ExactOutputs = {
		{"Utility - Linear - Rec.709", "Utility"},
		{"ACES - ACEScg", "ACES"},
		{"Utility - Linear - sRGB", "Utility"},
		{"Input - ARRI - V3 LogC (EI800) - Wide Gamut", "Input/ARRI"},
		{"Input - RED - REDLog3G10 - REDWideGamutRGB", "Input/RED"},
		{"Input - Panasonic - V-Log - V-Gamut", "Input/Panasonic"},
		{"Input - Panasonic - Curve - V-Log", "Input/Panasonic"},
		{"Utility - Linear - Rec.2020", "Utility"},
		{"Utility - Linear - P3-DCI", "Utility"},
		{"Output - Rec.709", "Output", 0.5f, 1.0f, 1.0f},
		{"Output - Rec.2020", "Output"},
		{"Output - P3-DCI", "Output", 1.0f, 0.5f, 1.0f},
		{"Output - sRGB", "Output"},
	};

	// Sets up a compositing element with one output pass and a two-pixel composite as its latest
	// result. A case changes the setting, the pass or the asset, runs frames through Frame, and
	// compares the pixels that arrive in the pass's own target.
	class RenderTargetOutput : public FEditorSession
	{
	protected:
		void SetUp() override
		{
			// First, because the editor world used below comes from the session.
			FEditorSession::SetUp();
			std::string Pattern = (std::filesystem::temp_directory_path() / "ColorConfig-XXXXXX").string();
			// mkdtemp writes the unique name over the X's, so it needs a writable buffer. Folder
			// takes a copy of the path and outlives Pattern.
			Folder = mkdtemp(Pattern.data());
			Element = Frame->GetEditorWorld()->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
			Output = NewObject<UVantorRenderTargetCompositingOutput>(Element, TEXT("RenderTargetOutputPass"));
			Output->RenderTarget = NewObject<UTextureRenderTarget2D>(Element);
			// As large as the composite, so each source pixel has one counterpart.
			Output->RenderTarget->ResizeTarget(2, 1);
			Element->Outputs.Add(Output);
			Composite = NewObject<UTextureRenderTarget2D>(Element);
			Composite->ResizeTarget(2, 1);
			// Distinct values in red, green and blue show which channel a conversion has touched.
			UE::StandIn::DrawRenderTarget(*Composite, {FColor(200, 100, 50, 255), FColor(20, 40, 60, 255)});
			// Stands in for a real render: the element hands this target to its output passes when
			// a frame runs.
			UE::StandIn::SetLatestRenderResult(*Element, Composite);
		}

		void TearDown() override
		{
			// The element goes while the session and its world still exist; the base class tears
			// those down last.
			Element->Destroy();
			std::error_code Ignored;
			// The error code overload keeps a failed removal from throwing out of the teardown.
			std::filesystem::remove_all(Folder, Ignored);
			FEditorSession::TearDown();
		}

		// The plug-in's asset naming the thirteen colour spaces of a test file.
		UOpenColorIOConfiguration* UseExactConfig()
		{
			WriteTestColorConfig(Folder / "exact.ocio", ExactOutputs);
			UOpenColorIOConfiguration* Asset =
				NewObject<UOpenColorIOConfiguration>(CreatePackage(TEXT("/Vantor/Composure/VN_OCIO")), TEXT("VN_OCIO"), RF_Public | RF_Standalone);
			// Set before the reload below, which reads this file.
			Asset->ConfigurationFile.FilePath = UTF8_TO_TCHAR((Folder / "exact.ocio").c_str());
			// Starts at 1 because the file's first colour space is inserted further down, at
			// position 6.
			for (size_t Index = 1; Index < ExactOutputs.size(); ++Index)
			{
				Asset->DesiredColorSpaces.Add(FOpenColorIOColorSpace(UTF8_TO_TCHAR(ExactOutputs[Index].Name.c_str()), INDEX_NONE, TEXT("")));
			}
			// Makes the asset's order differ from the file's: linear Rec.709 is 6 in the list and
			// 0 in the file, which moves linear Rec.2020 to 7 and "Output - Rec.709" to 9.
			Asset->DesiredColorSpaces.Insert(FOpenColorIOColorSpace(TEXT("Utility - Linear - Rec.709"), INDEX_NONE, TEXT("")), 6);
			// Looks the names up in the file and fills in the index and family that were left open
			// above.
			Asset->ReloadExistingColorspaces(false);
			return Asset;
		}

		static void SetOutputColorSpace(const TCHAR* Name)
		{
			FColorProfileSettings Settings;
			Settings.ColorSpaceName = Name;
			UVantorFunctions::SetOutputColorSpace(Settings);
		}

		// Reads through Output->RenderTarget, so a case that clears that pointer has to restore it
		// before calling this.
		TArray<FColor> Relayed()
		{
			TArray<FColor> Pixels;
			Output->RenderTarget->GameThread_GetRenderTargetResource()->ReadPixels(Pixels);
			return Pixels;
		}

		// Null when the pass has no converter or one of another class, which the first case rules
		// out for a new pass.
		UCompositingOpenColorIOPass* Converter() const { return Cast<UCompositingOpenColorIOPass>(Output->ColorConverter); }

		std::filesystem::path Folder;
		ACompositingElement* Element = nullptr;
		UVantorRenderTargetCompositingOutput* Output = nullptr;
		UTextureRenderTarget2D* Composite = nullptr;
	};

	TEST_F(RenderTargetOutput, ANewPassHasAnOpenColorIOConverterAndTheClassDefaultNone)
	{
		if (TessalyTest::RanInFreshProcess()) return;
		ASSERT_NE(Converter(), nullptr);
		// The converter belongs to its pass, so two passes never share one set of conversion
		// settings.
		EXPECT_EQ(Converter()->GetOuter(), Output);
		EXPECT_EQ(GetDefault<UVantorRenderTargetCompositingOutput>()->ColorConverter, nullptr);
		// RF_Transactional has to reach the converter so that edits to it can be undone with the
		// pass. RF_Standalone must not, as it would keep the converter alive after its owner is
		// gone.
		UVantorRenderTargetCompositingOutput* Transactional = NewObject<UVantorRenderTargetCompositingOutput>(Element, NAME_None, RF_Transactional | RF_Standalone);
		EXPECT_TRUE(Transactional->ColorConverter->HasAnyFlags(RF_Transactional));
		EXPECT_FALSE(Transactional->ColorConverter->HasAnyFlags(RF_Standalone));

		const FProperty* Property = UVantorRenderTargetCompositingOutput::StaticClass()->FindPropertyByName(TEXT("ColorConverter"));
		ASSERT_NE(Property, nullptr);
		// Marks the converter as an object owned through this property, so a copied pass gets its
		// own and doesn't point at the original's.
		EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_InstancedReference));
		EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_Edit));
		EXPECT_FALSE(Property->HasAnyPropertyFlags(CPF_BlueprintVisible));
		const std::pair<const TCHAR*, const TCHAR*> Meta[] = {{TEXT("Category"), TEXT("Compositing Pass")}, {TEXT("DisplayName"), TEXT("Color Conversion")},
			{TEXT("DisplayAfter"), TEXT("PassName")}, {TEXT("EditCondition"), TEXT("bEnabled")}, {TEXT("EditInline"), TEXT("true")}};
		for (const auto& [Key, Value] : Meta) EXPECT_EQ(Property->GetMetaData(Key), FString(Value)) << TCHAR_TO_UTF8(Key);
		// This key carries no value, so its presence is all that is checked.
		EXPECT_TRUE(Property->HasMetaData(TEXT("ShowOnlyInnerProperties")));
	}

	TEST_F(RenderTargetOutput, EachRelayedFrameReachesTheTargetInTheProjectsOutputColourSpace)
	{
		if (TessalyTest::RanInFreshProcess()) return;
		UOpenColorIOConfiguration* Asset = UseExactConfig();
		// List and file agree at 9, as the entry left out of the loop and the one inserted at 6
		// cancel out from there on.
		EXPECT_EQ(Asset->DesiredColorSpaces[9].ColorSpaceIndex, 9);
		EXPECT_EQ(Asset->DesiredColorSpaces[9].FamilyName, FString(TEXT("Output")));
		// Position 6 but index 0: the index follows the file, not the list.
		EXPECT_EQ(Asset->DesiredColorSpaces[6].ColorSpaceIndex, 0);
		SetOutputColorSpace(TEXT("Rec.709"));

		// The test spaces are matrices, so linear: the 8-bit values carry sRGB's transfer, and the
		// halved linear red of 200 and 20 is stored as 146 and 11.
		Frame->Run(1.0f / 60.0f);
		EXPECT_EQ(Relayed(), (TArray<FColor>{FColor(146, 100, 50, 255), FColor(11, 40, 60, 255)}));
		EXPECT_EQ(Converter()->ColorConversionSettings.ConfigurationSource, Asset);
		EXPECT_EQ(Converter()->ColorConversionSettings.SourceColorSpace.ColorSpaceName, FString(TEXT("Utility - Linear - Rec.709")));
		EXPECT_EQ(Converter()->ColorConversionSettings.DestinationColorSpace.ColorSpaceName, FString(TEXT("Output - Rec.709")));

		SetOutputColorSpace(TEXT("P3-DCI"));
		Frame->Run(1.0f / 60.0f);
		// Now green is halved in linear light: 100 is about 0.127, half of that is 0.064, which is
		// stored as 71, and 40 becomes 26 in the same way. Red is back at 200 and 20, so each
		// frame converts the composite afresh and not the previous result.
		EXPECT_EQ(Relayed(), (TArray<FColor>{FColor(200, 71, 50, 255), FColor(20, 26, 60, 255)}));
		EXPECT_EQ(Converter()->ColorConversionSettings.DestinationColorSpace.ColorSpaceName, FString(TEXT("Output - P3-DCI")));
	}

	TEST_F(RenderTargetOutput, ADisabledConverterLetsTheFrameThroughButIsStillRefreshed)
	{
		if (TessalyTest::RanInFreshProcess()) return;
		UseExactConfig();
		SetOutputColorSpace(TEXT("P3-DCI"));
		Converter()->bEnabled = false;
		// A value that can't come from the project setting, so its disappearance proves that the
		// frame refilled the settings.
		Converter()->ColorConversionSettings.DestinationColorSpace.ColorSpaceName = TEXT("Edited");

		Frame->Run(1.0f / 60.0f);

		EXPECT_EQ(Relayed(), (TArray<FColor>{FColor(200, 100, 50, 255), FColor(20, 40, 60, 255)}));
		// The refresh doesn't depend on bEnabled, so a converter switched on later already has the
		// current destination.
		EXPECT_EQ(Converter()->ColorConversionSettings.DestinationColorSpace.ColorSpaceName, FString(TEXT("Output - P3-DCI")));
	}

	TEST_F(RenderTargetOutput, NothingIsWrittenWithoutAFrameOrATargetOrWhenThePassIsDisabled)
	{
		if (TessalyTest::RanInFreshProcess()) return;
		UseExactConfig();
		UE::StandIn::SetLatestRenderResult(*Element, nullptr);
		Frame->Run(1.0f / 60.0f);
		// The target still holds its initial zeros; alpha 0 tells it from a written frame, whose
		// alpha would be 255.
		EXPECT_EQ(Relayed(), (TArray<FColor>{FColor(0, 0, 0, 0), FColor(0, 0, 0, 0)}));

		// The frame is given back first, so the disabled pass is the one thing that can stop the
		// write.
		UE::StandIn::SetLatestRenderResult(*Element, Composite);
		Output->bEnabled = false;
		Frame->Run(1.0f / 60.0f);
		EXPECT_EQ(Relayed(), (TArray<FColor>{FColor(0, 0, 0, 0), FColor(0, 0, 0, 0)}));

		Output->bEnabled = true;
		UTextureRenderTarget2D* Target = Output->RenderTarget;
		// The frame has to run through without a target to write to. The pointer is kept in Target
		// and put back, because Relayed reads through it.
		Output->RenderTarget = nullptr;
		Frame->Run(1.0f / 60.0f);
		Output->RenderTarget = Target;
		EXPECT_EQ(Relayed(), (TArray<FColor>{FColor(0, 0, 0, 0), FColor(0, 0, 0, 0)}));
	}

	// The conversion is refilled on every frame: a project output colour space that names nothing
	// is said once, and again only after the setting has changed.
	TEST_F(RenderTargetOutput, AnOutputColourSpaceThatNamesNothingIsSaidOncePerChange)
	{
		if (TessalyTest::RanInFreshProcess()) return;
		UseExactConfig();
		// Matches the start of the message up to the full stop after the name and leaves out the
		// fallback it goes on to mention.
		auto Warnings = [this](const TCHAR* Name) {
			int32 Count = 0;
			const FString Text = FString::Printf(TEXT("Couldn't find any color space with partial name %s."), Name);
			for (const FLogCapture::FLine& Line : Log.Lines())
			{
				if (Line.Category == FName(TEXT("VantorLog")) && Line.Verbosity == ELogVerbosity::Warning && Line.Text.Contains(Text)) ++Count;
			}
			return Count;
		};
		// Five frames refill the conversion five times, so a warning repeated per frame would be
		// counted as 5 and not 1.
		auto RunFrames = [this] {
			for (int32 Index = 0; Index < 5; ++Index) Frame->Run(1.0f / 60.0f);
		};

		SetOutputColorSpace(TEXT("XYZ"));
		RunFrames();
		EXPECT_EQ(Warnings(TEXT("XYZ")), 1);
		// An unknown name still leaves a usable conversion, to the first output.
		EXPECT_EQ(Converter()->ColorConversionSettings.DestinationColorSpace.ColorSpaceName, FString(TEXT("Output - Rec.709")));

		SetOutputColorSpace(TEXT("Lab"));
		RunFrames();
		EXPECT_EQ(Warnings(TEXT("Lab")), 1);
		// The change to "Lab" brings its own warning and doesn't repeat the one for "XYZ".
		EXPECT_EQ(Warnings(TEXT("XYZ")), 1);

		// A valid name in between counts as a change too, so the return to "XYZ" is warned about
		// again and its count rises from 1 to 2. What is remembered is the last setting, not all
		// the names ever reported.
		SetOutputColorSpace(TEXT("P3-DCI"));
		RunFrames();
		SetOutputColorSpace(TEXT("XYZ"));
		RunFrames();
		EXPECT_EQ(Warnings(TEXT("XYZ")), 2);
		EXPECT_EQ(Warnings(TEXT("Lab")), 1);
	}

	// Without a usable configuration file the frames pass unconverted, said once.
	TEST_F(RenderTargetOutput, AnUnusableConfigurationLetsFramesThroughWithOneWarning)
	{
		if (TessalyTest::RanInFreshProcess()) return;
		UOpenColorIOConfiguration* Asset = UseExactConfig();
		// The list is never closed, so the file can't be parsed. The temporary stream is closed at
		// the end of the statement, and the text is on disk before the reload reads it.
		std::ofstream(Folder / "exact.ocio") << "ocio_profile_version: 2\ncolorspaces: [";
		Asset->ReloadExistingColorspaces(false);
		SetOutputColorSpace(TEXT("Rec.709"));

		Frame->Run(1.0f / 60.0f);
		// A second frame, to show that the warning isn't repeated.
		Frame->Run(1.0f / 60.0f);

		// Equal to the composite: Rec.709 would have turned the reds into 146 and 11.
		EXPECT_EQ(Relayed(), (TArray<FColor>{FColor(200, 100, 50, 255), FColor(20, 40, 60, 255)}));
		int32 Warnings = 0;
		for (const FLogCapture::FLine& Line : Log.Lines())
		{
			if (Line.Category == FName(TEXT("LogOpenColorIO")) && Line.Text.Contains(TEXT("frames pass unconverted"))) ++Warnings;
		}
		EXPECT_EQ(Warnings, 1);
	}
}
