#include "EditorFrame.h"
#include "LogCapture.h"
#include "OpenColorIOConfiguration.h"
#include "TestColorConfig.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
	class OpenColorIOConfiguration : public testing::Test
	{
	protected:
		OpenColorIOConfiguration()
		{
			std::string Pattern = (std::filesystem::temp_directory_path() / "OpenColorIO-XXXXXX").string();
			Folder = mkdtemp(Pattern.data());
			Asset->ConfigurationFile.FilePath = UTF8_TO_TCHAR((Folder / "test.ocio").c_str());
		}

		~OpenColorIOConfiguration() override
		{
			std::error_code Ignored;
			std::filesystem::remove_all(Folder, Ignored);
		}

		int32 WarningCount() const
		{
			int32 Count = 0;
			for (const FLogCapture::FLine& Line : Log.Lines())
			{
				if (Line.Verbosity == ELogVerbosity::Warning) ++Count;
			}
			return Count;
		}

		FEditorFrame Frame;
		FLogCapture Log;
		std::filesystem::path Folder;
		UOpenColorIOConfiguration* Asset = NewObject<UOpenColorIOConfiguration>(GetTransientPackage());
	};

	const std::vector<FTestColorSpace> TwoFamilies = {
		{"Linear", "Utility"},
		{"Camera Log", "Input/Camera", 2.0f, 1.0f, 1.0f},
		{"Display", "Output", 0.5f, 1.0f, 1.0f},
	};

	TEST_F(OpenColorIOConfiguration, AReloadGivesEachDesiredColourSpaceTheFilesIndexAndFamily)
	{
		WriteTestColorConfig(Folder / "test.ocio", TwoFamilies);
		Asset->DesiredColorSpaces = {FOpenColorIOColorSpace(TEXT("display"), 40, TEXT("Old")), FOpenColorIOColorSpace(TEXT("Camera Log"), 7, TEXT("")),
			FOpenColorIOColorSpace(TEXT("Missing"), 3, TEXT("Utility"))};

		Asset->ReloadExistingColorspaces(false);

		ASSERT_TRUE(Asset->IsLoaded());
		ASSERT_EQ(Asset->DesiredColorSpaces.Num(), 3);
		EXPECT_EQ(Asset->DesiredColorSpaces[0].ColorSpaceIndex, 2);
		EXPECT_EQ(Asset->DesiredColorSpaces[0].FamilyName, FString(TEXT("Output")));
		EXPECT_EQ(Asset->DesiredColorSpaces[0].ColorSpaceName, FString(TEXT("display")));
		EXPECT_EQ(Asset->DesiredColorSpaces[1].ColorSpaceIndex, 1);
		EXPECT_EQ(Asset->DesiredColorSpaces[1].FamilyName, FString(TEXT("Input/Camera")));
		EXPECT_EQ(Asset->DesiredColorSpaces[2].ColorSpaceName, FString(TEXT("Missing")));
		EXPECT_EQ(Asset->DesiredColorSpaces[2].ColorSpaceIndex, INDEX_NONE);
		EXPECT_EQ(WarningCount(), 1);
		EXPECT_TRUE(Log.Contains(TEXT("LogOpenColorIO"), ELogVerbosity::Warning, TEXT("has no color space Missing")));
	}

	// A file that cannot be used: one warning naming it with the library's reason; the colour
	// spaces keep what they had and conversions let pixels through.
	struct FUnusableFile
	{
		const char* Case;
		std::string Text;
		const TCHAR* Reason;
	};

	TEST_F(OpenColorIOConfiguration, AnUnusableFileIsSaidOnceAndChangesNothing)
	{
		const FUnusableFile Cases[] = {
			{"missing", "", TEXT("could not read")},
			{"not yaml", "ocio_profile_version: 2\ncolorspaces: [ {", TEXT("yaml")},
			{"fails validation",
				"ocio_profile_version: 2\nroles: {default: Linear}\nfile_rules: [!<Rule> {name: Default, colorspace: default}]\n"
				"displays: {Screen: [!<View> {name: Standard, colorspace: Nowhere}]}\ncolorspaces: [!<ColorSpace> {name: Linear}]\n",
				TEXT("Nowhere")},
			{"binary", std::string("\x00\xff\x01ocio", 7), TEXT("yaml-cpp")},
		};
		for (const FUnusableFile& Case : Cases)
		{
			SCOPED_TRACE(Case.Case);
			std::filesystem::remove(Folder / "test.ocio");
			if (std::string(Case.Case) != "missing") std::ofstream(Folder / "test.ocio", std::ios::binary) << Case.Text;
			Asset->DesiredColorSpaces = {FOpenColorIOColorSpace(TEXT("Display"), 9, TEXT("Output"))};
			const int32 Before = WarningCount();

			Asset->ReloadExistingColorspaces(false);

			EXPECT_FALSE(Asset->IsLoaded());
			EXPECT_EQ(WarningCount(), Before + 1);
			EXPECT_TRUE(Log.Contains(TEXT("LogOpenColorIO"), ELogVerbosity::Warning, FString(TEXT("Could not load the OpenColorIO configuration ")) + Asset->ConfigurationFile.FilePath));
			EXPECT_TRUE(Log.Contains(TEXT("LogOpenColorIO"), ELogVerbosity::Warning, Case.Reason));
			EXPECT_EQ(Asset->DesiredColorSpaces[0], FOpenColorIOColorSpace(TEXT("Display"), 9, TEXT("Output")));
			EXPECT_EQ(Asset->DesiredColorSpaces[0].ColorSpaceIndex, 9);

			FOpenColorIOColorConversionSettings Settings;
			Settings.ConfigurationSource = Asset;
			Settings.SourceColorSpace.ColorSpaceName = TEXT("Linear");
			Settings.DestinationColorSpace.ColorSpaceName = TEXT("Display");
			TArray<FColor> Pixels = {FColor(200, 100, 50, 255)};
			EXPECT_FALSE(UE::StandIn::ApplyColorConversion(Settings, Pixels));
			EXPECT_FALSE(UE::StandIn::ApplyColorConversion(Settings, Pixels));
			EXPECT_EQ(Pixels[0], FColor(200, 100, 50, 255));
			EXPECT_EQ(WarningCount(), Before + 2);
		}
	}

	TEST_F(OpenColorIOConfiguration, TheCPUProcessorConvertsBetweenTwoColourSpacesOfTheFile)
	{
		WriteTestColorConfig(Folder / "test.ocio", TwoFamilies);
		Asset->ReloadExistingColorspaces(false);
		FOpenColorIOColorConversionSettings Settings;
		Settings.ConfigurationSource = Asset;
		Settings.SourceColorSpace.ColorSpaceName = TEXT("Linear");
		Settings.DestinationColorSpace.ColorSpaceName = TEXT("Display");
		TArray<FColor> Pixels = {FColor(200, 100, 50, 255), FColor(10, 20, 30, 40)};

		// Every space here is a matrix away from the reference, so linear: its 8-bit values carry
		// sRGB's transfer. Half the linear red of 200 (0.578) is 0.289, stored as 146; in the
		// transfer's linear toe, red 10 halves exactly. Alpha is its value on both sides.
		ASSERT_TRUE(UE::StandIn::ApplyColorConversion(Settings, Pixels));
		EXPECT_EQ(Pixels[0], FColor(146, 100, 50, 255));
		EXPECT_EQ(Pixels[1], FColor(5, 20, 30, 40));

		Settings.SourceColorSpace.ColorSpaceName = TEXT("Display");
		Settings.DestinationColorSpace.ColorSpaceName = TEXT("Camera Log");
		ASSERT_TRUE(UE::StandIn::ApplyColorConversion(Settings, Pixels));
		EXPECT_EQ(Pixels[0], FColor(255, 100, 50, 255));
		EXPECT_EQ(Pixels[1], FColor(18, 20, 30, 40));

		Settings.DestinationColorSpace.ColorSpaceName = TEXT("Nowhere");
		EXPECT_FALSE(UE::StandIn::ApplyColorConversion(Settings, Pixels));
		EXPECT_EQ(Pixels[1], FColor(18, 20, 30, 40));
		EXPECT_TRUE(Log.Contains(TEXT("LogOpenColorIO"), ELogVerbosity::Warning, TEXT("Cannot convert from Display to Nowhere")));
	}

	// A conversion is made once per loaded file: a reload of a changed file converts by the new one.
	TEST_F(OpenColorIOConfiguration, AReloadConvertsWithTheFilesNewColourSpaces)
	{
		WriteTestColorConfig(Folder / "test.ocio", TwoFamilies);
		Asset->ReloadExistingColorspaces(false);
		FOpenColorIOColorConversionSettings Settings;
		Settings.ConfigurationSource = Asset;
		Settings.SourceColorSpace.ColorSpaceName = TEXT("Display");
		Settings.DestinationColorSpace.ColorSpaceName = TEXT("Camera Log");
		// Red half the reference's in Display, twice in Camera Log: four times the linear red of 10.
		TArray<FColor> Pixels = {FColor(10, 20, 30, 40)};
		ASSERT_TRUE(UE::StandIn::ApplyColorConversion(Settings, Pixels));
		EXPECT_EQ(Pixels[0], FColor(29, 20, 30, 40));

		// Camera Log's red now the reference's: twice.
		WriteTestColorConfig(Folder / "test.ocio", {{"Linear", "Utility"}, {"Camera Log", "Input/Camera"}, {"Display", "Output", 0.5f, 1.0f, 1.0f}});
		Asset->ReloadExistingColorspaces(false);
		Pixels = {FColor(10, 20, 30, 40)};
		ASSERT_TRUE(UE::StandIn::ApplyColorConversion(Settings, Pixels));
		EXPECT_EQ(Pixels[0], FColor(18, 20, 30, 40));
	}

	// Every byte of every channel, through a conversion to the space itself and through one that
	// halves red: each lands on the byte whose sRGB-encoded value is nearest, as worked out in
	// doubles (values within a hair of a rounding bound are left out).
	TEST_F(OpenColorIOConfiguration, EveryByteConvertsToTheNearestByteOfTheDestination)
	{
		WriteTestColorConfig(Folder / "test.ocio", TwoFamilies);
		Asset->ReloadExistingColorspaces(false);
		FOpenColorIOColorConversionSettings Settings;
		Settings.ConfigurationSource = Asset;
		Settings.SourceColorSpace.ColorSpaceName = TEXT("Linear");
		const auto ToLinear = [](double Byte) { const double V = Byte / 255.0; return V <= 0.04045 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4); };
		const auto ToEncoded = [](double Linear) { return Linear <= 0.0031308 ? Linear * 12.92 : 1.055 * std::pow(Linear, 1.0 / 2.4) - 0.055; };
		for (const char* Destination : {"Linear", "Display"})
		{
			Settings.DestinationColorSpace.ColorSpaceName = UTF8_TO_TCHAR(Destination);
			const double RedScale = std::string(Destination) == "Display" ? 0.5 : 1.0;
			TArray<FColor> Pixels;
			for (int32 Byte = 0; Byte < 256; ++Byte) Pixels.Add(FColor(Byte, Byte, 255 - Byte, Byte));
			const TArray<FColor> Before = Pixels;
			ASSERT_TRUE(UE::StandIn::ApplyColorConversion(Settings, Pixels));
			for (int32 Index = 0; Index < 256; ++Index)
			{
				const double Red = ToEncoded(ToLinear(Before[Index].R) * RedScale) * 255.0;
				if (std::abs(Red - std::floor(Red) - 0.5) > 1e-4)
				{
					EXPECT_EQ(Pixels[Index].R, int32(std::lround(Red))) << "red " << int32(Before[Index].R) << " to " << Destination;
				}
				EXPECT_EQ(Pixels[Index].G, Before[Index].G) << Destination;
				EXPECT_EQ(Pixels[Index].B, Before[Index].B) << Destination;
				EXPECT_EQ(Pixels[Index].A, Before[Index].A) << Destination;
			}
		}
	}
}
