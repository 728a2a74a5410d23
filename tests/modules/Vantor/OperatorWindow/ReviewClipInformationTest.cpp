// The review page's "Clip Information" section with takes the real core recorded: the take's
// facts, the camera, format, lens and focal-length overrides saved into the take or cancelled,
// the master sequence with its frame offset, and the controls that playback locks.
#include "OperatorWindow/OperatorWindowSession.h"

#include "AssetPickerInput.h"
#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "LevelSequence.h"
#include "Misc/MessageDialog.h"
#include "Lenses/VantorLensProfile.h"
#include "PropertyCustomizationHelpers.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/RevApi.h"

namespace
{
	// Tests what the review page shows and saves for a take that was really recorded. A test
	// equips the lens and frame rate first, since the take gets them when it is recorded, then
	// records, calls Review and works the section's widgets through Slate. Results are read back
	// twice: from the page, and from the core through the REV_ calls and SampleRecording, so an
	// edit that is only pending can be told from one that was saved. Sequences made on the way are
	// collected so that TearDown can close their editors.
	class FReviewClipInformation : public FOperatorWindowSession
	{
	protected:
		void TearDown() override
		{
			// The call goes through GEditor and its subsystem, so it comes before the base class's
			// teardown.
			for (ULevelSequence* Sequence : Sequences) GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->CloseAllEditorsForAsset(Sequence);
			FOperatorWindowSession::TearDown();
		}

		// A take at the equipped preset, with the equipped lens and camera.
		static void EquipLens(const FString& Name)
		{
			// A name that no lens has changes nothing and reports nothing, so a test that depends
			// on the switch must check it itself. The loop runs on after a match: of two lenses
			// with the same name, the later one ends up equipped.
			for (int32 Index = 0; Index < UVantorFunctions::GetNumLenses(); ++Index)
			{
				if (UVantorFunctions::GetLens(UVantorFunctions::GetLensIDByIndex(Index)).Name == Name) UVantorFunctions::SetEquippedLens(UVantorFunctions::GetLensIDByIndex(Index));
			}
		}

		// Presets are matched by their two terms, not by their value: 30000/1000 is not taken for
		// 30/1, although both are 30 frames a second. A rate that is not listed is created and
		// then equipped.
		void EquipFrameRate(int32 Numerator, int32 Denominator)
		{
			FFrameRatePreset Preset;
			for (int32 Index = 0; Index < UVantorFunctions::GetNumFrameRates(); ++Index)
			{
				const FFrameRatePreset Listed = UVantorFunctions::GetFrameRate(UVantorFunctions::GetFrameRateIDByIndex(Index));
				if (Listed.Numerator != Numerator || Listed.Denominator != Denominator) continue;
				ASSERT_TRUE(UVantorFunctions::SetEquippedFrameRate(UVantorFunctions::GetFrameRateIDByIndex(Index)));
				return;
			}
			Preset.Name = FString::Printf(TEXT("%d/%d"), Numerator, Denominator);
			Preset.Numerator = Numerator;
			Preset.Denominator = Denominator;
			// Both terms are converted before the division: 24000/1001 gives about 23.976, where
			// an integer division would give 23.
			Preset.Value = float(Numerator) / float(Denominator);
			ASSERT_TRUE(UVantorFunctions::SetEquippedFrameRate(UVantorFunctions::CreateFrameRate(Preset)));
		}

		// The operator window on its review page with the take under review.
		void Review(FVantorIdentifier Take)
		{
			OpenOperatorWindow();
			ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Review"))));
			// The frame lets the review page come up before a take is selected on it.
			RunFrames();
			UVCamFunctions::SelectRecording({Take}, false);
			RunFrames(2);
		}

		// Package and asset share the name, so "Master24" gets the path
		// /Game/Shots/Master24.Master24, by which the asset picker is told to choose it.
		// RF_Standalone keeps the sequence from garbage collection; the plain pointers in
		// Sequences would not.
		ULevelSequence* MakeSequence(const TCHAR* Name, FFrameRate Rate)
		{
			ULevelSequence* Sequence = NewObject<ULevelSequence>(CreatePackage(*(FString(TEXT("/Game/Shots/")) + Name)), Name, RF_Public | RF_Standalone);
			Sequence->Initialize();
			Sequence->GetMovieScene()->SetDisplayRate(Rate);
			// The range is counted in ticks of the movie scene's resolution, not in display
			// frames: 240000 ticks last ten seconds at 24000 ticks a second.
			Sequence->GetMovieScene()->SetPlaybackRange(FFrameNumber(0), 24000 * 10);
			Sequences.Add(Sequence);
			return Sequence;
		}

