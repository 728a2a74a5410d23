// The operator window's "Recording" section: the shot's master sequence, its name and version,
// the frame-rate preset, the recording type and video resolution, speed and pre-roll, and the
// buttons that start, abort and stop a take. Every control reads the stores when Slate asks and
// writes a change back at once; only the master-sequence picker edits a small object of its own.
#include "Windows/VirtualCameraGUI.h"

#include "DetailsNameWidgetOverrideCustomization.h"
#include "Framework/Docking/TabManager.h"
#include "IDetailsView.h"
#include "ISequencer.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "Options/VantorOptionTables.h"
#include "PropertyEditorModule.h"
#include "UObject/Package.h"
#include "Vantor/LevelEditorModuleName.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "VantorGlobals.h"
#include "VantorEditorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Input/NumericUnitTypeInterface.inl"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillTextField.h"
#include "Windows/SettingsRecordChange.h"

namespace
{
	// The version sits beside the shot name at its own width: enough for its label and 10000.
	constexpr float VersionFieldWidth = 160.0f;

	// Shows "Master Sequence" in place of the wrapper's property name.
	class FMasterSequenceNameOverride : public FDetailsNameWidgetOverrideCustomization
	{
	public:
		// The inner name widget and the property path are ignored, so any row of a view using this
		// override gets the same label. That suits a view with a single property.
		TSharedRef<SWidget> CustomizeName(TSharedRef<SWidget> /*InnerNameContent*/, FPropertyPath& /*Path*/) override
		{
			return SNew(Quill::Row).Label(TEXT("Master Sequence")).ToolTip(TEXT("Select the level sequence for the current shot"));
		}
	};

	bool IsNotRecording() { return !UVantorFunctions::IsRecording(); }
	// Stricter than IsNotRecording: an additive recording also locks the value between takes.
	// Recording speed and the master-sequence picker use this rule, while shot name, version, type
	// and resolution need only the end of the take.
	bool IsRecordingValueEditable() { return !UVantorFunctions::IsRecording() && !UVantorFunctions::IsAdditiveRecordingMode(); }
	// Adds the Take Recorder sync to the rule above, for the pre-roll and, through
	// IsFrameRateEditable, the frame rate. Recording speed stays editable under the sync.
	bool IsTakeRecorderRuleMet() { return IsRecordingValueEditable() && !UVantorFunctions::GetHUDSettings().bSyncWithTakeRecorder; }
	// A master sequence brings its own display rate, which GetSelectedFrameRateIndex follows, so a
	// manual choice is possible only without one.
	bool IsFrameRateEditable() { return IsTakeRecorderRuleMet() && !UVantorFunctions::GetMasterSequence(); }

	// Another client of the multi-user session records: this one may neither start nor stop.
	bool IsBlockedByMultiUser()
	{
		// The recording state counts only while a session is running; outside one, this never
		// blocks the buttons.
		const FVantorMultiUser& MultiUser = FVantorRuntimeBehaviour::GetInstance()->MultiUser;
		return MultiUser.IsRunningMultiUser() && MultiUser.IsRecording();
	}

	bool IsAnimationOnly() { return UVantorFunctions::GetVideoRecordingSettings().Type == ERecordingType::ANIMATION_SEQUENCE; }
	// This and VideoOnlyVisibility are exact opposites, so the frame-rate row and the video
	// resolution are never shown together.
	EVisibility AnimationOnlyVisibility() { return IsAnimationOnly() ? EVisibility::Visible : EVisibility::Collapsed; }
	EVisibility VideoOnlyVisibility() { return IsAnimationOnly() ? EVisibility::Collapsed : EVisibility::Visible; }

	// The position of the preset in the core's list; -1 when it is not there.
	int32 FindFrameRatePosition(FVantorIdentifier Identifier)
	{
		for (int32 Index = 0; Index < UVantorFunctions::GetNumFrameRates(); ++Index)
		{
			// Presets are matched by number, not by name or rate, so two presets with the same
			// rate remain distinct.
			if (UVantorFunctions::GetFrameRateIDByIndex(Index).Identifier == Identifier.Identifier) return Index;
		}
		return INDEX_NONE;
	}

