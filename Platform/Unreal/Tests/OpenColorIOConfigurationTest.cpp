/*
 * Drives an OpenColorIO configuration asset with small configuration files written to a temporary
 * folder. The tests write a file, reload the asset, and then either look at its desired colour
 * spaces or convert 8-bit pixels in place through ApplyColorConversion. The reload has to come
 * after the write and before the conversion. Failures are observed through the captured log, and
 * two tests compare the converted bytes with results worked out separately in doubles.
 */
#include "EditorFrame.h"
#include "LogCapture.h"
#include "OpenColorIOConfiguration.h"
#include "TestColorConfig.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
	// The sRGB transfer the test configurations' 8-bit values carry, worked out in doubles.
	double SRGBByteToLinear(double Byte)
	{
		// Byte 10 is 0.0392 and still falls in the linear part below 0.04045; byte 11 is 0.0431
		// and takes the power curve.
		const double Value = Byte / 255.0;
		return Value <= 0.04045 ? Value / 12.92 : std::pow((Value + 0.055) / 1.055, 2.4);
	}

	// The inverse of the function above, except that it returns a value from 0 to 1 for such
	// input; callers multiply by 255 to get back to bytes.
	double LinearToSRGB(double Linear)
	{
		return Linear <= 0.0031308 ? Linear * 12.92 : 1.055 * std::pow(Linear, 1.0 / 2.4) - 0.055;
	}

	// Gives each test its own folder, log and asset, so files and warning counts do not carry over
	// from one test to another.
	class OpenColorIOConfiguration : public testing::Test
	{
	protected:
		OpenColorIOConfiguration()
		{
			std::string Pattern = (std::filesystem::temp_directory_path() / "OpenColorIO-XXXXXX").string();
			// mkdtemp writes the unique name into the buffer it is given, which is why Pattern is
			// a modifiable string and not a literal.
			Folder = mkdtemp(Pattern.data());
			Asset->ConfigurationFile.FilePath = UTF8_TO_TCHAR((Folder / "test.ocio").c_str());
		}

		~OpenColorIOConfiguration() override
		{
			// With an error code remove_all reports failure instead of throwing; an exception
			// leaving a destructor would end the program.
			std::error_code Ignored;
			std::filesystem::remove_all(Folder, Ignored);
		}

		// Counts warnings of any category since the fixture was made, so a test that loops has to
		// compare against an earlier count.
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
		// Created by its initialiser, so it already exists when the constructor's body sets the
		// file path.
		UOpenColorIOConfiguration* Asset = NewObject<UOpenColorIOConfiguration>(GetTransientPackage());
	};

	// The position in this list is the index a reload should find: Linear 0, Camera Log 1, Display
	// 2. The three numbers scale red, green and blue against the reference, and only red differs
	// between these spaces.
	const std::vector<FTestColorSpace> TwoFamilies = {
		{"Linear", "Utility"},
		{"Camera Log", "Input/Camera", 2.0f, 1.0f, 1.0f},
		{"Display", "Output", 0.5f, 1.0f, 1.0f},
	};

	TEST_F(OpenColorIOConfiguration, AReloadGivesEachDesiredColourSpaceTheFilesIndexAndFamily)
	{
		WriteTestColorConfig(Folder / "test.ocio", TwoFamilies);
		// The indices 40, 7 and 3 are deliberately stale, and so are some families. The lower-case
		// display must still find Display.
		Asset->DesiredColorSpaces = {FOpenColorIOColorSpace(TEXT("display"), 40, TEXT("Old")), FOpenColorIOColorSpace(TEXT("Camera Log"), 7, TEXT("")),
			FOpenColorIOColorSpace(TEXT("Missing"), 3, TEXT("Utility"))};

		Asset->ReloadExistingColorspaces(false);

		ASSERT_TRUE(Asset->IsLoaded());
		ASSERT_EQ(Asset->DesiredColorSpaces.Num(), 3);
		EXPECT_EQ(Asset->DesiredColorSpaces[0].ColorSpaceIndex, 2);
		EXPECT_EQ(Asset->DesiredColorSpaces[0].FamilyName, FString(TEXT("Output")));
		// The match ignores case, but the asset keeps its own spelling.
		EXPECT_EQ(Asset->DesiredColorSpaces[0].ColorSpaceName, FString(TEXT("display")));
		EXPECT_EQ(Asset->DesiredColorSpaces[1].ColorSpaceIndex, 1);
		EXPECT_EQ(Asset->DesiredColorSpaces[1].FamilyName, FString(TEXT("Input/Camera")));
		EXPECT_EQ(Asset->DesiredColorSpaces[2].ColorSpaceName, FString(TEXT("Missing")));
		// A space the file lacks keeps its entry and name and loses only its index, with a single
		// warning for it.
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

	// Each row goes through the same steps: put the file in place, reload, check that the asset is
	// unloaded with its entries intact, then try to convert. The reason is a piece of text
	// expected in a warning.
	TEST_F(OpenColorIOConfiguration, AnUnusableFileIsSaidOnceAndChangesNothing)
	{
		// The binary text begins with a null byte, so its length of 7 is given explicitly; as a
		// plain C string it would be empty.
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
			// Clears the previous row's file, and for the missing row leaves nothing to read.
			std::filesystem::remove(Folder / "test.ocio");
			if (std::string(Case.Case) != "missing") std::ofstream(Folder / "test.ocio", std::ios::binary) << Case.Text;
			Asset->DesiredColorSpaces = {FOpenColorIOColorSpace(TEXT("Display"), 9, TEXT("Output"))};
			// The log keeps growing across the rows, so each one counts from here.
			const int32 Before = WarningCount();

			Asset->ReloadExistingColorspaces(false);

			EXPECT_FALSE(Asset->IsLoaded());
			EXPECT_EQ(WarningCount(), Before + 1);
			EXPECT_TRUE(Log.Contains(TEXT("LogOpenColorIO"), ELogVerbosity::Warning, FString(TEXT("Could not load the OpenColorIO configuration ")) + Asset->ConfigurationFile.FilePath));
			EXPECT_TRUE(Log.Contains(TEXT("LogOpenColorIO"), ELogVerbosity::Warning, Case.Reason));
			EXPECT_EQ(Asset->DesiredColorSpaces[0], FOpenColorIOColorSpace(TEXT("Display"), 9, TEXT("Output")));
			// The index is compared separately, so the check does not depend on whether equality
			// covers it.
			EXPECT_EQ(Asset->DesiredColorSpaces[0].ColorSpaceIndex, 9);

			FOpenColorIOColorConversionSettings Settings;
			Settings.ConfigurationSource = Asset;
			Settings.SourceColorSpace.ColorSpaceName = TEXT("Linear");
			Settings.DestinationColorSpace.ColorSpaceName = TEXT("Display");
			TArray<FColor> Pixels = {FColor(200, 100, 50, 255)};
			// Called twice on purpose: the reload gave one warning and the two failed conversions
			// together may add only one more, which makes Before + 2.
			EXPECT_FALSE(UE::StandIn::ApplyColorConversion(Settings, Pixels));
			EXPECT_FALSE(UE::StandIn::ApplyColorConversion(Settings, Pixels));
			EXPECT_EQ(Pixels[0], FColor(200, 100, 50, 255));
			EXPECT_EQ(WarningCount(), Before + 2);
		}
	}

	// Converts the same pixels twice in a row, so the second step starts from the bytes the first
	// one stored.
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
		// Display to Camera Log multiplies linear red by 2 / 0.5 = 4. Red 146 is about 0.289, so
		// it would reach 1.16 and is clamped to 255, while 5 goes to 18.
		EXPECT_EQ(Pixels[0], FColor(255, 100, 50, 255));
		EXPECT_EQ(Pixels[1], FColor(18, 20, 30, 40));

		Settings.DestinationColorSpace.ColorSpaceName = TEXT("Nowhere");
		EXPECT_FALSE(UE::StandIn::ApplyColorConversion(Settings, Pixels));
		// A conversion that fails for an unknown space leaves the pixels as they were.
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
		// Four times the linear value of 10 is about 0.0121, which encodes to 28.8 and rounds to
		// 29.
		EXPECT_EQ(Pixels[0], FColor(29, 20, 30, 40));

		// Camera Log's red now the reference's: twice.
		WriteTestColorConfig(Folder / "test.ocio", {{"Linear", "Utility"}, {"Camera Log", "Input/Camera"}, {"Display", "Output", 0.5f, 1.0f, 1.0f}});
		Asset->ReloadExistingColorspaces(false);
		Pixels = {FColor(10, 20, 30, 40)};
		ASSERT_TRUE(UE::StandIn::ApplyColorConversion(Settings, Pixels));
		// Display still halves red and Camera Log no longer doubles it, so the factor is 1 / 0.5 =
		// 2 and 10 becomes 18. Getting 29 again would mean the earlier conversion was reused.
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
		for (const char* Destination : {"Linear", "Display"})
		{
			Settings.DestinationColorSpace.ColorSpaceName = UTF8_TO_TCHAR(Destination);
			const double RedScale = std::string(Destination) == "Display" ? 0.5 : 1.0;
			TArray<FColor> Pixels;
			// The 256 pixels take each channel through all its byte values, with blue running
			// opposite to the others.
			for (int32 Byte = 0; Byte < 256; ++Byte) Pixels.Add(FColor(Byte, Byte, 255 - Byte, Byte));
			const TArray<FColor> Before = Pixels;
			ASSERT_TRUE(UE::StandIn::ApplyColorConversion(Settings, Pixels));
			for (int32 Index = 0; Index < 256; ++Index)
			{
				// Decode, scale and encode again. The scale is never above 1, so no clamp is
				// needed here.
				const double Red = LinearToSRGB(SRGBByteToLinear(Before[Index].R) * RedScale) * 255.0;
				// Skips a value whose fraction is within 0.0001 of one half, where the tiniest
				// difference in arithmetic decides which way it rounds.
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

	// The same through conversions that scale each channel by its own factor and that mix the
	// channels, on pixels whose channels differ: each channel lands on the byte nearest the
	// doubles' result, and alpha stays.
	TEST_F(OpenColorIOConfiguration, EveryPixelConvertsToTheNearestByteWhetherOrNotItsChannelsMix)
	{
		struct FCase
		{
			const char* Name;
			// Three rows of three, one row per output channel, taking linear values to this space.
			double Matrix[9];
		};
		const FCase Cases[] = {
			{"Scaled", {0.5, 0.0, 0.0, 0.0, 0.9, 0.0, 0.0, 0.0, 1.7}},
			{"Mixed", {0.6, 0.3, 0.1, 0.2, 0.7, 0.1, 0.05, 0.15, 0.8}},
		};
		std::vector<FTestColorSpace> Spaces = {{"Linear", "Utility"}};
		// The scales stay at 1 and the matrix comes as a list of nine floats.
		for (const FCase& Case : Cases) Spaces.push_back({Case.Name, "Output", 1.0f, 1.0f, 1.0f, std::vector<float>(Case.Matrix, Case.Matrix + 9)});
		WriteTestColorConfig(Folder / "test.ocio", Spaces);
		Asset->ReloadExistingColorspaces(false);
		FOpenColorIOColorConversionSettings Settings;
		Settings.ConfigurationSource = Asset;
		Settings.SourceColorSpace.ColorSpaceName = TEXT("Linear");
		TArray<FColor> Before;
		for (int32 Shift = 0; Shift < 4; ++Shift)
		{
			// Multiplying by 37, which is odd, visits each green value once per round of 256, and
			// the shifts vary how the channels pair up. Byte 1 with shift 1 gives green 37 + 85 =
			// 122 and blue (254 + 64) % 256 = 62. In all there are 1024 pixels.
			for (int32 Byte = 0; Byte < 256; ++Byte) Before.Add(FColor(Byte, (Byte * 37 + Shift * 85) % 256, (255 - Byte + Shift * 64) % 256, Byte));
		}
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Settings.DestinationColorSpace.ColorSpaceName = UTF8_TO_TCHAR(Case.Name);
			// A fresh copy for each matrix, since the conversion overwrites its input and Before
			// is needed for the comparison.
			TArray<FColor> Pixels = Before;
			ASSERT_TRUE(UE::StandIn::ApplyColorConversion(Settings, Pixels));
			for (int32 Index = 0; Index < Pixels.Num(); ++Index)
			{
				const double In[3] = {SRGBByteToLinear(Before[Index].R), SRGBByteToLinear(Before[Index].G), SRGBByteToLinear(Before[Index].B)};
				const uint8 Out[3] = {Pixels[Index].R, Pixels[Index].G, Pixels[Index].B};
				for (int32 Channel = 0; Channel < 3; ++Channel)
				{
					// Channel 1 starts at element 3, the second row.
					const double* Row = Case.Matrix + Channel * 3;
					// The clamp comes before encoding, as a byte can hold no more than 1. A linear
					// blue of 0.6 times 1.7 is 1.02, so 255 is expected.
					const double Expected = LinearToSRGB(std::clamp(Row[0] * In[0] + Row[1] * In[1] + Row[2] * In[2], 0.0, 1.0)) * 255.0;
					// The margin around one half is 0.001 here, ten times that of the previous
					// test.
					if (std::abs(Expected - std::floor(Expected) - 0.5) < 1e-3) continue;
					EXPECT_EQ(Out[Channel], int32(std::lround(Expected))) << "channel " << Channel << " of pixel " << Index;
				}
				EXPECT_EQ(Pixels[Index].A, Before[Index].A) << Index;
			}
		}
	}
}
