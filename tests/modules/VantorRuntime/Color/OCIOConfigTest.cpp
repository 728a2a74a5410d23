// The plug-in's colour configuration is made once per process: each case runs in a process of
// its own and sets up the asset it means before the first Get.
#include "../Behaviour/EditorSession.h"
#include "../Module/PluginFolderCopy.h"
#include "Color/VantorOCIOConfig.h"
#include "Composure/VantorRenderTargetCompositingOutput.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "OpenColorIOConfiguration.h"
#include "RenderingThread.h"
#include "UObject/Package.h"
#include "VantorFunctions.h"
#include "support/FreshProcess.h"

#include "Tessaly/API/MainApi.h"

#include <OpenColorIO/OpenColorIO.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
	// A fixture whose cases read the captured log beside the results, because a fallback to
	// another colour space shows itself there. The static helpers prepare what the configuration
	// reads: the asset has to exist before the first Get, while the project's output colour space
	// may change between calls.
	class OCIOConfig : public FEditorSession
	{
	protected:
		// Counts from the start of the capture, so a case that wants the warnings of a single call
		// takes the count before it and compares the difference. Other categories and verbosities
		// are left out.
		int32 VantorWarnings() const
		{
			int32 Count = 0;
			for (const FLogCapture::FLine& Line : Log.Lines())
			{
				if (Line.Category == FName(TEXT("VantorLog")) && Line.Verbosity == ELogVerbosity::Warning) ++Count;
			}
			return Count;
		}

		// Puts an object at the very path the configuration looks up, so no plug-in has to be
		// mounted for it. The names are stored in the order given, and that order decides which
		// are inputs and which are outputs.
		static UOpenColorIOConfiguration* PluginAsset(const TArray<FString>& Names)
		{
			// RF_Standalone keeps the object from being garbage collected though nothing here
			// refers to it. Package and object share the name VN_OCIO, which gives the path
			// /Vantor/Composure/VN_OCIO.VN_OCIO.
			UOpenColorIOConfiguration* Asset =
				NewObject<UOpenColorIOConfiguration>(CreatePackage(TEXT("/Vantor/Composure/VN_OCIO")), TEXT("VN_OCIO"), RF_Public | RF_Standalone);
			// INDEX_NONE and the blank family mark an entry known by name alone; its place in a
			// configuration file isn't resolved yet.
			for (const FString& Name : Names) Asset->DesiredColorSpaces.Add(FOpenColorIOColorSpace(Name, INDEX_NONE, TEXT("")));
			return Asset;
		}

		static void SetOutputColorSpace(const TCHAR* Name)
		{
			FColorProfileSettings Output;
			Output.ColorSpaceName = Name;
			UVantorFunctions::SetOutputColorSpace(Output);
		}
	};

	// Expected both from the built-in defaults and from the shipped asset, so a change to one has
	// to be made to the other as well. The order counts, since arrays are compared element by
	// element.
	const TArray<FString> DefaultInputDisplayNames = {TEXT("sRGB"), TEXT("ARRI - V3 LogC (EI800) - Wide Gamut"), TEXT("RED - REDLog3G10 - REDWideGamutRGB"),
		TEXT("Panasonic - V-Log - V-Gamut"), TEXT("Panasonic - Curve - V-Log"), TEXT("Rec.709"), TEXT("Rec.2020"), TEXT("P3-DCI")};
	// ACEScg closes the list although "ACES - ACEScg" is the first colour space of the
	// configuration.
	const TArray<FString> DefaultOutputDisplayNames = {TEXT("Rec.709"), TEXT("Rec.2020"), TEXT("P3-DCI"), TEXT("sRGB"), TEXT("ACEScg")};

	// One name to resolve and what has to come of it. Warning is null where the name must resolve
	// silently; otherwise it is the text of the one warning expected.
	struct FResolveCase
	{
		// Chooses between the output and the input resolver in the first table. The FindColorSpace
		// table leaves it false and its loop doesn't read it, since that method takes no
		// direction.
		bool bOutput;
		const TCHAR* Name;
		const TCHAR* FullName;
		const TCHAR* Warning;
	};

	TEST_F(OCIOConfig, WithoutItsAssetTheDefaultColourSpacesGiveTheListsAndResolveNames)
	{
		// Stands before anything that touches the configuration: the body goes on only when this
		// returns false, and a Get made earlier in the same process would already have fixed the
		// result.
		if (TessalyTest::RanInFreshProcess()) return;
		VantorOCIOConfig& Config = VantorOCIOConfig::Get();
		// Counted straight after the first Get, so the one warning comes from making the
		// configuration and not from resolving a name.
		EXPECT_EQ(VantorWarnings(), 1);
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("/Vantor/Composure/VN_OCIO is missing or not an OpenColorIO configuration.")));
		ASSERT_NE(Config.GetConfig(), nullptr);
		EXPECT_EQ(Config.GetConfig()->DesiredColorSpaces.Num(), 13);
		EXPECT_EQ(Config.GetInputColorSpaceDisplayNames(), DefaultInputDisplayNames);
		EXPECT_EQ(Config.GetOutputColorSpaceDisplayNames(), DefaultOutputDisplayNames);

		// The direction matters for short names: "Rec.709" gives "Utility - Linear - Rec.709" as
		// an input and "Output - Rec.709" as an output. "Sony" and "XYZ" are in no default name,
		// so each takes the fallback and is warned about.
		const FResolveCase Cases[] = {
			{false, TEXT("ARRI - V3 LogC (EI800) - Wide Gamut"), TEXT("Input - ARRI - V3 LogC (EI800) - Wide Gamut"), nullptr},
			{false, TEXT("Rec.709"), TEXT("Utility - Linear - Rec.709"), nullptr},
			{false, TEXT(""), TEXT("Utility - Linear - Rec.709"), nullptr},
			// By partial name, though the input list shows "sRGB" for "Output - Rec.709".
			{false, TEXT("sRGB"), TEXT("Utility - Linear - sRGB"), nullptr},
			{false, TEXT("Sony"), TEXT("Output - Rec.709"),
				TEXT("Couldn't find any color space with partial name (Sony). Using the first input color space available (Output - Rec.709).")},
			{true, TEXT("Rec.709"), TEXT("Output - Rec.709"), nullptr},
			{true, TEXT("ACEScg"), TEXT("ACES - ACEScg"), nullptr},
			// Every name contains the empty one: the first colour space, without a warning.
			{true, TEXT(""), TEXT("ACES - ACEScg"), nullptr},
			{true, TEXT("XYZ"), TEXT("Output - Rec.709"),
				TEXT("Couldn't find any color space with partial name XYZ. Using the first output color space available (Output - Rec.709).")},
		};
		for (const FResolveCase& Case : Cases)
		{
			SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
			// The log keeps growing through the loop, so each case is measured against the count
			// just before its call.
			const int32 Before = VantorWarnings();
			const FString FullName = Case.bOutput ? Config.SafeGetOutputColorSpaceFullName(Case.Name) : Config.SafeGetInputColorSpaceFullName(Case.Name);
			EXPECT_EQ(FullName, FString(Case.FullName));
			// Checks silence as well as noise: a name that resolves must add no warning, and a
			// fallback must add exactly one.
			EXPECT_EQ(VantorWarnings(), Before + (Case.Warning ? 1 : 0));
			if (Case.Warning) { EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, Case.Warning)); }
		}

		// FindColorSpace takes whole names and ignores case, as the first entry shows. For an
		// unknown name the prefix picks the fallback and the wording: "Input - " and "Output - "
		// each have their own, and "Lab", with neither, gets the first colour space of the whole
		// list.
		const FResolveCase Lookups[] = {
			{false, TEXT("output - rec.709"), TEXT("Output - Rec.709"), nullptr},
			{false, TEXT("Input - Sony - S-Log3"), TEXT("Output - Rec.709"),
				TEXT("Couldn't find input color space (Input - Sony - S-Log3). Using the first input color space available (Output - Rec.709).")},
			{false, TEXT("Output - XYZ"), TEXT("Output - Rec.709"),
				TEXT("Couldn't find output color space (Output - XYZ). Using the first output color space available (Output - Rec.709).")},
			{false, TEXT("Lab"), TEXT("ACES - ACEScg"), TEXT("Couldn't find color space (Lab). Using the first color space available (ACES - ACEScg).")},
		};
		for (const FResolveCase& Case : Lookups)
		{
			SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
			const int32 Before = VantorWarnings();
			const FOpenColorIOColorSpace* ColorSpace = Config.FindColorSpace(Case.Name);
			// Even an unknown name gives a colour space and not null. The check is an ASSERT
			// because the next line dereferences the pointer.
			ASSERT_NE(ColorSpace, nullptr);
			EXPECT_EQ(ColorSpace->ColorSpaceName, FString(Case.FullName));
			EXPECT_EQ(VantorWarnings(), Before + (Case.Warning ? 1 : 0));
			if (Case.Warning) { EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, Case.Warning)); }
		}
	}

	TEST_F(OCIOConfig, TheShippedAssetIsFilledFromThePluginsConfigurationFile)
	{
		if (TessalyTest::RanInFreshProcess()) return;
		FPluginFolderCopy Plugin;
		// Mounted before the first Get, so that the asset can be found under /Vantor; without it
		// the configuration would fall back to its defaults with a warning, as in the case above.
		ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")));

		VantorOCIOConfig& Config = VantorOCIOConfig::Get();

		ASSERT_NE(Config.GetConfig(), nullptr);
		EXPECT_EQ(Config.GetConfig()->GetPathName(), FString(TEXT("/Vantor/Composure/VN_OCIO.VN_OCIO")));
		// The path has to lie inside the copied plug-in folder, which shows that the asset's file
		// is located from where the plug-in is mounted.
		const FString File = FString(UTF8_TO_TCHAR(Plugin.Root.c_str())) + TEXT("/Resources/OpenColorIO/aces_1.0.3/config.ocio");
		EXPECT_EQ(Config.GetConfig()->ConfigurationFile.FilePath, File);
		EXPECT_TRUE(Config.GetConfig()->IsLoaded());
		// Stricter than counting the plug-in's own warnings: no captured line of any category is
		// allowed. The streamed text is evaluated only when the check fails, so element 0 is read
		// only when there is one.
		EXPECT_TRUE(Log.Lines().IsEmpty()) << TCHAR_TO_UTF8(*Log.Lines()[0].Text);
		EXPECT_EQ(Config.GetInputColorSpaceDisplayNames(), DefaultInputDisplayNames);
		EXPECT_EQ(Config.GetOutputColorSpaceDisplayNames(), DefaultOutputDisplayNames);
		// The file defines the thirteen in the defaults' order.
		const TArray<FOpenColorIOColorSpace>& Spaces = Config.GetConfig()->DesiredColorSpaces;
		ASSERT_EQ(Spaces.Num(), 13);
		// ColorSpaceIndex is the position in the file, so equality with the list position shows
		// that each name was found there and that both orders agree.
		for (int32 Index = 0; Index < Spaces.Num(); ++Index) EXPECT_EQ(Spaces[Index].ColorSpaceIndex, Index) << TCHAR_TO_UTF8(*Spaces[Index].ColorSpaceName);
		EXPECT_EQ(Spaces[2].FamilyName, FString(TEXT("Input/ARRI")));
		EXPECT_EQ(Spaces[9].FamilyName, FString(TEXT("Output")));

		// OpenColorIO's own checking tool judges the file apart from the engine's loader. The
		// quotes keep a path with spaces in one piece, and the output is dropped because just the
		// exit status counts; a tool that isn't on the PATH also gives a non-zero status and fails
		// the case.
		const std::string Check = "ociocheck --iconfig '" + std::string(TCHAR_TO_UTF8(*File)) + "' > /dev/null 2>&1";
		EXPECT_EQ(std::system(Check.c_str()), 0) << Check;
		EXPECT_TRUE(IPluginManager::Get().UnmountExplicitlyLoadedPlugin(TEXT("Vantor"), nullptr));
	}

	// The library's own CPU processor on the same 8-bit pixels: it decodes the sRGB transfer of
	// the linear source itself, and encodes a linear destination with it again.
	std::vector<uint8> LibraryConversion(const std::string& ConfigFile, const char* Destination, bool bDestinationLinear, std::vector<uint8> Rgba)
	{
		namespace OCIO = OCIO_NAMESPACE;
		// Builds sRGB's curve, a 2.4 power with offset 0.055 and a linear part near black. Forward
		// decodes to linear: 200 is 0.784, and ((0.784 + 0.055) / 1.055) ^ 2.4 gives about 0.578.
		// Inverse encodes again. Gamma 1 and offset 0 in the fourth place leave alpha as it is.
		auto SRGBTransfer = [](OCIO::TransformDirection Direction) {
			OCIO::ExponentWithLinearTransformRcPtr Transfer = OCIO::ExponentWithLinearTransform::Create();
			Transfer->setGamma({2.4, 2.4, 2.4, 1.0});
			Transfer->setOffset({0.055, 0.055, 0.055, 0.0});
			Transfer->setDirection(Direction);
			return Transfer;
		};
		// The group applies its steps in the order they are appended: decode, convert, then encode
		// where needed. Swapping them would feed encoded values to a conversion that expects
		// linear ones.
		OCIO::GroupTransformRcPtr Steps = OCIO::GroupTransform::Create();
		Steps->appendTransform(SRGBTransfer(OCIO::TRANSFORM_DIR_FORWARD));
		OCIO::ColorSpaceTransformRcPtr Conversion = OCIO::ColorSpaceTransform::Create();
		Conversion->setSrc("Utility - Linear - Rec.709");
		Conversion->setDst(Destination);
		Steps->appendTransform(Conversion);
		// Display spaces such as "Output - Rec.709" already give encoded values, and a second
		// curve would brighten them. A linear one such as "ACES - ACEScg" still needs the curve to
		// match what the 8-bit surface stores.
		if (bDestinationLinear) Steps->appendTransform(SRGBTransfer(OCIO::TRANSFORM_DIR_INVERSE));
		// Read afresh from the file, so the expected pixels don't depend on the plug-in's
		// configuration object.
		OCIO::ConstConfigRcPtr Config = OCIO::Config::CreateFromFile(ConfigFile.c_str());
		OCIO::ConstCPUProcessorRcPtr Processor =
			Config->getProcessor(Steps)->getOptimizedCPUProcessor(OCIO::BIT_DEPTH_UINT8, OCIO::BIT_DEPTH_UINT8, OCIO::OPTIMIZATION_DEFAULT);
		// Four bytes make a pixel: 1024 bytes are a row of 256.
		const long Width = static_cast<long>(Rgba.size() / 4);
		// Describes the vector's own memory without copying it: one row, four channels, 1 byte
		// from channel to channel, 4 from pixel to pixel and Width * 4 from row to row.
		OCIO::PackedImageDesc Image(Rgba.data(), Width, 1, 4, OCIO::BIT_DEPTH_UINT8, 1, 4, Width * 4);
		// Writes over Rgba in place. The parameter is taken by value, so the caller's source
		// pixels stay unchanged for its next colour space.
		Processor->apply(Image);
		return Rgba;
	}

	// A composited frame holds linear colour in the engine's 8-bit surface, that is with sRGB's
	// transfer; the output pass hands the library the values it expects and stores the result in
	// the output colour space's own encoding, as the library's processor does on the same pixels.
	TEST_F(OCIOConfig, TheOutputPassConvertsEightBitFramesAsTheLibrarysOwnProcessorDoes)
	{
		if (TessalyTest::RanInFreshProcess()) return;
		FPluginFolderCopy Plugin;
		ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")));
		// Without a loaded file the comparison below would mean nothing, so the case stops here.
		ASSERT_TRUE(VantorOCIOConfig::Get().GetConfig()->IsLoaded());
		const std::string ConfigFile = (Plugin.Root / "Resources/OpenColorIO/aces_1.0.3/config.ocio").string();

		constexpr int32 Width = 256;
		TArray<FColor> Frame;
		std::vector<uint8> Rgba;
		for (int32 Index = 0; Index < Width; ++Index)
		{
			// Red and alpha rise, blue falls, and green steps by 37 modulo 256; as 37 is odd, each
			// channel takes all 256 values once. Index 7 gives (7, 3, 248, 7), since 259 wraps to
			// 3. Differing channels also expose a swap of two of them.
			const FColor Pixel(static_cast<uint8>(Index), static_cast<uint8>(Index * 37), static_cast<uint8>(255 - Index), static_cast<uint8>(Index));
			Frame.Add(Pixel);
			// Spelled out channel by channel because the library is told to read red, green, blue,
			// alpha, whatever order FColor has in memory.
			Rgba.insert(Rgba.end(), {Pixel.R, Pixel.G, Pixel.B, Pixel.A});
		}
		UTextureRenderTarget2D* Composite = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
		Composite->ResizeTarget(Width, 1);
		UE::StandIn::DrawRenderTarget(*Composite, Frame);
		UVantorRenderTargetCompositingOutput* Output = NewObject<UVantorRenderTargetCompositingOutput>(GetTransientPackage());
		Output->RenderTarget = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
		// The same size as the composite, so pixels correspond one to one and no scaling blurs the
		// comparison.
		Output->RenderTarget->ResizeTarget(Width, 1);

		// Output is the short name the project setting holds, and ColorSpace is the full name the
		// library needs for the same space. bLinear says whether the library's result still has to
		// be encoded with sRGB's curve.
		struct FCase
		{
			const TCHAR* Output;
			const char* ColorSpace;
			bool bLinear;
		};
		// Covers the five names of the default output list, of which ACEScg is the linear one.
		const FCase Cases[] = {{TEXT("Rec.709"), "Output - Rec.709", false}, {TEXT("Rec.2020"), "Output - Rec.2020", false},
			{TEXT("P3-DCI"), "Output - P3-DCI", false}, {TEXT("sRGB"), "Output - sRGB", false}, {TEXT("ACEScg"), "ACES - ACEScg", true}};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.ColorSpace);
			// Set before the relay, which reads the project's setting anew; the same pass object
			// serves all the cases.
			SetOutputColorSpace(Case.Output);
			Output->RelayOutput_Implementation(Composite, nullptr);
			// The conversion is drawn on the render thread, so the pixels are read after its
			// queued work is done.
			FlushRenderingCommands();
			TArray<FColor> Converted;
			ASSERT_TRUE(Output->RenderTarget->GameThread_GetRenderTargetResource()->ReadPixels(Converted));
			// Guards the indexing below, which reads Width pixels from the result.
			ASSERT_EQ(Converted.Num(), Width);
			const std::vector<uint8> Expected = LibraryConversion(ConfigFile, Case.ColorSpace, Case.bLinear, Rgba);
			int32 Worst = 0;
			for (int32 Index = 0; Index < Width; ++Index)
			{
				const uint8 Channels[] = {Converted[Index].R, Converted[Index].G, Converted[Index].B, Converted[Index].A};
				// Keeps the largest difference of any channel, alpha included. The casts to int32
				// let a difference be negative before Abs takes its size.
				for (int32 Channel = 0; Channel < 4; ++Channel) Worst = FMath::Max(Worst, FMath::Abs(int32(Channels[Channel]) - int32(Expected[Index * 4 + Channel])));
			}
			// Allows one 8-bit step for the different rounding of the two paths: 101 for an
			// expected 100 passes, 102 fails.
			EXPECT_LE(Worst, 1);
		}
	}

	TEST_F(OCIOConfig, AnAssetsOwnColourSpacesGiveTheListsInTheirOrder)
	{
		if (TessalyTest::RanInFreshProcess()) return;
		// Everything from the first output on is an output, shown without its "Output - " prefix
		// where it has one (in any case) and by its whole name where not.
		PluginAsset({TEXT("ACES - ACEScg"), TEXT("Input - RED - REDLog3G10 - REDWideGamutRGB"), TEXT("Utility - Linear - sRGB"), TEXT("Output - sRGB"),
			TEXT("Display - Wide"), TEXT("XYZ"), TEXT("output - Rec.2020")});

		VantorOCIOConfig& Config = VantorOCIOConfig::Get();

		// The inputs are what lies between the leading ACEScg and the first output. "Input - " and
		// "Utility - Linear - " are dropped, while the " - " inside the RED name stays. The outer
		// parentheses keep the macro from splitting its arguments at the commas in the braces.
		EXPECT_EQ(Config.GetInputColorSpaceDisplayNames(), (TArray<FString>{TEXT("RED - REDLog3G10 - REDWideGamutRGB"), TEXT("sRGB")}));
		// The first colour space moves to the end here, behind the four outputs in the asset's
		// order.
		const TArray<FString> Outputs = {TEXT("sRGB"), TEXT("Display - Wide"), TEXT("XYZ"), TEXT("Rec.2020"), TEXT("ACEScg")};
		EXPECT_EQ(Config.GetOutputColorSpaceDisplayNames(), Outputs);
		// Each display name the operator picks resolves back to its own colour space.
		const TArray<FString> FullNames = {TEXT("Output - sRGB"), TEXT("Display - Wide"), TEXT("XYZ"), TEXT("output - Rec.2020"), TEXT("ACES - ACEScg")};
		for (int32 Index = 0; Index < Outputs.Num(); ++Index)
		{
			// "sRGB" has to give "Output - sRGB", though "Utility - Linear - sRGB" stands earlier
			// in the asset and contains it too. Case is ignored because the last output is written
			// "output - ".
			EXPECT_TRUE(Config.SafeGetOutputColorSpaceFullName(Outputs[Index]).Equals(FullNames[Index], ESearchCase::IgnoreCase)) << TCHAR_TO_UTF8(*Outputs[Index]);
		}
		// Still the asset's own seven: a usable list isn't extended with the defaults.
		EXPECT_EQ(Config.GetConfig()->DesiredColorSpaces.Num(), 7);
		EXPECT_EQ(VantorWarnings(), 0);
	}

	// A name without " - " after the inputs begin is its own display name.
	TEST_F(OCIOConfig, AnInputNameWithoutASeparatorIsItsOwnDisplayName)
	{
		if (TessalyTest::RanInFreshProcess()) return;
		PluginAsset({TEXT("Input - ARRI - LogC"), TEXT("Flat"), TEXT("Output - sRGB")});

		// Just the leading "Input - " goes, so "ARRI - LogC" keeps its inner separator. The asset
		// also has no ACEScg in front, and its first entry still counts as an input.
		EXPECT_EQ(VantorOCIOConfig::Get().GetInputColorSpaceDisplayNames(), (TArray<FString>{TEXT("ARRI - LogC"), TEXT("Flat")}));
	}

	TEST_F(OCIOConfig, AnAssetWithoutInputsGivesTheDefaultColourSpaces)
	{
		if (TessalyTest::RanInFreshProcess()) return;
		// The output directly follows ACEScg, so nothing is left between them to serve as an
		// input.
		UOpenColorIOConfiguration* Asset = PluginAsset({TEXT("ACES - ACEScg"), TEXT("Output - sRGB")});

		VantorOCIOConfig& Config = VantorOCIOConfig::Get();

		EXPECT_EQ(VantorWarnings(), 1);
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("/Vantor/Composure/VN_OCIO.VN_OCIO lists no input color space.")));
		EXPECT_EQ(Config.GetInputColorSpaceDisplayNames(), DefaultInputDisplayNames);
		EXPECT_EQ(Config.GetOutputColorSpaceDisplayNames(), DefaultOutputDisplayNames);
		// The defaults are used in place of the asset's list and not written into it, unlike an
		// empty list, which is filled in the asset itself.
		EXPECT_EQ(Asset->DesiredColorSpaces.Num(), 2);
	}

	TEST_F(OCIOConfig, AnAssetOfAnotherClassGivesTheDefaultColourSpaces)
	{
		if (TessalyTest::RanInFreshProcess()) return;
		// An object does exist at the expected path, but as a texture it can't serve as a
		// configuration. The result is the same as with no asset: one warning and the thirteen
		// defaults.
		NewObject<UTexture2D>(CreatePackage(TEXT("/Vantor/Composure/VN_OCIO")), TEXT("VN_OCIO"), RF_Public | RF_Standalone);

		VantorOCIOConfig& Config = VantorOCIOConfig::Get();

		EXPECT_EQ(VantorWarnings(), 1);
		EXPECT_EQ(Config.GetInputColorSpaceDisplayNames(), DefaultInputDisplayNames);
		EXPECT_EQ(Config.GetConfig()->DesiredColorSpaces.Num(), 13);
	}

	TEST_F(OCIOConfig, TheApplicationModeDecidesWhetherTheViewportConverts)
	{
		if (TessalyTest::RanInFreshProcess()) return;
		SetOutputColorSpace(TEXT("Rec.709"));
		VantorOCIOConfig& Config = VantorOCIOConfig::Get();
		FOpenColorIODisplayConfiguration Display;
		FOpenColorIOColorConversionSettings Main;

		// In mode 1 the viewport's settings stay disabled and unfilled, while the main composite
		// still gets its conversion.
		Tessaly::API::MAIN_SetApplicationMode(1);
		Config.SetDisplayConfigurationForViewport(Display);
		Config.SetDisplayConfigurationForMainComp(Main);
		EXPECT_FALSE(Display.bIsEnabled);
		EXPECT_EQ(Display.ColorConfiguration.ConfigurationSource, nullptr);
		EXPECT_TRUE(Display.ColorConfiguration.SourceColorSpace.ColorSpaceName.IsEmpty());
		EXPECT_TRUE(Display.ColorConfiguration.DestinationColorSpace.ColorSpaceName.IsEmpty());
		EXPECT_EQ(Main.ConfigurationSource, Config.GetConfig());
		EXPECT_EQ(Main.SourceColorSpace.ColorSpaceName, FString(TEXT("Utility - Linear - Rec.709")));
		EXPECT_EQ(Main.DestinationColorSpace.ColorSpaceName, FString(TEXT("Output - Rec.709")));

		// The same structure is filled after the mode changes, which shows that the mode is read
		// at each call and not kept from the first Get.
		Tessaly::API::MAIN_SetApplicationMode(0);
		Config.SetDisplayConfigurationForViewport(Display);
		EXPECT_TRUE(Display.bIsEnabled);
		EXPECT_EQ(Display.ColorConfiguration.ConfigurationSource, Config.GetConfig());
		EXPECT_EQ(Display.ColorConfiguration.SourceColorSpace.ColorSpaceName, FString(TEXT("Utility - Linear - Rec.709")));
		EXPECT_EQ(Display.ColorConfiguration.DestinationColorSpace.ColorSpaceName, FString(TEXT("Output - Rec.709")));

		SetOutputColorSpace(TEXT("P3-DCI"));
		// Source and destination come as full names from the caller, so the short "P3-DCI" is
		// resolved first. Main still holds the earlier conversion, and both of its names have to
		// be replaced.
		Config.SetDisplayConfigurationForMediaComp(Main, TEXT("Input - Panasonic - V-Log - V-Gamut"), Config.SafeGetOutputColorSpaceFullName(TEXT("P3-DCI")));
		EXPECT_EQ(Main.SourceColorSpace.ColorSpaceName, FString(TEXT("Input - Panasonic - V-Log - V-Gamut")));
		EXPECT_EQ(Main.DestinationColorSpace.ColorSpaceName, FString(TEXT("Output - P3-DCI")));
	}

	// Making the configuration loads an asset, which only the game thread may do: the runtime
	// behaviour makes it whatever output colour space the project has.
	TEST_F(OCIOConfig, TheRuntimeBehaviourMakesTheConfigurationOnTheGameThread)
	{
		if (TessalyTest::RanInFreshProcess()) return;
		SetOutputColorSpace(TEXT("P3-DCI"));
		// An empty list on a valid asset, so that its filling tells whether the configuration has
		// been made.
		UOpenColorIOConfiguration* Asset = PluginAsset({});

		Behaviour();

		// The case makes no Get of its own, so the thirteen entries can come only from creating
		// the behaviour.
		EXPECT_EQ(Asset->DesiredColorSpaces.Num(), 13);
		FColorProfileSettings Output;
		UVantorFunctions::GetOutputColorSpace(Output);
		// Making the configuration must leave the project's choice as it was.
		EXPECT_EQ(Output.ColorSpaceName, FString(TEXT("P3-DCI")));
	}
}