	// A preset for a display rate: a near-whole rate is named as the whole number, else with three decimals.
	FFrameRatePreset MakeFrameRatePreset(const FFrameRate& Rate)
	{
		float Shown = static_cast<float>(Rate.Numerator) / static_cast<float>(Rate.Denominator);
		const float Whole = FMath::RoundToFloat(Shown);
		// The tolerance takes in float error but not the fractional broadcast rates. 30/1 is named
		// "30", while 24000/1001 is about 23.976, lies 0.024 away from 24 and is named "23.976".
		const bool bWhole = FMath::Abs(Shown - Whole) <= 0.001f;
		if (bWhole) Shown = Whole;
		FNumberFormattingOptions Format;
		// One integral digit is the minimum, so a rate below one keeps its leading zero, as in
		// "0.500".
		Format.MinimumIntegralDigits = 1;
		Format.MaximumIntegralDigits = 10000;
		Format.MinimumFractionalDigits = bWhole ? 0 : 3;
		Format.MaximumFractionalDigits = bWhole ? 0 : 3;
		FFrameRatePreset Preset;
		Preset.Name = FText::AsNumber(Shown, &Format).ToString();
		// The exact fraction is kept beside the rounded name, because GetSelectedFrameRateIndex
		// matches presets by numerator and denominator. A fraction rebuilt from the name would not
		// match again.
		Preset.Numerator = Rate.Numerator;
		Preset.Denominator = Rate.Denominator;
		// Computed afresh, since Shown may have been snapped to the whole number for the name.
		Preset.Value = static_cast<float>(Rate.Numerator) / static_cast<float>(Rate.Denominator);
		return Preset;
	}

	// The one button has two jobs: during a pre-roll it cancels the countdown, otherwise it starts
	// recording. Its label is chosen by the same IsPreRolling test.
	void PressRecord()
	{
		if (UVantorFunctions::IsPreRolling())
		{
			UVantorFunctions::AbortPreRoll();
			// Without this return, the press that aborts a pre-roll would go on to start a
			// recording.
			return;
		}
		UVantorFunctions::StartRecording(false);
	}

	template <typename FChange>
	void ChangeRecordingSettings(FChange Change)
	{
		// The change works on the settings record by reference and sets just its own field, so the
		// other fields pass through. The setter is wrapped because it takes a second argument.
		ChangeSettingsRecord(&UVantorFunctions::GetRecordingSettings, [](const FRecordingSettings& Settings) { UVantorFunctions::SetRecordingSettings(Settings, false); }, Change);
	}

	template <typename FChange>
	void ChangeVideoRecordingSettings(FChange Change)
	{
		// SetVideoRecordingSettings takes the record alone, so it can be passed directly, without
		// the wrapper used above.
		ChangeSettingsRecord(&UVantorFunctions::GetVideoRecordingSettings, &UVantorFunctions::SetVideoRecordingSettings, Change);
	}
}

