// The operator window's "Recording" section worked as the operator works it: the shot name,
// version, speed and pre-roll read back from the per-user settings file, the master-sequence
// picker and the project settings file, the frame-rate preset that follows an open Sequencer,
// the recording type, and the record, abort and stop buttons with the pre-roll toast, all over
// the real core.
#include "OperatorWindow/OperatorWindowSession.h"

#include "AssetPickerInput.h"
#include "FileHelpers.h"
#include "Framework/Notifications/NotificationManager.h"
#include "IDetailsView.h"
#include "LevelSequence.h"
#include "LevelSequencePlayer.h"
#include "LogCapture.h"
#include "PropertyCustomizationHelpers.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SEditableTextBox.h"

#include "Tessaly/API/RecApi.h"

#include <filesystem>

namespace
{
	// Keeps the sequences a test makes, so that the tear-down can close any Sequencer opened on
	// them.
	class FOperatorRecording : public FOperatorWindowSession
	{
	protected:
		void TearDown() override
		{
			// The editors are closed before the base class tears the session down, while the
			// editor subsystem and the sequences are still in use by it.
			for (ULevelSequence* Sequence : Sequences)
			{
				GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->CloseAllEditorsForAsset(Sequence);
			}
			FOperatorWindowSession::TearDown();
		}

		// A level sequence asset of the project at that display rate.
		ULevelSequence* MakeSequence(const TCHAR* Name, FFrameRate Rate = FFrameRate(30, 1))
		{
			// The package and the object share the name, which gives paths such as
			// /Game/Shots/Shot010.Shot010, the form the picker test looks for. RF_Standalone keeps
			// the asset alive in the editor though only a plain array refers to it.
			ULevelSequence* Sequence = NewObject<ULevelSequence>(CreatePackage(*(FString(TEXT("/Game/Shots/")) + Name)), Name, RF_Public | RF_Standalone);
			Sequence->Initialize();
			Sequence->GetMovieScene()->SetDisplayRate(Rate);
			// The second argument is a length, not an end, and counts ticks rather than display
			// frames, so it is the same 80000 for each display rate.
			Sequence->GetMovieScene()->SetPlaybackRange(FFrameNumber(0), 100 * 800);
			Sequences.Add(Sequence);
			return Sequence;
		}

		// Records a short take under that name and version. A failed ASSERT leaves only this
		// helper, and the calling test goes on with the failure recorded.
		void RecordTakeNamed(const TCHAR* Name, int32 Version)
		{
			FRecordingSettings Settings = UVantorFunctions::GetRecordingSettings();
			Settings.RecordingName = Name;
			Settings.Version = Version;
			ASSERT_TRUE(UVantorFunctions::SetRecordingSettings(Settings, false));
			ASSERT_TRUE(UVantorFunctions::StartRecording());
			ASSERT_TRUE(RunFramesUntil([] { return UVantorFunctions::IsRecording(); }));
			RunFrames(3);
			// An identifier of 0 would mean that no take came out of the recording.
			ASSERT_NE(UVantorFunctions::StopRecording().Identifier, 0u);
			RunFrames();
		}

		TSharedRef<SEditableTextBox> ShotNameBox() { return StaticCastSharedRef<SEditableTextBox>(Around(TEXT("Shot Name"), TEXT("SEditableTextBox"))); }

		// Clicks into the shot name (the caret at its end), erases it, types and presses Enter.
		void RetypeShotName(const FString& Text)
		{
			const TSharedRef<SEditableTextBox> Box = ShotNameBox();
			ASSERT_TRUE(SlateTest::Click(Box));
			// The length is read once, before the first backspace, because the text shrinks with
			// each one. An empty field gets none.
			for (int32 Erased = Box->GetText().ToString().Len(); Erased > 0; --Erased) SlateTest::Type(TEXT("\b"));
			SlateTest::Type(Text);
			// Enter commits the text; until then the typed name is only in the field.
			SlateTest::PressKey(EKeys::Enter);
			RunFrames();
		}

		// The "Recording" record of the per-user settings file after the core's next update.
		nlohmann::json StoredRecording()
		{
			// The core writes the file during its update, so a frame must run before the file is
			// read.
			RunFrames();
			const nlohmann::json Settings = ReadSettings(GlobalSettingsFile());
			// The const lookup needs a key that exists, hence the check. Without a record the
			// result is null, and comparing one of its fields fails as an ordinary mismatch.
			return Settings.is_object() && Settings.contains("Recording") ? Settings["Recording"] : nlohmann::json();
		}