		// The text shown beside a label of the section.
		FString ValueOf(const FString& Label)
		{
			// The label's own text is a text block too, so the value is taken from the last one.
			// Without the label, Around has already failed the test and the result is an empty
			// string.
			const TArray<TSharedRef<SWidget>> Texts = SlateTest::FindWidgetsOfType(Around(Label, TEXT("Quill::InfoLabel")), TEXT("STextBlock"));
			return Texts.IsEmpty() ? FString() : StaticCastSharedRef<STextBlock>(Texts.Last())->GetText().ToString();
		}

		// A widget's own flag stays true when only a container around it is disabled, so the walk
		// goes up to the top and one disabled parent is enough for false.
		bool IsEnabledWithItsParents(const TSharedRef<SWidget>& Widget)
		{
			for (TSharedPtr<SWidget> Each = Widget; Each; Each = Each->GetParentWidget())
			{
				if (!Each->IsEnabled()) return false;
			}
			return true;
		}

		// A click lands on the topmost window under the pointer, so a window lying over the
		// operator's would take it. The tab's own window is told apart by its address and stays
		// where it is.
		void MoveOtherWindowsAside()
		{
			for (const TSharedRef<SWindow>& Window : FSlateApplication::Get().GetTopLevelWindows())
			{
				if (&Window.Get() != Tab->GetParentWindow().Get()) Window->MoveWindowTo(FVector2D(2000.0, 0.0));
			}
			RunFrames();
		}

		// Whether the Clip Information section drew its "Focal Length" row in the last frame (the
		// Smoothing section has a row of that name too).
		bool IsClipFocalLengthShown()
		{
			// The section is looked up by its "Name" label because "Focal Length" would be
			// ambiguous.
			const TSharedRef<SWidget> Section = Around(TEXT("Name"), TEXT("Quill::Section"));
			for (const TSharedRef<SWidget>& Text : SlateTest::FindWidgetsOfType(Section, TEXT("STextBlock")))
			{
				// A hidden row can still be in the widget tree with its text, so the text counts
				// only if it painted something.
				if (StaticCastSharedRef<STextBlock>(Text)->GetText().ToString() == TEXT("Focal Length") && !SlateTest::LastPaintedElements(*Text).IsEmpty()) return true;
			}
			return false;
		}

		// Gives the camera the review currently uses, an unsaved override included, or an empty
		// string when the core has none to give.
		static FString ReviewCameraName()
		{
			Tessaly::CameraProfile Camera;
			bool bOwn = false;
			return Tessaly::API::REV_GetReviewCamera(&Camera, &bOwn) ? FString(UTF8_TO_TCHAR(Camera.Name.c_str())) : FString();
		}

		// Samples the take itself, not the review's pending edit: after a refused save
		// GetReviewFocalLength gives 50 while this still gives the recorded value.
		static float FocalLengthAt(FVantorIdentifier Take, double Seconds)
		{
			double SampleTime = 0.0;
			FVector Location;
			FQuat Rotation;
			float FocalLength = 0.0f, FStop = 0.0f, Focus = 0.0f;
			EXPECT_TRUE(UVantorFunctions::SampleRecording(Take, Seconds, SampleTime, Location, Rotation, FocalLength, FStop, Focus));
			return FocalLength;
		}

		// Stands for "there are unsaved changes" throughout the tests. It has to keep the page's
		// exact wording, or the checks that it is not shown would pass in any state.
		static constexpr const TCHAR* SavePrompt = TEXT("The recording has been changed. Do you want to save it?");
		TArray<ULevelSequence*> Sequences;
	};
}