TSharedRef<SWidget> FVirtualCameraGUI::MakeRecordingSection()
{
	// The section may be built more than once. The valid handle prevents a second registration,
	// which would run the map handler twice for each change.
	if (!MapChangedHandle.IsValid())
	{
		// A raw binding does not keep this object alive. The stored handle is what allows the
		// binding to be removed, which must happen before the object is destroyed.
		MapChangedHandle = FModuleManager::LoadModuleChecked<FLevelEditorModule>(LevelEditorModuleName).OnMapChanged().AddRaw(this, &FVirtualCameraGUI::HandleMapChanged);
	}
	// Has to run before the section is assembled, where ToSharedRef requires a valid details view.
	BuildMasterSequenceDetailsView();

	// The name is written when the text is committed, through OnShotNameCommitted, while the
	// version is written at each value change. Both stay editable in the additive mode.
	const TSharedRef<SWidget> NameRow = SNew(Quill::Row)
		+ Quill::Row::FillSlot()[SNew(Quill::TextField)
			.Label(TEXT("Shot Name"))
			.ToolTip(TEXT("Modify the name of your recording"))
			.Sanitize(true)
			.Text_Lambda([]() { return UVantorFunctions::GetRecordingSettings().RecordingName; })
			.OnTextCommitted_Raw(this, &FVirtualCameraGUI::OnShotNameCommitted)
			.IsEnabled_Lambda([]() { return IsNotRecording(); })]
		+ Quill::Row::RightSlot()[SNew(SBox).MinDesiredWidth(VersionFieldWidth)[SNew(Quill::NumericField<int32>)
			.Label(TEXT("Version"))
			.ToolTip(TEXT("Value representing a change"))
			.MinValue(0)
			.MaxValue(10000)
			.Value_Lambda([]() { return UVantorFunctions::GetRecordingSettings().Version; })
			.OnValueChanged_Lambda([](int32 Value) { ChangeRecordingSettings([Value](FRecordingSettings& Settings) { Settings.Version = Value; }); })
			.IsEnabled_Lambda([]() { return IsNotRecording(); })]];

	const TSharedRef<SWidget> FrameRateRow = SNew(Quill::Row)
		+ Quill::Row::FillSlot()[SAssignNew(FrameRateDropdown, Quill::Dropdown)
			.Label(TEXT("Frame Rate"))
			.ToolTip(TEXT("Frequency at which frames in the sequence are displayed. This is locked to the frame rate of the master sequence if one is selected."))
			.Options_Lambda([this]() { return GetFrameRateOptions(); })
			.SelectedIndex_Lambda([this]() { return GetSelectedFrameRateIndex(); })
			.OnSelectionChanged_Lambda([](int32 Index) {
				// The master sequence is tested again at the moment of the choice, so a sequence
				// set since the last enabled test still keeps its rate.
				if (!UVantorFunctions::GetMasterSequence()) UVantorFunctions::SetEquippedFrameRate(UVantorFunctions::GetFrameRateIDByIndex(Index), false);
			})
			.IsEnabled_Lambda([]() { return IsFrameRateEditable(); })
			.Visibility_Lambda([]() { return AnimationOnlyVisibility(); })]
		+ Quill::Row::FillSlot()[SNew(Quill::Button)
			.Text(TEXT("Setup Frame Rates"))
			.ToolTip(TEXT("Edit the frame rate presets in a new panel"))
			.OnClicked_Lambda([]() { OpenFrameRatePresetsTab(); })
			.Visibility_Lambda([]() { return AnimationOnlyVisibility(); })];

	const TSharedRef<SWidget> TypeRow = SNew(Quill::Row)
		+ Quill::Row::FillSlot()[SNew(Quill::Dropdown)
			.Label(TEXT("Recording Type"))
			.ToolTip(TEXT("Recording Type"))
			.Options(RecordingTypeOptions)
			.SelectedIndex_Lambda([]() { return static_cast<int32>(UVantorFunctions::GetVideoRecordingSettings().Type); })
			.OnSelectionChanged_Lambda([](int32 Index) {
				// The list position is cast straight to the enum and back for the selected index,
				// so RecordingTypeOptions must list the types in the enum's numeric order,
				// starting at 0.
				ChangeVideoRecordingSettings([Index](FVideoRecordingSettings& Settings) { Settings.Type = static_cast<ERecordingType>(Index); });
			})
			.IsEnabled_Lambda([]() { return IsNotRecording(); })];

	const TSharedRef<SWidget> ResolutionDropdown = SNew(Quill::Dropdown)
		.Label(TEXT("Recording Resolution"))
		.ToolTip(TEXT("The resolution of the outputted recording"))
		.Options(VideoResolutionOptions)
		.SelectedIndex_Lambda([]() { return static_cast<int32>(UVantorFunctions::GetVideoRecordingSettings().VideoResolution); })
		.OnSelectionChanged_Lambda([](int32 Index) {
			// The same direct cast as for the recording type: VideoResolutionOptions must follow
			// the order of EVideoResolution.
			ChangeVideoRecordingSettings([Index](FVideoRecordingSettings& Settings) { Settings.VideoResolution = static_cast<EVideoResolution>(Index); });
		})
		.IsEnabled_Lambda([]() { return IsNotRecording(); })
		.Visibility_Lambda([]() { return VideoOnlyVisibility(); });

	// The speed's lower limit of 0.01 keeps it above zero, while a pre-roll of 0 is allowed. The
	// two fields also differ in their lock: syncing with the Take Recorder disables only the
	// pre-roll.
	const TSharedRef<SWidget> SpeedRow = SNew(Quill::Row)
		+ Quill::Row::FillSlot()[SNew(Quill::NumericField<float>)
			.Label(TEXT("Recording Speed"))
			.ToolTip(TEXT("Values > 1: plays back sequence at slower speed during recording. Values < 1: let the camera movements appear slower relative to the sequence"))
			.MinValue(0.01f)
			.MaxValue(20.0f)
			.MaxFractionalDigits(2)
			.Value_Lambda([]() { return UVantorFunctions::GetRecordingSettings().RecordingSpeed; })
			.OnValueChanged_Lambda([](float Value) { ChangeRecordingSettings([Value](FRecordingSettings& Settings) { Settings.RecordingSpeed = Value; }); })
			.IsEnabled_Lambda([]() { return IsRecordingValueEditable(); })]
		+ Quill::Row::FillSlot()[SNew(Quill::Row)
			+ Quill::Row::FillSlot()[SNew(Quill::NumericField<float>)
				.Label(TEXT("Pre-roll countdown"))
				.ToolTip(TEXT("Number of seconds to prepare for evaluation before it actually starts."))
				.TypeInterface(MakeShared<TNumericUnitTypeInterface<float>>(EUnit::Seconds))
				.MinValue(0.0f)
				.MaxValue(30.0f)
				.MaxFractionalDigits(2)
				.Value_Lambda([]() { return UVantorFunctions::GetRecordingSettings().PreRollSeconds; })
				.OnValueChanged_Lambda([](float Value) { ChangeRecordingSettings([Value](FRecordingSettings& Settings) { Settings.PreRollSeconds = Value; }); })
				.IsEnabled_Lambda([]() { return IsTakeRecorderRuleMet(); })]];

	// Record and Stop test opposite recording states, so they are never both enabled, and another
	// client's recording disables both. The first button can abort a pre-roll only while
	// IsRecording still reports false, since that is what keeps it enabled.
	const TSharedRef<SWidget> ButtonRow = SNew(Quill::Row)
		+ Quill::Row::FillSlot()[SNew(Quill::Button)
			.Text_Lambda([]() { return FString(UVantorFunctions::IsPreRolling() ? TEXT("Abort pre-roll") : TEXT("Record")); })
			.ToolTip(TEXT("Starts recording"))
			.OnClicked_Lambda([]() { PressRecord(); })
			.IsEnabled_Lambda([]() { return !IsBlockedByMultiUser() && IsNotRecording(); })]
		+ Quill::Row::FillSlot()[SNew(Quill::Button)
			.Text(TEXT("Stop"))
			.ToolTip(TEXT("Stops recording"))
			.OnClicked_Lambda([]() { UVantorFunctions::StopRecording(false); })
			.IsEnabled_Lambda([]() { return !IsBlockedByMultiUser() && UVantorFunctions::IsRecording(); })];

	return SNew(Quill::Section).Title(TEXT("Recording"))
		+ Quill::Section::Slot()[MasterSequenceDetailsView.ToSharedRef()]
		+ Quill::Section::Slot()[NameRow]
		+ Quill::Section::Slot()[FrameRateRow]
		+ Quill::Section::Slot()[TypeRow]
		+ Quill::Section::Slot()[ResolutionDropdown]
		+ Quill::Section::Slot()[SpeedRow]
		+ Quill::Section::Slot()[ButtonRow];
}