		// Returns the whole file, also after one frame, for values whose place in it the tests do
		// not rely on.
		nlohmann::json StoredProjectSettings()
		{
			RunFrames();
			return ReadSettings(ProjectSettingsFile());
		}

		// The button showing the caption, as a user finds it.
		TSharedRef<SButton> Button(const FString& Caption) { return StaticCastSharedRef<SButton>(Around(Caption, TEXT("SButton"))); }
		// A widget's own flag does not tell whether it can be used: a disabled panel above it
		// blocks it too. The walk therefore goes up to the widget without a parent and stops at
		// the first disabled one.
		bool IsEnabledWithItsParents(const TSharedRef<SWidget>& Widget)
		{
			for (TSharedPtr<SWidget> Each = Widget; Each; Each = Each->GetParentWidget())
			{
				if (!Each->IsEnabled()) return false;
			}
			return true;
		}

		TSharedRef<SObjectPropertyEntryBox> MasterPicker() { return StaticCastSharedRef<SObjectPropertyEntryBox>(Around(TEXT("Master Sequence"), TEXT("SObjectPropertyEntryBox"))); }

		// Changes the pre-roll through the core and not the window, leaving the other recording
		// settings as they are.
		void SetPreRoll(float Seconds)
		{
			FRecordingSettings Settings = UVantorFunctions::GetRecordingSettings();
			Settings.PreRollSeconds = Seconds;
			ASSERT_TRUE(UVantorFunctions::SetRecordingSettings(Settings, false));
		}

		static int32 ListedToasts() { return SlateTest::ListedNotifications().Num(); }
		static std::filesystem::path RecordingsFolder() { return std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectDir())) / "Recordings"; }
		// The extension includes its dot, as in ".rec". With the error code, a folder that does
		// not exist counts as 0 files instead of throwing.
		static int32 FilesIn(const std::filesystem::path& Folder, const std::string& Extension)
		{
			int32 Count = 0;
			std::error_code Error;
			for (const auto& Entry : std::filesystem::directory_iterator(Folder, Error)) Count += Entry.path().extension() == Extension ? 1 : 0;
			return Count;
		}

		// Filled by MakeSequence and read by TearDown.
		TArray<ULevelSequence*> Sequences;
	};
}