TEST_F(FReviewClipInformation, ATakesFactsShowAndASecondCameraIsSavedIntoTheTakeOrCancelled)
{
	// The second camera gets exactly one format with a name of its own, so the Format menu shows
	// whether it follows the chosen camera. A camera without a format could not be saved into the
	// take.
	FCameraProfileSettings Second;
	Second.Name = TEXT("Second Camera");
	FOutputFormat Wide;
	Wide.Name = TEXT("Wide Open");
	Second.Formats.Add(Wide);
	ASSERT_TRUE(CreateCameraProfileAsset(Second, TEXT("SecondCamera"), TEXT("/Game/Vantor/CameraProfiles"), true, false));
	// 30000 / 1000 is 30, which the section shows as "30.0".
	EquipFrameRate(30000, 1000);
	const FVantorIdentifier Take = RecordTake(10);
	Review(Take);

	EXPECT_EQ(ValueOf(TEXT("Name")), TEXT("Vantor Shot"));
	EXPECT_EQ(ValueOf(TEXT("Version")), TEXT("1"));
	EXPECT_EQ(ValueOf(TEXT("Frame Rate")), TEXT("30.0"));
	// The expected length comes from the library because starting and stopping add frames of their
	// own to the ten that RecordTake is asked for.
	EXPECT_EQ(ValueOf(TEXT("Duration")), FString::FromInt(UVantorFunctions::GetRecordingDurationFrames(Take).Value) + TEXT(" Frames"));
	EXPECT_GT(UVantorFunctions::GetRecordingDurationFrames(Take).Value, 0);
	EXPECT_FALSE(IsShown(SavePrompt));

	const FString Recorded = ReviewCameraName();
	const TArray<FString> Cameras = MenuOf(TEXT("Camera"));
	// MenuOf leaves the menu open, and Choose opens it again itself, so it is closed in between.
	CloseMenu(TEXT("Camera"));
	ASSERT_TRUE(Cameras.Contains(TEXT("Second Camera"))) << Cameras.Num() << " cameras";
	Choose(TEXT("Camera"), TEXT("Second Camera"));
	RunFrames();
	bool bDirty = false;
	Tessaly::API::REV_GetReviewIsDirty(&bDirty);
	EXPECT_TRUE(bDirty) << TCHAR_TO_UTF8(*ReviewCameraName()) << " review " << Tessaly::API::REV_GetReviewRecordingID();
	EXPECT_TRUE(IsShown(SavePrompt));
	EXPECT_EQ(MenuOf(TEXT("Format")), TArray<FString>{TEXT("Wide Open")});
	CloseMenu(TEXT("Format"));
	// Cancel is tried before Save: it must bring the recorded camera back, which makes the same
	// choice below a change again.
	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Cancel"))));
	RunFrames();
	EXPECT_FALSE(IsShown(SavePrompt));
	EXPECT_EQ(ReviewCameraName(), Recorded);
	EXPECT_EQ(Showing(TEXT("Camera")), Recorded);

	Choose(TEXT("Camera"), TEXT("Second Camera"));
	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Save"))));
	RunFrames();
	EXPECT_FALSE(IsShown(SavePrompt));
	// The take read back from its file: the override is gone, the camera is the take's own.
	Tessaly::API::REV_ReloadOriginalReviewRecording();
	// The reload dropped whatever the review held in memory, so the name checked next can only
	// come from the saved take.
	RunFrames();
	EXPECT_EQ(ReviewCameraName(), TEXT("Second Camera"));
}

TEST_F(FReviewClipInformation, AZoomsFocalLengthIsSavedIntoEveryKeyframeAndAPrimeHidesIt)
{
	// The lens equipped at the start is expected to be a prime; the check on the hidden row below
	// confirms it.
	const FVantorAssetIdentifier Prime = UVantorFunctions::GetEquippedLens();
	const FVantorIdentifier PrimeTake = RecordTake(10);
	EquipLens(TEXT("24-70mm Zoom f/2.8"));
	// EquipLens is silent about an unknown name, so this stops the test if the zoom was not found.
	ASSERT_NE(UVantorFunctions::GetEquippedLens().Identifier.Identifier, Prime.Identifier.Identifier);
	const FVantorIdentifier ZoomTake = RecordTake(10);

	Review(PrimeTake);
	EXPECT_FALSE(IsClipFocalLengthShown()) << "a prime lens has one focal length";
	UVCamFunctions::SelectRecording({ZoomTake}, false);
	RunFrames(2);
	ASSERT_TRUE(IsClipFocalLengthShown());
	TypeInto(TEXT("Focal Length"), TEXT("50"));
	EXPECT_TRUE(IsShown(SavePrompt));
	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Save"))));
	RunFrames();
	EXPECT_FALSE(IsShown(SavePrompt));
	const double Duration = Tessaly::API::REV_GetDuration(static_cast<int32>(ZoomTake.Identifier));
	// Start, middle and end are sampled because a save that changed only the first keyframe would
	// still pass at 0.
	for (const double Seconds : {0.0, Duration / 2.0, Duration})
	{
		EXPECT_FLOAT_EQ(FocalLengthAt(ZoomTake, Seconds), 50.0f) << Seconds;
	}
}