void FVirtualCameraGUI::BuildMasterSequenceDetailsView()
{
	// The wrapper is made once and reused when the section is rebuilt; the details view below is
	// new each time.
	if (!MasterSequenceWrapper)
	{
		MasterSequenceWrapper = NewObject<ULevelSequenceWrapper>(GetTransientPackage());
		// The transient package does not keep its objects alive. Rooting the wrapper stops the
		// garbage collector from freeing it while the view and this object still use it.
		MasterSequenceWrapper->AddToRoot();
		// Starts the picker from the stored sequence; otherwise it would appear empty although one
		// is already set.
		MasterSequenceWrapper->SelectedMasterSequence = UVantorFunctions::GetMasterSequence();
	}
	// The delegate is bound before it is handed to the view further down, because the view
	// receives it by value and would not see a later binding.
	MasterSequenceEditingEnabled.BindStatic(&FVirtualCameraGUI::IsMasterSequenceEditable);

	FDetailsViewArgs Args;
	Args.NameAreaSettings = FDetailsViewArgs::HideNameArea;
	// One row and its picker: no search, options, favourites, lock or scroll bar.
	Args.bAllowSearch = false;
	Args.bShowOptions = false;
	Args.bShowPropertyMatrixButton = false;
	Args.bShowModifiedPropertiesOption = false;
	Args.bAllowFavoriteSystem = false;
	Args.bLockable = false;
	Args.bShowScrollBar = false;
	Args.bHideSelectionTip = true;
	// The name override takes effect through these arguments, so it has to be set before the view
	// is created from them.
	Args.DetailsNameWidgetOverrideCustomization = MakeShared<FMasterSequenceNameOverride>();
	// GetModuleChecked does not load anything: the property editor module must already be loaded,
	// or the check fails.
	MasterSequenceDetailsView = FModuleManager::GetModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor")).CreateDetailView(Args);
	MasterSequenceDetailsView->SetObject(MasterSequenceWrapper, false);
	MasterSequenceDetailsView->SetIsPropertyEditingEnabledDelegate(MasterSequenceEditingEnabled);
	// Fires for edits made through the view. A raw binding again, so this object must not be
	// destroyed while the view can still report a change.
	MasterSequenceDetailsView->OnFinishedChangingProperties().AddRaw(this, &FVirtualCameraGUI::HandleMasterSequencePicked);
}

