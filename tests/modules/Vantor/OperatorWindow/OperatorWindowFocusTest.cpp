// The focus controls of the operator window's "Camera Settings" section: the method and the
// controls it enables, the manual distance in the lens's limits, the focus target chosen in the
// level, and what LiveLink, a metadata drive and a take disable, read back from the core and
// its settings file.
#include "OperatorWindow/OperatorWindowTargetSession.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Lenses/VantorLensProfile.h"
#include "LiveLink/LiveLinkTestSource.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

namespace
{
	// The tests find the focal plane button by this exact text. A metadata drive adds no suffix to
	// it, so one lookup works in each state tested.
	const TCHAR* const FocalPlaneToolTip = TEXT("Toggle visibility of the focus plane to see actual focus distance");

	class FOperatorFocus : public FOperatorTargetSession
	{
	protected:
		// Reads the file anew on each call, so an expectation checks what was stored and not what
		// the window shows.
		nlohmann::json Focus() { return ReadSettings(ProjectSettingsFile())["Focus"]; }

		struct FEnabled
		{
			// The order here is the order of the braces in the expectations: {true, true, false,
			// true, true} means that only Distance is disabled.
			bool bMethod, bPlane, bDistance, bOffset, bTarget;
		};
		// Looks the five controls up again on each call, so a section rebuilt between two calls
		// leaves no stale widget behind.
		FEnabled Enabled()
		{
			// All five are bools, so two values swapped here would still compile and be reported
			// under the wrong label.
			return {Dropdown(TEXT("Focus Method"))->IsEnabled(), ButtonWithToolTip(FocalPlaneToolTip)->IsEnabled(), SpinBox(TEXT("Distance"))->IsEnabled(),
				SpinBox(TEXT("Offset"))->IsEnabled(), Around(TEXT("Focus Target"), TEXT("SPlatformChooser"))->IsEnabled()};
		}
		// Uses EXPECT throughout, so one call reports each control that differs; Where names the
		// state under test in the failure text.
		void ExpectEnabled(const FEnabled& Expected, const char* Where)
		{
			const FEnabled Now = Enabled();
			EXPECT_EQ(Now.bMethod, Expected.bMethod) << Where << ": Focus Method";
			EXPECT_EQ(Now.bPlane, Expected.bPlane) << Where << ": focal plane";
			EXPECT_EQ(Now.bDistance, Expected.bDistance) << Where << ": Distance";
			EXPECT_EQ(Now.bOffset, Expected.bOffset) << Where << ": Offset";
			EXPECT_EQ(Now.bTarget, Expected.bTarget) << Where << ": Focus Target";
		}
		FString ToolTipOf(const FString& Label) { return Shown(Label)->GetToolTipText().ToString(); }

		// Sets the receiving flag and the HUD override together. The HUD settings are read first
		// and written back whole, so the other HUD options keep their values. A test that passes
		// true must pass false before it checks the next state.
		static void DriveByMetadata(bool bDrive)
		{
			FVantorRuntimeBehaviour::GetInstance()->SetIsReceivingMetadata(bDrive);
			FVantorHUDSettings HUD = UVantorFunctions::GetHUDSettings();
			HUD.bOverrideVantorViewport = bDrive;
			UVantorFunctions::SetHUDSettings(HUD);
		}
	};
}

TEST_F(FOperatorFocus, TheMethodEnablesItsControlsAndManualStartsAtTheLensMinimum)
{
	OpenOperatorWindow();
	EXPECT_EQ(Showing(TEXT("Focus Method")), TEXT("None"));
	// Reading the rows leaves the menu open, so it is closed before the next step.
	EXPECT_EQ(MenuOf(TEXT("Focus Method")), (TArray<FString>{TEXT("None"), TEXT("Manual"), TEXT("Tracking")}));
	CloseMenu(TEXT("Focus Method"));
	ExpectEnabled({true, false, false, false, false}, "None");

	const float Minimum = UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens()).MinimumFocusDistance;
	// The rest depends on this start: a stored 0 lies below the lens's minimum, so the minimum
	// found after choosing Manual must have been put there by the switch.
	ASSERT_EQ(Focus()["FixedFocusDistance"].get<float>(), 0.0f);
	Choose(TEXT("Focus Method"), TEXT("Manual"));
	RunFrames();
	// The file holds the method as a number: 1 for Manual here and 2 for Tracking below.
	EXPECT_EQ(Focus()["FocusMethod"], 1);
	EXPECT_FLOAT_EQ(Focus()["FixedFocusDistance"].get<float>(), Minimum);
	ExpectEnabled({true, true, true, false, false}, "Manual");

	Choose(TEXT("Focus Method"), TEXT("Tracking"));
	RunFrames();
	EXPECT_EQ(Focus()["FocusMethod"], 2);
	// Tracking swaps the inputs: the typed distance gives way to the offset and the target, while
	// the focal plane stays available.
	ExpectEnabled({true, true, false, true, true}, "Tracking");
	EXPECT_EQ(Showing(TEXT("Focus Method")), TEXT("Tracking"));
}