TEST_F(FReviewClipInformation, ASaveTheCoreRefusesKeepsTheFocalLengthEditAndShowsWhy)
{
	// The camera gets no format on purpose: that is what makes the core refuse the save.
	FCameraProfileSettings Bare;
	Bare.Name = TEXT("Bare Camera");
	ASSERT_TRUE(CreateCameraProfileAsset(Bare, TEXT("BareCamera"), TEXT("/Game/Vantor/CameraProfiles"), true, false));
	EquipLens(TEXT("24-70mm Zoom f/2.8"));
	const FVantorIdentifier Take = RecordTake(10);
	const float Recorded = FocalLengthAt(Take, 0.0);
	// If the take already had 50, the checks below could not tell a refused save from a successful
	// one.
	ASSERT_NE(Recorded, 50.0f);
	Review(Take);
	const FString RecordedCamera = ReviewCameraName();
	Choose(TEXT("Camera"), TEXT("Bare Camera"));
	RunFrames();
	TypeInto(TEXT("Focal Length"), TEXT("50"));

	// The answer has to be ready before the click, since the refusal brings up a message dialog
	// that waits for one.
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Ok);
	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Save"))));
	RunFrames();
	const TArray<UE::StandIn::FShownDialog> Dialogs = UE::StandIn::TakeShownDialogs();
	ASSERT_EQ(Dialogs.Num(), 1);
	EXPECT_EQ(Dialogs[0].Message, FString(TEXT("The recording's changes could not be saved!\n"
		"Cannot save the recording: the chosen camera \"Bare Camera\" has no output format! Choose a camera that has one.")));
	EXPECT_TRUE(IsShown(SavePrompt)) << "the edit is kept";
	EXPECT_FLOAT_EQ(UVantorFunctions::GetReviewFocalLength(), 50.0f);
	EXPECT_FLOAT_EQ(FocalLengthAt(Take, 0.0), Recorded) << "the take is as it was";

	// Going back to the recorded camera removes the reason for the refusal. The focal length is
	// not typed again, so the 50 saved now is the edit that was kept.
	Choose(TEXT("Camera"), RecordedCamera);
	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Save"))));
	RunFrames();
	// The refusal's dialog was taken out of the list above, so an empty list means that this save
	// raised none.
	EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());
	EXPECT_FALSE(IsShown(SavePrompt));
	const double Duration = Tessaly::API::REV_GetDuration(static_cast<int32>(Take.Identifier));
	for (const double Seconds : {0.0, Duration})
	{
		EXPECT_FLOAT_EQ(FocalLengthAt(Take, Seconds), 50.0f) << "the kept edit saved: " << Seconds;
	}
}