bool FVirtualCameraGUI::IsMasterSequenceEditable() { return IsRecordingValueEditable(); }

void FVirtualCameraGUI::HandleMasterSequencePicked(const FPropertyChangedEvent& /*Event*/)
{
	// The event is not examined, because the wrapper has one property to pick. Clearing the picker
	// passes null on, the same value that HandleMapChanged uses to drop the sequence.
	UVCamFunctions::SetMasterSequence(MasterSequenceWrapper->SelectedMasterSequence);
}

void FVirtualCameraGUI::HandleMasterSequenceChanged()
{
	// The opposite direction to HandleMasterSequencePicked: the store is copied into the wrapper.
	// Assigning the field directly raises no property-change event, so the two do not call each
	// other in a loop. Before the section is first built there is no wrapper and nothing to
	// update.
	if (MasterSequenceWrapper) MasterSequenceWrapper->SelectedMasterSequence = UVantorFunctions::GetMasterSequence();
}

// Names keep the core's index order and are not made unique, so the dropdown's position can go
// directly to GetFrameRateIDByIndex.
TArray<FString> FVirtualCameraGUI::GetFrameRateOptions() const
{
	TArray<FString> Names;
	for (int32 Index = 0; Index < UVantorFunctions::GetNumFrameRates(); ++Index)
	{
		Names.Add(UVantorFunctions::GetFrameRate(UVantorFunctions::GetFrameRateIDByIndex(Index)).Name);
	}
	return Names;
}