TEST_F(FOperatorRecording, ShotNameVersionSpeedAndPreRollReachTheSettingsFileSanitisedAndClamped)
{
	RecordTakeNamed(TEXT("Take"), 1);
	// Versions 1 and 3 leave a gap on purpose: the next version must be 4, from the highest take,
	// where counting the two takes would give 3.
	RecordTakeNamed(TEXT("Take"), 3);
	FRecordingSettings Settings = UVantorFunctions::GetRecordingSettings();
	// Set through the core, the name keeps its space, which typing into the field could not
	// produce.
	Settings.RecordingName = TEXT("Vantor Shot");
	Settings.Version = 7;
	ASSERT_TRUE(UVantorFunctions::SetRecordingSettings(Settings, false));
	OpenOperatorWindow();

	// Into the field and away: the shown name, with its space, is not a new name.
	ASSERT_TRUE(SlateTest::Click(ShotNameBox()));
	// Leaving the field commits its text as Enter does. Were the unchanged name treated as new,
	// its space would be lost and version 7 replaced.
	SlateTest::MoveFocusAway();
	EXPECT_EQ(StoredRecording()["RecordingName"], "Vantor Shot");
	EXPECT_EQ(StoredRecording()["Version"], 7);

	RetypeShotName(TEXT("Take"));
	EXPECT_EQ(StoredRecording()["RecordingName"], "Take");
	EXPECT_EQ(StoredRecording()["Version"], 4) << "one more than the project's highest take of that name";

	RetypeShotName(TEXT("New Shot"));
	EXPECT_EQ(StoredRecording()["RecordingName"], "NewShot") << "a space cannot be typed";
	// No take is called NewShot, so its versions start at 1.
	EXPECT_EQ(StoredRecording()["Version"], 1);

	RetypeShotName(TEXT(""));
	// With no master sequence set, an empty name falls back to this default, here with an
	// underscore.
	EXPECT_EQ(StoredRecording()["RecordingName"], "Vantor_Shot");
	EXPECT_EQ(StoredRecording()["Version"], 1);

	const TSharedRef<SEditableTextBox> Box = ShotNameBox();
	ASSERT_TRUE(SlateTest::Click(Box));
	Box->SelectAllText();
	// Pasting brings the whole text in at once, unlike the key-by-key typing above, and the slash
	// comes out as an underscore.
	SlateTest::Paste(TEXT("a/b"));
	SlateTest::PressKey(EKeys::Enter);
	EXPECT_EQ(StoredRecording()["RecordingName"], "a_b");

	struct FTypedValue
	{
		const TCHAR* Field;
		const TCHAR* Typed;
		const char* Key;
		double Stored;
	};
	// Speed is held between 0.01 and 20, so 25 becomes 20 and 0 becomes 0.01. The pre-roll stops
	// at 30 seconds, so 45 becomes 30, while 2 is in range and stays.
	const FTypedValue Cases[] = {{TEXT("Recording Speed"), TEXT("25"), "RecordingSpeed", 20.0}, {TEXT("Recording Speed"), TEXT("0"), "RecordingSpeed", 0.01},
		{TEXT("Pre-roll countdown"), TEXT("45"), "PreRollSeconds", 30.0}, {TEXT("Pre-roll countdown"), TEXT("2"), "PreRollSeconds", 2.0}};
	for (const FTypedValue& Case : Cases)
	{
		TypeInto(Case.Field, Case.Typed);
		EXPECT_NEAR(StoredRecording()[Case.Key].get<double>(), Case.Stored, 1e-6) << TCHAR_TO_UTF8(Case.Field) << " " << TCHAR_TO_UTF8(Case.Typed);
	}
	// Version is a spin box of whole numbers, hence the template argument; 20000 is cut to 10000.
	TypeInto<int32>(TEXT("Version"), TEXT("20000"));
	EXPECT_EQ(StoredRecording()["Version"], 10000);
	EXPECT_EQ(StoredRecording()["RecordingName"], "a_b") << "the other fields keep what the store holds";
}

