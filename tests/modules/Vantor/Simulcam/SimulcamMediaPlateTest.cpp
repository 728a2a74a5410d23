// The media plate of the built scene: its colour conversion, its video feed, and the keyer values
// read and written by index, stored in "ProjectSettings.cfg" and applied again at the next set-up.
#include "Simulcam/SimulcamScene.h"

#include "Color/VantorOCIOConfig.h"
#include "FileMediaSource.h"
#include "MediaTexture.h"
#include "VantorFunctions.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/SimulcamApi.h"
#include "Tessaly/SimulcamRecords.h"

#include <string>
#include <vector>

using namespace SimulcamScene;

namespace
{
	std::vector<float> Stored(const Tessaly::DynamicArray<float>& Values)
	{
		return Values.Data ? std::vector<float>(Values.Data, Values.Data + FMath::Min(Values.Count, Values.Capacity)) : std::vector<float>();
	}

	const UCompositingOpenColorIOPass* OutputTransform()
	{
		const ACompositingElement* Plate = Element(TEXT("VN_Composure_MediaPlate"));
		return Plate ? Cast<UCompositingOpenColorIOPass>(Plate->FindTransformPass(TEXT("OCIO_OutputTransform"))) : nullptr;
	}

	const FCompositingMaterial& KeyerMaterial()
	{
		return Cast<UMultiPassChromaKeyer>(Element(TEXT("VN_Composure_MediaPlate"))->GetTransformsList()[0])->KeyerMaterial;
	}

	std::string Utf8(const FString& Text)
	{
		return TCHAR_TO_UTF8(*Text);
	}

	void UseColorSpaces(const TCHAR* OutputSpace, const TCHAR* CameraSpace)
	{
		FColorProfileSettings Output;
		Output.ColorSpaceName = OutputSpace;
		UVantorFunctions::SetOutputColorSpace(Output);
		FCameraProfileSettings Camera;
		Camera.Name = CameraSpace;
		Camera.ColorSpace.ColorSpaceName = CameraSpace;
		ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(UVantorFunctions::CreateCamera(Camera)));
	}
}

class FSimulcamMediaPlate : public FSimulcamScene
{
protected:
	void TearDown() override
	{
		FVantorRuntimeDelegates::OnSimulcamChromaUpdated.Remove(ChromaHandle);
		GetMutableDefault<UVirtualCameraPluginSettings>()->bShowSampleSDIFeed = false;
		FSimulcamScene::TearDown();
	}

	void WatchChromaUpdates()
	{
		ChromaHandle = FVantorRuntimeDelegates::OnSimulcamChromaUpdated.AddLambda([this](bool bFound) { Found.push_back(bFound); });
	}

	std::vector<bool> Found;
	FDelegateHandle ChromaHandle;
};

TEST_F(FSimulcamMediaPlate, AMetadataTracksCameraConvertsFromItsColourSpaceToTheOutputs)
{
	OpenPluginViewportInSimulcam();
	ASSERT_NE(OutputTransform(), nullptr);
	VantorOCIOConfig& Config = VantorOCIOConfig::Get();
	FCameraProfileSettings Red;
	Red.ColorSpace.ColorSpaceName = TEXT("RED - REDLog3G10 - REDWideGamutRGB");
	FColorProfileSettings Output;
	UVantorFunctions::GetOutputColorSpace(Output);
	FSimulcamSetup::Get().UpdateColorConversionFromMetadata(Red);
	EXPECT_TRUE(OutputTransform()->bEnabled);
	EXPECT_EQ(OutputTransform()->ColorConversionSettings.SourceColorSpace.ColorSpaceName, Config.SafeGetInputColorSpaceFullName(Red.ColorSpace.ColorSpaceName));
	EXPECT_EQ(OutputTransform()->ColorConversionSettings.DestinationColorSpace.ColorSpaceName, Config.SafeGetOutputColorSpaceFullName(Output.ColorSpaceName));

	// The equipped camera's conversion runs from the output colour space to the camera's.
	const FOpenColorIOColorConversionSettings FromTrack = OutputTransform()->ColorConversionSettings;
	FSimulcamSetup::Get().UpdateColorConversion();
	const FCameraProfileSettings Equipped = UVantorFunctions::GetCamera(UVantorFunctions::GetEquippedCamera());
	const FString EquippedSpace = Config.SafeGetInputColorSpaceFullName(Equipped.ColorSpace.ColorSpaceName);
	if (OutputTransform()->bEnabled)
	{
		EXPECT_EQ(OutputTransform()->ColorConversionSettings.SourceColorSpace.ColorSpaceName, Config.SafeGetOutputColorSpaceFullName(Output.ColorSpaceName));
		EXPECT_EQ(OutputTransform()->ColorConversionSettings.DestinationColorSpace.ColorSpaceName, EquippedSpace);
	}
	else
	{
		EXPECT_EQ(OutputTransform()->ColorConversionSettings.SourceColorSpace.ColorSpaceName, FromTrack.SourceColorSpace.ColorSpaceName) << "disabled, its settings kept";
	}
}