TEST_F(FOperatorFocus, TheLensGivesTheLimitsAtTheNextFrame)
{
	FLensProfileSettings Settings;
	Settings.Name = TEXT("Close Focus");
	Settings.MinimumFocusDistance = 30.0f;
	Settings.MaximumFocusDistance = 10000.0f;
	const UVantorLensProfile* Lens = CreateLensProfileAsset(Settings, TEXT("CloseFocusLens"), TEXT("/Game/Vantor/LensProfiles"), false);
	// Stops the test here, because the lens is dereferenced below.
	ASSERT_NE(Lens, nullptr);
	OpenOperatorWindow();
	// Distance is enabled only under Manual, and the test types into it below.
	UVCamFunctions::SetCurrentFocusMethod(EUCameraFocusMethod::Manual);
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Lens->ID));
	// The spin boxes take the new lens's limits during a frame, so reading them straight after
	// equipping would be too early.
	RunFrames();
	EXPECT_FLOAT_EQ(SpinBox(TEXT("Distance"))->GetMinValue(), 30.0f);
	EXPECT_FLOAT_EQ(SpinBox(TEXT("Distance"))->GetMaxValue(), 10000.0f);
	// The offset shares the lens's maximum but starts at 0, not at the minimum focus distance of
	// 30.
	EXPECT_FLOAT_EQ(SpinBox(TEXT("Offset"))->GetMinValue(), 0.0f);
	EXPECT_FLOAT_EQ(SpinBox(TEXT("Offset"))->GetMaxValue(), 10000.0f);
	TypeInto(TEXT("Distance"), TEXT("250"));
	EXPECT_FLOAT_EQ(Focus()["FixedFocusDistance"].get<float>(), 250.0f);
	// 250 lies between 30 and 10000 and was stored as typed; 20000 is above the range and is
	// stored as 10000.
	TypeInto(TEXT("Distance"), TEXT("20000"));
	EXPECT_FLOAT_EQ(Focus()["FixedFocusDistance"].get<float>(), 10000.0f);
	// A length in another unit converts.
	TypeInto(TEXT("Distance"), TEXT("2 m"));
	// Distances are stored in centimetres, so 2 m becomes 200, which is inside the limits.
	EXPECT_FLOAT_EQ(Focus()["FixedFocusDistance"].get<float>(), 200.0f);
}