TEST_F(FReviewClipInformation, AFrameOffsetCountsInTheTakesRateAndAnotherMasterRateIsFlagged)
{
	EquipLens(TEXT("24-70mm Zoom f/2.8"));
	EquipFrameRate(24000, 1001);
	const FVantorIdentifier Take24 = RecordTake(10);
	MakeSequence(TEXT("Master24"), FFrameRate(24000, 1001));
	// Set only after the first take was recorded, so Take24 has no master of its own while Take30
	// is recorded under Master30.
	ASSERT_TRUE(UVCamFunctions::SetMasterSequence(MakeSequence(TEXT("Master30"), FFrameRate(30, 1))));
	EquipFrameRate(30000, 1000);
	const FVantorIdentifier Take30 = RecordTake(10);
	// Cleared again so that the master reviewed with Take24 is the one picked on the page.
	ASSERT_TRUE(UVCamFunctions::SetMasterSequence(nullptr));
	Review(Take24);

	const TSharedRef<SObjectPropertyEntryBox> Picker = StaticCastSharedRef<SObjectPropertyEntryBox>(Around(TEXT("Master Sequence"), TEXT("SObjectPropertyEntryBox")));
	ASSERT_TRUE(SlateTest::PickAsset(Picker, TEXT("/Game/Shots/Master24.Master24")));
	RunFrames();
	Tessaly::MasterSequenceSettings Picked;
	ASSERT_TRUE(Tessaly::API::REV_GetReviewMasterSequenceSettings(&Picked));
	ASSERT_EQ(Picked.bHasMasterSequence, 1);
	ASSERT_TRUE(IsEnabledWithItsParents(Around(TEXT("Apply frame offset"), TEXT("SCheckBox"))));
	// Playback opened the master in the Sequencer's window, over the operator's: moved aside.
	MoveOtherWindowsAside();
	// Take and master are both 24000/1001, so there is no warning, and the offset field stays away
	// until its box is ticked.
	EXPECT_FALSE(IsShown(TEXT("Master Sequence doesn't match recording framerate!")));
	EXPECT_FALSE(IsShown(TEXT("Frame offset")));
	ASSERT_TRUE(SlateTest::Click(Around(TEXT("Apply frame offset"), TEXT("SCheckBox"))));
	RunFrames();
	ASSERT_TRUE(Tessaly::API::REV_GetReviewMasterSequenceSettings(&Picked));
	ASSERT_EQ(Picked.bHasCustomFrameOffset, 1);
	RunFrames();
	// The offset is an int32 field. The template argument must match it, because the cast behind
	// SpinBox is not checked.
	TypeInto<int32>(TEXT("Frame offset"), TEXT("48"));
	Tessaly::MasterSequenceSettings Settings;
	ASSERT_TRUE(Tessaly::API::REV_GetReviewMasterSequenceSettings(&Settings));
	EXPECT_EQ(Settings.bHasCustomFrameOffset, 1);
	// The core stores seconds: 48 frames at 24000/1001 are 48 * 1001 / 24000 = 2.002. Counting at
	// a plain 24 would give 2.0 and miss the tolerance.
	EXPECT_NEAR(Settings.MasterSequenceStartOffset, 2.002, 1e-9);
	EXPECT_EQ(SpinBox<int32>(TEXT("Frame offset"))->GetValue(), 48);

	// While playback plays, the overrides are locked but the focal length.
	FVantorRuntimeBehaviour::GetInstance()->Playback.PlayForward();
	RunFrames();
	// The locks can be judged only while playback really runs; if it never started, the else
	// branch fails the test instead of skipping the checks unnoticed.
	if (FVantorRuntimeBehaviour::GetInstance()->Playback.IsPlaying())
	{
		const TPair<const TCHAR*, const TCHAR*> Locked[] = {{TEXT("Frame offset"), TEXT("SSpinBox<T>")}, {TEXT("Camera"), TEXT("DropdownList")},
			{TEXT("Format"), TEXT("DropdownList")}, {TEXT("Lens"), TEXT("DropdownList")}, {TEXT("Apply frame offset"), TEXT("SCheckBox")}};
		for (const TPair<const TCHAR*, const TCHAR*>& Control : Locked)
		{
			EXPECT_FALSE(IsEnabledWithItsParents(Around(Control.Key, Control.Value))) << TCHAR_TO_UTF8(Control.Key);
		}
		EXPECT_FALSE(IsEnabledWithItsParents(Picker));
		EXPECT_TRUE(IsEnabledWithItsParents(SpinBox(TEXT("Focal Length"))));
		FVantorRuntimeBehaviour::GetInstance()->Playback.Pause();
		RunFrames();
	}
	else
	{
		ADD_FAILURE() << "playback did not play the master sequence";
	}

	// A 30000/1000 take recorded under a 30/1 master: the terms differ.
	UVCamFunctions::SelectRecording({Take30}, false);
	RunFrames(2);
	EXPECT_TRUE(IsShown(TEXT("Master Sequence doesn't match recording framerate!")));
}