TEST_F(FOperatorRecording, TheMasterSequencePickerSetsClearsFollowsAndLocks)
{
	ULevelSequence* Shot = MakeSequence(TEXT("Shot010"));
	// The second sequence is later set from outside the picker, so the change can be told from the
	// first choice.
	ULevelSequence* Other = MakeSequence(TEXT("Shot020"));
	OpenOperatorWindow();

	EXPECT_EQ(Shown(TEXT("Master Sequence"))->GetToolTipText().ToString(), TEXT("Select the level sequence for the current shot"));
	const TArray<FString> Offered = SlateTest::OfferedAssets(MasterPicker());
	EXPECT_TRUE(Offered.Contains(TEXT("/Game/Shots/Shot010.Shot010")));
	EXPECT_TRUE(Offered.Contains(TEXT("/Game/Shots/Shot020.Shot020")));
	ASSERT_TRUE(SlateTest::PickAsset(MasterPicker(), TEXT("/Game/Shots/Shot010.Shot010")));
	RunFrames();
	EXPECT_EQ(UVantorFunctions::GetMasterSequence(), Shot);
	const nlohmann::json Project = StoredProjectSettings();
	// Searches the file's text, so the check holds wherever in the record the sequence is stored.
	EXPECT_NE(Project.dump().find("Shot010"), std::string::npos) << Project.dump();
	EXPECT_NE(Project.dump().find("\"bHasMasterSequence\":1"), std::string::npos) << Project.dump();

	// An empty shot name takes the master sequence's name.
	ASSERT_TRUE(SlateTest::Click(ShotNameBox()));
	for (int32 Erased = ShotNameBox()->GetText().ToString().Len(); Erased > 0; --Erased) SlateTest::Type(TEXT("\b"));
	SlateTest::PressKey(EKeys::Enter);
	// The same empty name gives Vantor_Shot when there is no master sequence.
	EXPECT_EQ(StoredRecording()["RecordingName"], "Shot010");

	ASSERT_TRUE(SlateTest::ClearAsset(MasterPicker()));
	RunFrames();
	// Clearing the picker must reach the core as no sequence at all, not leave the previous one in
	// place.
	EXPECT_EQ(UVantorFunctions::GetMasterSequence(), nullptr);

	// Set from elsewhere: the picker shows it without a rebuild.
	const TSharedRef<SObjectPropertyEntryBox> Picker = MasterPicker();
	ASSERT_TRUE(UVCamFunctions::SetMasterSequence(Other));
	RunFrames();
	EXPECT_TRUE(IsShown(TEXT("Shot020")));
	// Compares addresses: the same widget must still be there, showing the new sequence, and not a
	// new one built in its place.
	EXPECT_EQ(&MasterPicker().Get(), &Picker.Get());

	// Inert while recording and in additive mode.
	ASSERT_TRUE(UVantorFunctions::StartRecording());
	ASSERT_TRUE(RunFramesUntil([] { return UVantorFunctions::IsRecording(); }));
	// One more frame lets the window take up the recording state before its widgets are checked.
	RunFrames();
	EXPECT_FALSE(IsEnabledWithItsParents(Picker));
	UVantorFunctions::StopRecording();
	RunFrames();
	EXPECT_TRUE(IsEnabledWithItsParents(Picker));
	// The picker must be enabled again before this step, as checked just above, or the lock could
	// be left over from the take.
	FVantorRuntimeBehaviour::GetInstance()->SetAdditiveRecordingMode(true);
	RunFrames();
	EXPECT_FALSE(IsEnabledWithItsParents(Picker));
	FVantorRuntimeBehaviour::GetInstance()->SetAdditiveRecordingMode(false);
	RunFrames();

	// Saving the level keeps the master; loading another level clears it, and a player rooted
	// elsewhere stays rooted through the tear-down.
	ULevelSequencePlayer* Rooted = NewObject<ULevelSequencePlayer>(GetTransientPackage());
	// Rooting keeps the player from garbage collection during the map load, so its flag can still
	// be read afterwards.
	Rooted->AddToRoot();
	// Answers the Save As dialog in advance, so that saving the level goes through without a user.
	UE::StandIn::ScriptSaveAsAnswer(TEXT("/Game/Maps/RecordingStage"));
	ASSERT_TRUE(FEditorFileUtils::SaveCurrentLevel());
	RunFrames();
	EXPECT_EQ(UVantorFunctions::GetMasterSequence(), Other);
	GEditor->LoadMap(TEXT("/Game/Maps/Other"));
	RunFrames();
	EXPECT_EQ(UVantorFunctions::GetMasterSequence(), nullptr);
	EXPECT_TRUE(Rooted->IsRooted());
	// Releases the player again, so that it does not outlive the test as a rooted object.
	Rooted->RemoveFromRoot();
}

