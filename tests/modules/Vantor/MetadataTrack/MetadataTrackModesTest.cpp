// A Sequencer metadata track lent the editor's modes: played into, it takes the application and
// exposure mode and the output colour space over; left, it gives them back.
#include "MetadataTrack/ScopedEditorModule.h"
#include "Misc/MessageDialog.h"
#include "MovieScene/MetadataSession.h"

#include "Simulcam/SimulcamLevel.h"
#include "Vantor/VantorModule.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "VirtualCameraPluginSettings.h"
#include "Viewports/PluginViewport.h"

namespace
{
	// Plays a Sequencer section that carries its own application mode, exposure mode and colour
	// space, and compares the editor's state inside the section, after it, and when an end arrives
	// without a start. SetUp gives the editor values that differ from the section's, so each check
	// shows whose value is in force. The master sequence and review mode are followed too, with
	// the viewport override on and off. TearDown plays past the section before it unloads the
	// editor module, because the modes are given back through that module's behaviour.
	FString OutputColorSpace()
	{
		FColorProfileSettings Output;
		UVantorFunctions::GetOutputColorSpace(Output);
		return Output.ColorSpaceName;
	}

	// Reads the whole settings struct and writes it back with one flag changed, so the other HUD
	// settings keep their values.
	void UseViewportOverride(bool bOverride)
	{
		FVantorHUDSettings Settings = UVantorFunctions::GetHUDSettings();
		Settings.bOverrideVantorViewport = bOverride;
		UVantorFunctions::SetHUDSettings(Settings);
	}

	class FMetadataTrackModes : public FMetadataSession
	{
	protected:
		void SetUp() override
		{
			FMetadataSession::SetUp();
			SwitchAlphaChannelSetting(true);
			EditorModule = MakeUnique<FScopedEditorModule>();
			UVantorFunctions::SetExposureMode(EUExposureMode::Unreal);
			FColorProfileSettings Output;
			Output.ColorSpaceName = TEXT("Output - Rec.709");
			UVantorFunctions::SetOutputColorSpace(Output);
			// The lent values are Simulcam, Physical and sRGB against the editor's VirtualCamera,
			// Unreal and Rec.709, so no check can pass by coincidence.
			Section->VantorMetadata.ApplicationMode = EUApplicationMode::Simulcam;
			Section->VantorMetadata.ExposureMode = EUExposureMode::Physical;
			Section->VantorMetadata.ColorProfile.ColorSpaceName = TEXT("Output - sRGB");
		}

		void TearDown() override
		{
			// The track's end gives the modes back for the cases that follow in this process.
			if (Sequencer) PlayTo(20.0);
			EditorBehaviour().SetApplicationMode(EUApplicationMode::VirtualCamera);
			UseViewportOverride(false);
			while (!Behaviour().GetActiveVantorViewports().IsEmpty()) Behaviour().RemoveVantorViewport(0);
			// Comes after the mode reset above, since EditorBehaviour() dereferences this pointer.
			EditorModule.Reset();
			FMetadataSession::TearDown();
		}

		// Valid from the creation of EditorModule in SetUp until its reset in TearDown.
		FVirtualCameraBehaviour& EditorBehaviour() const { return *EditorModule->Behaviour; }

		TUniquePtr<FScopedEditorModule> EditorModule;
	};

	TEST_F(FMetadataTrackModes, TheTrackTakesTheModesAndColourSpaceAndItsEndGivesThemBack)
	{
		PlayTo(1.0);
		EXPECT_EQ(EditorBehaviour().ApplicationMode, EUApplicationMode::Simulcam);
		EXPECT_EQ(UVantorFunctions::GetApplicationMode(), EUApplicationMode::Simulcam);
		EXPECT_EQ(UVantorFunctions::GetExposureMode(), EUExposureMode::Physical);
		EXPECT_EQ(OutputColorSpace(), TEXT("Output - sRGB"));
		// The mode held before the track took over is kept here while the track lends its own.
		EXPECT_EQ(EditorBehaviour().SavedApplicationMode, EUApplicationMode::VirtualCamera);

		// Time 1.0 lies inside the section and 11.0 beyond its end, so this one step is the
		// track's end.
		PlayTo(11.0);
		EXPECT_EQ(EditorBehaviour().ApplicationMode, EUApplicationMode::VirtualCamera);
		EXPECT_EQ(UVantorFunctions::GetApplicationMode(), EUApplicationMode::VirtualCamera);
		EXPECT_EQ(UVantorFunctions::GetExposureMode(), EUExposureMode::Unreal);
		EXPECT_EQ(OutputColorSpace(), TEXT("Output - Rec.709"));
	}