TEST_F(FOperatorFocus, LiveLinkAMetadataDriveAndATakeDisableTheirControls)
{
	OpenOperatorWindow();
	// Tracking leaves four of the five controls enabled, so the states below have something to
	// disable.
	Choose(TEXT("Focus Method"), TEXT("Tracking"));
	RunFrames();

	DriveByMetadata(true);
	RunFrames();
	// The drive takes even the method and the focal plane, which stay enabled or partly enabled in
	// the other two cases.
	ExpectEnabled({false, false, false, false, false}, "metadata drive");
	const TCHAR* const Suffix = TEXT(" (Disabled whilst evaluating a Metadata track)");
	EXPECT_EQ(ToolTipOf(TEXT("Focus Method")), FString(TEXT("None, Manual or Focus tracking (lies on an object)")) + Suffix);
	EXPECT_EQ(ToolTipOf(TEXT("Distance")), FString(TEXT("Manual focus was set (w/o focus tracking)")) + Suffix);
	EXPECT_EQ(ToolTipOf(TEXT("Offset")), FString(TEXT("Applies an offset to the selected focus object")) + Suffix);
	EXPECT_EQ(ToolTipOf(TEXT("Focus Target")), FString(TEXT("Select object to change the camera's focus to a specific object")) + Suffix);
	EXPECT_EQ(ButtonWithToolTip(FocalPlaneToolTip)->GetToolTipText().ToString(), FocalPlaneToolTip);
	DriveByMetadata(false);
	RunFrames();
	// The suffix must go with the drive, not stay from the last evaluation.
	EXPECT_EQ(ToolTipOf(TEXT("Offset")), TEXT("Applies an offset to the selected focus object"));

	ASSERT_TRUE(UVantorFunctions::StartRecording());
	// A successful start does not mean that the take is running yet, so frames run until the core
	// reports it.
	ASSERT_TRUE(RunFramesUntil([] { return UVantorFunctions::IsRecording(); }));
	RunFrames();
	// A take locks the choice of method alone; the other four controls stand as they do under
	// Tracking.
	ExpectEnabled({false, true, false, true, true}, "recording");
	UVantorFunctions::StopRecording();
	RunFrames();

	// A LiveLink camera whose lens data drive the focus distance.
	FScopedLiveLinkClient LiveLink;
	const TSharedPtr<FLiveLinkTestSource> Source = LiveLink.AddSource(TEXT("Test Source"));
	FLiveLinkCameraStaticData StaticData;
	StaticData.bIsFocusDistanceSupported = true;
	Source->AddCameraSubject(TEXT("Camera"), StaticData);
	FLiveLinkTrackingSettings Settings;
	Settings.TrackingSourceName = TEXT("Test Source");
	// The GUID ties the settings to this very source, written in the digits-only format.
	Settings.TrackingSourceGUID = Source->GetGuid().ToString(EGuidFormats::Digits);
	Settings.SubjectName = TEXT("Camera");
	Settings.IsCameraRole = true;
	// Together with the focus distance declared in the static data, this lets the subject's lens
	// data replace the camera's own.
	Settings.OverrideLensInformation = true;
	ASSERT_TRUE(UVantorFunctions::SetLiveLinkTrackingSettings(Settings));
	ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::LiveLink));
	ASSERT_TRUE(UVantorFunctions::ConnectTracking());
	FLiveLinkCameraFrameData Frame;
	Frame.FocusDistance = 250.0f;
	Source->PushFrame(TEXT("Camera"), Frame);
	// The pushed frame is evaluated on a later tick, so the test waits for that before it looks at
	// the controls.
	ASSERT_TRUE(RunFramesUntil([] { return FVantorRuntimeBehaviour::GetInstance()->LiveLinkTracking.IsEvaluatingFocusDistance(); }));
	RunFrames();
	// Tracking was chosen above, yet the dropdown shows Manual while LiveLink supplies the
	// distance. Distance is still disabled, unlike under a Manual chosen by hand.
	EXPECT_EQ(Showing(TEXT("Focus Method")), TEXT("Manual"));
	ExpectEnabled({false, true, false, false, false}, "LiveLink focus");
	// Tracking is turned off while the source and the scoped client still exist; both are
	// destroyed at the end of this scope.
	UVantorFunctions::SetTrackingMode(EUTrackingMode::None);
}

TEST_F(FOperatorFocus, TheFocusTargetIsAnActorOfTheLevelAndOneOfItsComponents)
{
	// The rig has a component Body with one child, Eyes, so the component menu has two levels to
	// show.
	AActor* Subject = SpawnRig(TEXT("Subject"), {{TEXT("Body"), {TEXT("Eyes")}}});
	OpenOperatorWindow();
	Choose(TEXT("Focus Method"), TEXT("Tracking"));
	RunFrames();
	PickActor(TEXT("Focus Target"), *Subject);
	EXPECT_EQ(Focus()["FocusTarget"]["Name"], "Subject");
	// Picking the actor alone already selects its component Body.
	EXPECT_EQ(Focus()["FocusTarget"]["SubName"], "Body");
	EXPECT_EQ(ComponentMenu(TEXT("Focus Target")), (TArray<FString>{TEXT("None"), TEXT("Body"), TEXT("------Eyes")}));
	// Rows count from 0: None, Body, then Eyes, so row 2 is the child.
	ASSERT_TRUE(SlateTest::PickComboRow(ComponentList(TEXT("Focus Target")), 2, SlateTest::EComboPick::Click));
	RunFrames(2);
	EXPECT_EQ(Focus()["FocusTarget"]["Asset"], "S");
	EXPECT_EQ(Focus()["FocusTarget"]["SubSubName"], "Eyes");
	EXPECT_EQ(ComponentFace(TEXT("Focus Target")), TEXT("------Eyes"));
	// The focus target leaves platforming alone.
	EXPECT_EQ(UVantorFunctions::GetPlatformMode(), EUPlatformMode::None);
}