TEST_F(FOperatorRecording, WithAMasterInAnOpenSequencerThePresetFollowsItsDisplayRateOncePerNewRate)
{
	struct FRateCase
	{
		FFrameRate Rate;
		const TCHAR* Shown;
		bool bCreates;
		float Value;
	};
	// Rates 25 and 47.952 have no preset yet and create one; 29.97 finds an existing preset and
	// adds none. The last value is 48000 / 1001, about 47.952, which is also its name to three
	// decimals.
	const FRateCase Cases[] = {{FFrameRate(25, 1), TEXT("25"), true, 25.0f}, {FFrameRate(30000, 1001), TEXT("29.97"), false, 29.97f},
		{FFrameRate(48000, 1001), TEXT("47.952"), true, 48000.0f / 1001.0f}};
	OpenOperatorWindow();
	for (const FRateCase& Case : Cases)
	{
		// The numerator makes each name unique: Rate25, Rate30000 and Rate48000.
		ULevelSequence* Master = MakeSequence(*FString::Printf(TEXT("Rate%d"), Case.Rate.Numerator), Case.Rate);
		// Counted anew for each case, since an earlier case may have added a preset.
		const int32 Before = UVantorFunctions::GetNumFrameRates();
		ASSERT_TRUE(UVCamFunctions::SetMasterSequence(Master));
		// Playback opens the master in its Sequencer.
		FVantorRuntimeBehaviour::GetInstance()->Playback.ForceUpdateToLevelTo(Master, 0.0);
		// Several frames give the window time to notice the Sequencer. A preset added on each of
		// them would push the count below past one.
		RunFrames(3);
		ASSERT_TRUE(FVantorRuntimeBehaviour::GetInstance()->Playback.GetSequencer());
		EXPECT_EQ(UVantorFunctions::GetNumFrameRates(), Before + (Case.bCreates ? 1 : 0)) << TCHAR_TO_UTF8(Case.Shown);
		const FFrameRatePreset Equipped = UVantorFunctions::GetFrameRate(UVantorFunctions::GetEquippedFrameRate());
		EXPECT_EQ(Equipped.Name, Case.Shown);
		EXPECT_EQ(Equipped.Numerator, Case.Rate.Numerator);
		EXPECT_EQ(Equipped.Denominator, Case.Rate.Denominator);
		// The tolerance covers presets with a rounded value: 30000 / 1001 is 29.97003, not 29.97.
		EXPECT_NEAR(Equipped.Value, Case.Value, 1e-3);
		EXPECT_EQ(Showing(TEXT("Frame Rate")), Case.Shown);
		EXPECT_FALSE(IsEnabledWithItsParents(Dropdown(TEXT("Frame Rate")))) << "locked to the master sequence";
	}

	// Without a master the dropdown picks again; with Take Recorder sync the rate and the pre-roll are locked.
	ASSERT_TRUE(UVCamFunctions::SetMasterSequence(nullptr));
	RunFrames();
	EXPECT_TRUE(IsEnabledWithItsParents(Dropdown(TEXT("Frame Rate"))));
	Choose(TEXT("Frame Rate"), TEXT("24"));
	EXPECT_EQ(UVantorFunctions::GetFrameRate(UVantorFunctions::GetEquippedFrameRate()).Name, TEXT("24"));
	FVantorHUDSettings HUD = UVantorFunctions::GetHUDSettings();
	// Changed in a copy of the current HUD settings, so only the sync option differs when they are
	// written back.
	HUD.bSyncWithTakeRecorder = true;
	UVantorFunctions::SetHUDSettings(HUD);
	RunFrames();
	EXPECT_FALSE(IsEnabledWithItsParents(Dropdown(TEXT("Frame Rate"))));
	EXPECT_FALSE(IsEnabledWithItsParents(SpinBox(TEXT("Pre-roll countdown"))));
	// Recording speed stays free, which shows that the sync locks single controls and not the
	// whole section.
	EXPECT_TRUE(IsEnabledWithItsParents(SpinBox(TEXT("Recording Speed"))));
}

TEST_F(FOperatorRecording, TheViewportStreamShowsTheResolutionAndClosesThePresetsTab)
{
	OpenOperatorWindow();
	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Setup Frame Rates"))));
	RunFrames();
	// The tab must really be open first, or finding it gone after the change of type would prove
	// nothing.
	ASSERT_TRUE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorFrameRatePresetsTabId)));
	// Kept for comparison at the end: changing the type and the resolution must not touch the
	// format.
	const FVideoRecordingSettings Before = UVantorFunctions::GetVideoRecordingSettings();
	EXPECT_FALSE(IsShown(TEXT("Recording Resolution")));

	Choose(TEXT("Recording Type"), TEXT("Animation Sequence & Viewport Stream"));
	RunFrames();
	EXPECT_FALSE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorFrameRatePresetsTabId)));
	// The stream replaces the frame-rate controls with the resolution, so both the dropdown and
	// the button to its presets disappear.
	EXPECT_FALSE(IsShown(TEXT("Frame Rate")));
	EXPECT_FALSE(IsShown(TEXT("Setup Frame Rates")));
	Choose(TEXT("Recording Resolution"), TEXT("1920 x 1080"));
	const nlohmann::json Video = ReadSettings(GlobalSettingsFile())["VideoSettings"];
	EXPECT_EQ(Video["Type"], 1);
	EXPECT_EQ(Video["VideoResolution"], 4);
	// The format is checked in the file and in the core, so a value lost in either place shows up.
	EXPECT_EQ(Video["Format"], static_cast<int32>(Before.Format));
	EXPECT_EQ(UVantorFunctions::GetVideoRecordingSettings().Format, Before.Format);
}