// More than a getter: while Slate reads the selection, this can equip a preset or create one. With
// a sequencer and a master sequence it follows the sequencer's display rate; otherwise it looks up
// the equipped preset. If neither gives a position, it falls back to a 30 preset.
int32 FVirtualCameraGUI::GetSelectedFrameRateIndex()
{
	const ISequencer* Sequencer = FVantorRuntimeBehaviour::GetInstance()->Playback.GetSequencer();
	if (Sequencer && UVantorFunctions::GetMasterSequence())
	{
		const FFrameRate Rate = Sequencer->GetFocusedDisplayRate();
		for (int32 Index = 0; Index < UVantorFunctions::GetNumFrameRates(); ++Index)
		{
			const FVantorIdentifier Identifier = UVantorFunctions::GetFrameRateIDByIndex(Index);
			const FFrameRatePreset Preset = UVantorFunctions::GetFrameRate(Identifier);
			// Fractions are compared exactly and not reduced, so 30/1 and 30000/1000 count as
			// different rates although their value is the same.
			if (Preset.Denominator != Rate.Denominator || Preset.Numerator != Rate.Numerator) continue;
			// Writes only when the equipped preset differs, so repeated evaluations at an
			// unchanged rate do not call the setter.
			if (Identifier.Identifier != UVantorFunctions::GetEquippedFrameRate().Identifier) UVantorFunctions::SetEquippedFrameRate(Identifier, false);
			return Index;
		}
		// The next evaluation finds the preset made here, so each new display rate makes one.
		const FVantorIdentifier Created = UVantorFunctions::CreateFrameRate(MakeFrameRatePreset(Rate));
		// The dropdown must take in the new preset before its index is returned, or the index
		// would point past the options it holds.
		if (FrameRateDropdown) FrameRateDropdown->RefreshOptions();
		const int32 CreatedIndex = FindFrameRatePosition(Created);
		// If the new preset cannot be found in the list, it is not equipped and control drops to
		// the 30 fallback below.
		if (CreatedIndex != INDEX_NONE)
		{
			UVantorFunctions::SetEquippedFrameRate(Created, false);
			return CreatedIndex;
		}
	}
	else
	{
		// Without a sequencer or a master sequence there is no display rate to follow, so the
		// stored choice decides.
		const int32 EquippedIndex = FindFrameRatePosition(UVantorFunctions::GetEquippedFrameRate());
		if (EquippedIndex != INDEX_NONE) return EquippedIndex;
	}

	UE_LOG(VantorLog, Warning, TEXT("There is no framerate equipped, equipping 30 FPS by default now."));
	for (int32 Index = 0; Index < UVantorFunctions::GetNumFrameRates(); ++Index)
	{
		const FVantorIdentifier Identifier = UVantorFunctions::GetFrameRateIDByIndex(Index);
		// Matches on the numerator, so a 30/1 preset is taken, while 30000/1001 is passed over
		// because its numerator is 30000.
		if (UVantorFunctions::GetFrameRate(Identifier).Numerator != 30) continue;
		UVantorFunctions::SetEquippedFrameRate(Identifier, false);
		return Index;
	}
	// Nothing was equipped on this path, so the next evaluation runs the same search and logs the
	// warning again.
	return INDEX_NONE;
}

void FVirtualCameraGUI::OnShotNameCommitted(const FString& Committed)
{
	// The whole record is copied and only the name replaced, so version, speed and pre-roll are
	// written back as they were.
	FRecordingSettings Settings = UVantorFunctions::GetRecordingSettings();
	// The field hands over its text with forbidden characters as "_": the shown name, committed
	// untouched (a click into the field and away), compares the same way.
	FString Shown = Settings.RecordingName;
	// Cleans the copy in place. If "?" is forbidden and the stored name is "A?B", Shown becomes
	// "A_B"; a commit of "A_B" then counts as unchanged and the stored name keeps its "?".
	Quill::TextField::IsValidString(Shown);
	// An empty commit always continues, to receive a default name. The comparison respects case,
	// so changing "shot" to "Shot" is saved.
	if (!Committed.IsEmpty() && Committed.Equals(Shown, ESearchCase::CaseSensitive)) return;

	FString Name = Committed;
	if (Name.IsEmpty())
	{
		const ULevelSequence* Master = UVantorFunctions::GetMasterSequence();
		// An emptied field takes the master sequence's name, or "Vantor_Shot" when there is none,
		// so an empty name is never stored from here.
		Name = Master ? Master->GetName() : FString(TEXT("Vantor_Shot"));
	}
	Settings.RecordingName = Name;
	// The second argument is true here, while ChangeRecordingSettings passes false for the other
	// fields. Keep that difference when merging the two paths.
	UVantorFunctions::SetRecordingSettings(Settings, true);
}

void FVirtualCameraGUI::OpenFrameRatePresetsTab()
{
	// The tab is found by its ID, so a spawner must be registered under the same ID for the panel
	// to open.
	FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorFrameRatePresetsTabId));
}

void FVirtualCameraGUI::HandleMapChanged(UWorld* /*World*/, EMapChangeType ChangeType)
{
	// Other map changes, such as loading or saving, leave the master sequence alone. Once it is
	// cleared, the frame rate no longer follows a sequence and IsFrameRateEditable can allow a
	// manual choice again.
	if (ChangeType != EMapChangeType::TearDownWorld) return;
	// The plug-in roots no level-sequence player of its own, so it unroots none: a player rooted
	// by playback or anyone else stays rooted while in use.
	UVCamFunctions::SetMasterSequence(nullptr);
}