TEST_F(FSimulcamMediaPlate, TheOutputTransformRunsFromTheOutputToTheEquippedCameraAndStandsAsideForOneColourSpace)
{
	OpenPluginViewportInSimulcam();
	ASSERT_NE(OutputTransform(), nullptr);
	struct FCase
	{
		const TCHAR* Output;
		const TCHAR* Camera;
		bool bEnabled;
		// The settings after the update: a disabled pass keeps those of the case before.
		const TCHAR* Source;
		const TCHAR* Destination;
	};
	// The second names the camera's colour space by the output's full name: one colour space.
	const FCase Cases[] = {
		{TEXT("sRGB"), TEXT("ARRI - V3 LogC (EI800) - Wide Gamut"), true, TEXT("Output - sRGB"), TEXT("Input - ARRI - V3 LogC (EI800) - Wide Gamut")},
		{TEXT("sRGB"), TEXT("Output - sRGB"), false, TEXT("Output - sRGB"), TEXT("Input - ARRI - V3 LogC (EI800) - Wide Gamut")},
		{TEXT("sRGB"), TEXT("RED - REDLog3G10 - REDWideGamutRGB"), true, TEXT("Output - sRGB"), TEXT("Input - RED - REDLog3G10 - REDWideGamutRGB")},
	};
	for (const FCase& Case : Cases)
	{
		UseColorSpaces(Case.Output, Case.Camera);
		FSimulcamSetup::Get().UpdateColorConversion();
		const std::string What = std::string(TCHAR_TO_UTF8(Case.Output)) + " to " + TCHAR_TO_UTF8(Case.Camera);
		EXPECT_EQ(OutputTransform()->bEnabled, Case.bEnabled) << What;
		EXPECT_EQ(Utf8(OutputTransform()->ColorConversionSettings.SourceColorSpace.ColorSpaceName), Utf8(Case.Source)) << What;
		EXPECT_EQ(Utf8(OutputTransform()->ColorConversionSettings.DestinationColorSpace.ColorSpaceName), Utf8(Case.Destination)) << What;
	}

	// A metadata track's camera converts the other way, from its own colour space to the output's.
	FCameraProfileSettings Red;
	Red.ColorSpace.ColorSpaceName = TEXT("RED - REDLog3G10 - REDWideGamutRGB");
	UseColorSpaces(TEXT("sRGB"), TEXT("ARRI - V3 LogC (EI800) - Wide Gamut"));
	FSimulcamSetup::Get().UpdateColorConversionFromMetadata(Red);
	EXPECT_TRUE(OutputTransform()->bEnabled);
	EXPECT_EQ(Utf8(OutputTransform()->ColorConversionSettings.SourceColorSpace.ColorSpaceName), "Input - RED - REDLog3G10 - REDWideGamutRGB");
	EXPECT_EQ(Utf8(OutputTransform()->ColorConversionSettings.DestinationColorSpace.ColorSpaceName), "Output - sRGB");
}

TEST_F(FSimulcamMediaPlate, AKeyerValueOverridesItsParameterIsStoredWholeAndComesBackAtTheNextSetUp)
{
	OpenPluginViewportInSimulcam();
	FSimulcamSetup& Simulcam = FSimulcamSetup::Get();
	const float Default = Simulcam.GetChromaKeyerParameter(1);
	ASSERT_NE(Default, 3.5f);
	Simulcam.SetChromaKeyerParameter(1, 3.5f, true);
	EXPECT_EQ(Simulcam.GetChromaKeyerParameter(1), 3.5f);
	EXPECT_EQ(KeyerMaterial().ScalarParamOverrides.Num(), 1);
	const std::vector<float> Keyer = Stored(Tessaly::API::SIMULCAM_GetMediaSettings()->ChromaKeyParams);
	ASSERT_EQ(Keyer.size(), 12u);
	for (int32 Index = 0; Index < 12; ++Index) EXPECT_EQ(Keyer[Index], Simulcam.GetChromaKeyerParameter(Index)) << Index;
	const nlohmann::json Media = StoredMediaOnceWritten([](const nlohmann::json& Written) { return Written.contains("ChromaKeyParams") && Written["ChromaKeyParams"].size() == 12; });
	EXPECT_EQ(Media["ChromaKeyParams"][1].get<double>(), 3.5);

	CloseLastPluginViewport();
	OpenPluginViewportInSimulcam();
	EXPECT_EQ(Simulcam.GetChromaKeyerParameter(1), 3.5f) << "the next scene gets the stored value";

	Simulcam.SetChromaKeyerParameter(1, Default, true);
	EXPECT_TRUE(KeyerMaterial().ScalarParamOverrides.IsEmpty()) << "the default clears the override";
	EXPECT_EQ(Simulcam.GetChromaKeyerParameter(1), Default);
}