	TEST_F(FMetadataTrackModes, UnderTheViewportOverrideTheMasterAndReviewGoBeforeTheModesChange)
	{
		// RF_Standalone keeps the sequence from garbage collection without a reference; the flag
		// is cleared at the end of the test so that it can be collected.
		ULevelSequence* Master = NewObject<ULevelSequence>(CreatePackage(TEXT("/Game/MetadataModes/Master")), TEXT("Master"), RF_Public | RF_Standalone);
		Master->Initialize();
		ASSERT_TRUE(UVCamFunctions::SetMasterSequence(Master));
		ASSERT_TRUE(UVCamFunctions::SetReviewMode(true));
		ASSERT_NE(UVantorFunctions::GetMasterSequence(), nullptr);
		UseViewportOverride(true);
		// With a plug-in viewport the mode switch tells the HUDs; what they see then is the order.
		FPluginViewport Viewport;
		Viewport.Register();
		// Both flags start true, so the checks below also fail if the mode switch never
		// broadcasts.
		bool bReviewAtSwitch = true;
		bool bMasterAtSwitch = true;
		const FDelegateHandle Hud = FVantorModule::OnVantorHUDConfigurationChanged.AddLambda([&] {
			bReviewAtSwitch = UVantorFunctions::IsUIInReviewMode();
			bMasterAtSwitch = UVantorFunctions::GetMasterSequence() != nullptr;
		});
		PlayTo(1.0);
		// The handler writes to locals of this test by reference, so it is removed before they go
		// out of scope.
		FVantorModule::OnVantorHUDConfigurationChanged.Remove(Hud);
		EXPECT_EQ(EditorBehaviour().ApplicationMode, EUApplicationMode::Simulcam);
		EXPECT_FALSE(bReviewAtSwitch);
		EXPECT_FALSE(bMasterAtSwitch);
		EXPECT_FALSE(UVantorFunctions::IsUIInReviewMode());
		EXPECT_EQ(UVantorFunctions::GetMasterSequence(), nullptr);
		Master->ClearFlags(RF_Standalone);
		Master->MarkAsGarbage();
	}

	TEST_F(FMetadataTrackModes, WithoutTheViewportOverrideTheMasterSequenceStays)
	{
		ULevelSequence* Master = NewObject<ULevelSequence>(CreatePackage(TEXT("/Game/MetadataModes/KeptMaster")), TEXT("KeptMaster"), RF_Public | RF_Standalone);
		Master->Initialize();
		ASSERT_TRUE(UVCamFunctions::SetMasterSequence(Master));
		// Opening the take's sequence asks whether to clear the master: No keeps it.
		UE::StandIn::ScriptDialogAnswer(EAppReturnType::No);
		PlayTo(1.0);
		EXPECT_EQ(UVantorFunctions::GetMasterSequence(), Master);
		EXPECT_EQ(EditorBehaviour().ApplicationMode, EUApplicationMode::Simulcam);
		// The master is unset before the sequence is marked as garbage, so it is no longer the
		// master when it goes.
		UVCamFunctions::SetMasterSequence(nullptr);
		Master->ClearFlags(RF_Standalone);
		Master->MarkAsGarbage();
	}
}

namespace
{
	// No track was initialised, so there are no saved modes to give back. P3-DCI and Physical
	// differ from SetUp's Rec.709 and Unreal, which would make a mistaken restore visible.
	TEST_F(FMetadataTrackModes, AnEndWithoutAnInitialisationKeepsTheModesAndColourSpace)
	{
		FColorProfileSettings Output;
		Output.ColorSpaceName = TEXT("Output - P3-DCI");
		UVantorFunctions::SetOutputColorSpace(Output);
		UVantorFunctions::SetExposureMode(EUExposureMode::Physical);
		FVantorRuntimeDelegates::OnMetadataTrackDestroyed.Broadcast();
		EXPECT_EQ(OutputColorSpace(), TEXT("Output - P3-DCI"));
		EXPECT_EQ(UVantorFunctions::GetExposureMode(), EUExposureMode::Physical);
	}
}