TEST_F(FOperatorRecording, RecordCountsThePreRollDownWithItsToastWhichStopsItAndTheTakeEndsWithStop)
{
	// Two seconds are long enough to catch the countdown running and short enough to wait out in
	// the last part.
	SetPreRoll(2.0f);
	OpenOperatorWindow();

	// The toast's Stop discards the take; the toast goes at the next frame.
	ASSERT_TRUE(SlateTest::Click(Button(TEXT("Record"))));
	RunFrames();
	ASSERT_TRUE(UVantorFunctions::IsPreRolling());
	// During the countdown the record button is found under its abort caption, and Stop stays
	// disabled because no take is running yet.
	EXPECT_TRUE(IsEnabledWithItsParents(Button(TEXT("Abort pre-roll"))));
	EXPECT_FALSE(IsEnabledWithItsParents(Button(TEXT("Stop"))));
	ASSERT_EQ(ListedToasts(), 1);
	// The found texts are compared with this window, so the same words shown elsewhere would not
	// pass for the toast.
	const TSharedPtr<SWindow> ToastWindow = UE::StandIn::GetNotificationWindow();
	ASSERT_TRUE(ToastWindow);
	for (const TCHAR* Text : {TEXT("Prerolling Vantor Shot_v1"), TEXT("Recording in 2 seconds...")})
	{
		const TSharedPtr<SWidget> Found = SlateTest::FindWidgetShowingText(Text);
		ASSERT_TRUE(Found) << TCHAR_TO_UTF8(Text);
		EXPECT_EQ(FSlateApplication::Get().FindWidgetWindow(Found.ToSharedRef()), ToastWindow) << TCHAR_TO_UTF8(Text);
	}
	// The operator window has a Stop button too, so this one is found from the countdown text
	// beside it and not by its caption.
	const TSharedRef<SWidget> ToastStop = Around(TEXT("Recording in 2 seconds..."), TEXT("SButton"));
	EXPECT_EQ(FSlateApplication::Get().FindWidgetWindow(ToastStop), ToastWindow);
	const TArray<TSharedRef<SWidget>> Caption = SlateTest::FindWidgetsOfType(ToastStop, TEXT("STextBlock"));
	ASSERT_EQ(Caption.Num(), 1);
	EXPECT_EQ(StaticCastSharedRef<STextBlock>(Caption[0])->GetText().ToString(), TEXT("Stop"));
	ASSERT_TRUE(SlateTest::Click(ToastStop));
	// The countdown ends within the click itself; only the removal of the toast needs the frame
	// that follows.
	EXPECT_FALSE(UVantorFunctions::IsPreRolling());
	RunFrames();
	EXPECT_EQ(ListedToasts(), 0) << "no fade";
	// Asks the core directly, so a recording unknown to the plug-in would be noticed. No file may
	// remain either.
	EXPECT_FALSE(Tessaly::API::REC_IsRecording());
	EXPECT_EQ(FilesIn(RecordingsFolder(), ".rec"), 0);

	// "Abort pre-roll" closes it the same way.
	ASSERT_TRUE(SlateTest::Click(Button(TEXT("Record"))));
	RunFrames();
	ASSERT_EQ(ListedToasts(), 1);
	ASSERT_TRUE(SlateTest::Click(Button(TEXT("Abort pre-roll"))));
	RunFrames();
	EXPECT_EQ(ListedToasts(), 0);
	EXPECT_FALSE(UVantorFunctions::IsPreRolling());

	// Left to run: the toast closes as recording begins; "Stop" ends the take.
	ASSERT_TRUE(SlateTest::Click(Button(TEXT("Record"))));
	// How far the countdown gets in 15 frames is not fixed, so the text may say 2 or 1 seconds.
	RunFrames(15);
	EXPECT_TRUE(IsShown(TEXT("Recording in 2 seconds...")) || IsShown(TEXT("Recording in 1 seconds...")));
	// Nothing is clicked here: the pre-roll runs out by itself and must lead straight into the
	// recording.
	ASSERT_TRUE(RunFramesUntil([] { return !UVantorFunctions::IsPreRolling(); }));
	RunFrames();
	EXPECT_EQ(ListedToasts(), 0);
	EXPECT_TRUE(UVantorFunctions::IsRecording());
	EXPECT_FALSE(IsEnabledWithItsParents(Button(TEXT("Record"))));
	EXPECT_TRUE(IsEnabledWithItsParents(Button(TEXT("Stop"))));
	ASSERT_TRUE(SlateTest::Click(Button(TEXT("Stop"))));
	RunFrames(2);
	EXPECT_FALSE(UVantorFunctions::IsRecording());
	// Exactly one file in the whole test: the two aborted countdowns left none, and the finished
	// take left its own.
	EXPECT_EQ(FilesIn(RecordingsFolder(), ".rec"), 1);
}