TEST_F(FSimulcamMediaPlate, ADespillValueStoresOnlyItsListAndAnIndexOutsideTheListWritesNothing)
{
	OpenPluginViewportInSimulcam();
	FSimulcamSetup& Simulcam = FSimulcamSetup::Get();
	Simulcam.SetChromaKeyerParameter(0, 0.25f, true);
	const std::vector<float> Keyer = Stored(Tessaly::API::SIMULCAM_GetMediaSettings()->ChromaKeyParams);
	Simulcam.SetDespillParameter(0, 0.7f, true);
	const Tessaly::SimulcamMediaSettings* Media = Tessaly::API::SIMULCAM_GetMediaSettings();
	EXPECT_EQ(Stored(Media->DespillParams), (std::vector<float>{0.7f, Simulcam.GetDespillParameter(1)}));
	EXPECT_EQ(Stored(Media->ChromaKeyParams), Keyer);
	EXPECT_TRUE(Stored(Media->ErodeParams).empty());
	Simulcam.SetDespillParameter(0, 0.7f, true);
	EXPECT_EQ(Stored(Tessaly::API::SIMULCAM_GetMediaSettings()->DespillParams), (std::vector<float>{0.7f, Simulcam.GetDespillParameter(1)}));

	Simulcam.SetErodeParameter(5, 1.0f, true);
	EXPECT_TRUE(Stored(Tessaly::API::SIMULCAM_GetMediaSettings()->ErodeParams).empty()) << "the erode list has 2";
	EXPECT_EQ(Simulcam.GetErodeParameter(5), 0.0f);
	EXPECT_EQ(Simulcam.GetErodeParameter(-1), 0.0f);
	EXPECT_EQ(Simulcam.GetChromaKeyerParameter(12), 0.0f);
}

TEST_F(FSimulcamMediaPlate, TheFeedEventPutsTheSampleVideoOnThePlateOrTakesTheFeedAway)
{
	OpenPluginViewportInSimulcam();
	WatchChromaUpdates();
	ACompositingElement* Plate = Element(TEXT("VN_Composure_MediaPlate"));
	const UMediaTextureCompositingInput* Video = Cast<UMediaTextureCompositingInput>(Plate->Inputs[0]);
	UMultiPassChromaKeyer* Keyer = Cast<UMultiPassChromaKeyer>(Plate->GetTransformsList()[0]);
	Keyer->KeyColors.Empty();

	GetMutableDefault<UVirtualCameraPluginSettings>()->bShowSampleSDIFeed = true;
	FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(false);
	ASSERT_NE(Video->MediaSource, nullptr);
	EXPECT_EQ(Video->MediaSource->GetPathName(), FString(TEXT("/Vantor/Composure/Media/VN_MediaPlayer_Video.VN_MediaPlayer_Video")));
	EXPECT_TRUE(Video->bEnabled);
	EXPECT_TRUE(Plate->bAutoRun);
	EXPECT_EQ(Found, std::vector<bool>{true});
	EXPECT_EQ(Keyer->KeyColors, TArray<FLinearColor>({FLinearColor(0.0f, 0.0f, 0.0f, 1.0f)})) << "an empty key list gets black";

	GetMutableDefault<UVirtualCameraPluginSettings>()->bShowSampleSDIFeed = false;
	FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(false);
	EXPECT_EQ(Video->MediaSource, nullptr);
	EXPECT_FALSE(Video->bEnabled);
	EXPECT_FALSE(Plate->bAutoRun);
	EXPECT_EQ(Found, (std::vector<bool>{true, false}));
	EXPECT_EQ(Keyer->KeyColors.Num(), 1) << "no feed adds no colour";
}

