// The media plate of the built scene: its colour conversion, its video feed, and the keyer values
// read and written by index, stored in "ProjectSettings.cfg" and applied again at the next set-up.
#include "Simulcam/SimulcamScene.h"

#include "Color/VantorOCIOConfig.h"
#include "MediaTexture.h"
#include "VantorFunctions.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/SimulcamApi.h"
#include "Tessaly/SimulcamRecords.h"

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