TEST_F(FSimulcamMediaPlate, AShortPlateLeavesTheParameterListsEmpty)
{
	OpenPluginViewportInSimulcam();
	ACompositingElement* Plate = Element(TEXT("VN_Composure_MediaPlate"));
	Plate->TransformPasses.SetNum(3);
	FSimulcamSetup::Get().CacheKeyerPasses();
	EXPECT_TRUE(SceneLog.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("MediaPlate doesn't have enough transform passes.")));
	for (int32 Index = 0; Index < 12; ++Index) EXPECT_EQ(FSimulcamSetup::Get().GetChromaKeyerParameter(Index), 0.0f);
	EXPECT_EQ(FSimulcamSetup::Get().GetDespillParameter(0), 0.0f);
	EXPECT_EQ(FSimulcamSetup::Get().GetErodeParameter(0), 0.0f);
}

TEST_F(FSimulcamMediaPlate, APlateDeletedByHandTakesItsKeyerMaterialsWithIt)
{
	OpenPluginViewportInSimulcam();
	FSimulcamSetup& Simulcam = FSimulcamSetup::Get();
	Simulcam.SetChromaKeyerParameter(1, 3.5f, false);
	ACompositingElement* Plate = Element(TEXT("VN_Composure_MediaPlate"));
	EditorWorld()->DestroyActor(Plate);
	CollectGarbage();
	EXPECT_EQ(Simulcam.GetChromaKeyerParameter(1), 0.0f);
	Simulcam.SetChromaKeyerParameter(1, 2.0f, true);
	EXPECT_EQ(Simulcam.GetChromaKeyerParameter(1), 0.0f);
}

// The plug-in's sample video, once its player opens its file, plays through the plate: keyed on
// its green screen the screen goes see-through and the presenter stays.
TEST_F(FSimulcamMediaPlate, TheSampleVideoPlaysThroughThePlateAndItsKeyerTakesTheScreenOut)
{
	OpenPluginViewportInSimulcam();
	ACompositingElement* Plate = Element(TEXT("VN_Composure_MediaPlate"));
	UMultiPassChromaKeyer* Keyer = Cast<UMultiPassChromaKeyer>(Plate->GetTransformsList()[0]);
	Keyer->KeyColors.Empty();
	GetMutableDefault<UVirtualCameraPluginSettings>()->bShowSampleSDIFeed = true;
	FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(false);
	const UMediaTextureCompositingInput* Video = Cast<UMediaTextureCompositingInput>(Plate->Inputs[0]);
	ASSERT_NE(Video->MediaSource, nullptr);
	UMediaPlayer* Player = Video->MediaSource->GetMediaPlayer();
	ASSERT_NE(Player, nullptr);
	constexpr FIntPoint Size(64, 36);
	Plate->SetRenderResolution(Size);
	EXPECT_EQ(Plate->RenderCompElement(false), nullptr) << "no frame before the player opens its video";

	ASSERT_TRUE(Player->OpenSource(Cast<UFileMediaSource>(FSoftObjectPath(TEXT("/Vantor/Composure/Media/VN_SampleVideo")).TryLoad())));
	EXPECT_TRUE(Player->IsPlaying());
	EXPECT_TRUE(Player->IsLooping());
	const auto Render = [Plate, Size] {
		TArray<FColor> Pixels;
		FIntPoint Read;
		EXPECT_TRUE(UE::StandIn::ReadTexturePixels(Plate->RenderCompElement(false), Pixels, Read));
		EXPECT_EQ(Read, Size);
		return Pixels;
	};
	const int32 Corner = 0;
	const int32 Shirt = (Size.Y - 2) * Size.X + Size.X / 2;
	const TArray<FColor> Unkeyed = Render();
	ASSERT_EQ(Unkeyed.Num(), Size.X * Size.Y);
	EXPECT_EQ(Unkeyed[Corner].A, 255) << "the default black key leaves the screen";
	EXPECT_GT(Unkeyed[Corner].G, Unkeyed[Corner].R);

	Keyer->KeyColors = {FLinearColor(0.021f, 0.429f, 0.061f, 1.0f)};
	const TArray<FColor> Keyed = Render();
	EXPECT_EQ(Keyed[Corner].A, 0) << "the screen";
	EXPECT_EQ(Keyed[Size.X - 1].A, 0) << "the screen";
	EXPECT_EQ(Keyed[Shirt].A, 255) << "the presenter's shirt";
	Player->Close();
}
