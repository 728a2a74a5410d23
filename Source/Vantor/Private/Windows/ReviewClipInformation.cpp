// The review page's "Clip Information" section: the facts of the take under review, and its
// review overrides (master sequence and frame offset, camera, format, lens and focal length),
// which the operator saves into the take or cancels. Every row reads the core and the runtime
// when Slate asks and writes a change at once.
#include "Windows/ReviewToolsGUI.h"

#include "Converters/CoreTextConverters.h"
#include "Converters/SceneConverters.h"
#include "Core/CoreRefusals.h"
#include "ISequencer.h"
#include "LevelSequence.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Input/NumericUnitTypeInterface.inl"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillHelpBox.h"
#include "Widgets/SQuillInfoLabel.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillObjectPicker.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillToggle.h"

#include "Tessaly/API/RevApi.h"

#include <limits>

namespace
{
	// Draws the section from polled attributes: Slate calls the small readers below again and
	// again, so a value changed in the core or by another row shows up without being pushed to the
	// widgets. Handlers write through the REV_ calls or UVantorFunctions; the camera handler also
	// refreshes the format dropdown, whose list depends on the camera. The offset is kept in
	// seconds and edited in frames, with TakeFrameRate() as the rate in both directions. Unsaved
	// changes live in two places, the core's review recording and the focal length preview in
	// ReviewTools, and saving, cancelling and the dirty test each deal with both.
	FVantorRuntimeBehaviour& Behaviour() { return *FVantorRuntimeBehaviour::GetInstance(); }
	FReviewTools& ReviewTools() { return Behaviour().ReviewTools; }
	FVantorPlayback& Playback() { return Behaviour().Playback; }
	bool IsNotPlaying() { return !Playback().IsPlaying(); }

	FVantorIdentifier ReviewedTake() { return ReviewTools().GetReviewSequence(); }

	// Gives an empty name and version 0 when the take cannot be read, so the Name and Version rows
	// show that instead of the record's own defaults.
	FRecordingSettings ReviewedRecording()
	{
		FRecordingSettings Settings;
		Settings.RecordingName.Reset();
		Settings.Version = 0;
		if (!UVantorFunctions::GetRecordingConfiguration(ReviewedTake(), Settings))
		{
			// Cleared a second time, so that nothing a failed read may have put into Settings
			// reaches the rows.
			Settings.RecordingName.Reset();
			Settings.Version = 0;
		}
		return Settings;
	}

	// The take's preset; the default one ("30", 30000/1000) when it cannot be read or one of its
	// terms is 0, which would make every frame-time conversion infinite.
	bool ReadTakeFrameRate(FFrameRatePreset& Preset)
	{
		// Asks for the displayed recording, whereas the name, version and duration rows ask for
		// ReviewedTake(). The terms are tested after the read has succeeded, so a failed read does
		// not judge leftovers.
		const bool bFound = UVantorFunctions::GetRecordingFrameRateSetting(UVantorFunctions::GetCurrentDisplayedRecording(), Preset)
			&& Preset.Numerator != 0 && Preset.Denominator != 0;
		if (!bFound)
		{
			// The whole preset is replaced, not just the bad term, so Value and the two terms
			// describe one rate. The false result still lets the Frame Rate row show "n/a" while
			// conversions go on with 30.
			Preset = FFrameRatePreset();
			Preset.Value = 30.0f;
		}
		return bFound;
	}

	// For arithmetic: drops the found flag, because the preset it returns has non-zero terms
	// either way and callers divide by them without a test.
	FFrameRatePreset TakeFrameRate()
	{
		FFrameRatePreset Preset;
		ReadTakeFrameRate(Preset);
		return Preset;
	}

	Tessaly::MasterSequenceSettings ReviewMasterSettings()
	{
		Tessaly::MasterSequenceSettings Settings;
		// After a failed read the record is built anew, so callers don't see one that was filled
		// in part.
		if (!Tessaly::API::REV_GetReviewMasterSequenceSettings(&Settings)) Settings = Tessaly::MasterSequenceSettings();
		return Settings;
	}

	// The sequence the review's settings name, found again only once they or it changed; none
	// without a path or while they hold no master.
	ULevelSequence* ReviewMasterSequence() { return FVantorRuntimeBehaviour::GetInstance()->MasterSequences.ResolveReviewMasterSequence(); }

	// Numeric ids equal and the same asset path text.
	bool IsSameAsset(const FVantorAssetIdentifier& Entry, const Tessaly::AssetIdentifier& Core)
	{
		// Both halves must agree. An entry with the right number but another path is no match, so
		// the selection becomes INDEX_NONE and the help box names the path that was looked for.
		return Entry.Identifier.Identifier == Core.ID && Entry.AssetPath.ToString() == CoreStringToFString(Core.AssetPath);
	}

	// A repeated name (ignoring case) gets "_1", "_2", ... until it is unique.
	void AddUniqueName(TArray<FString>& Names, const FString& Name)
	{
		FString Unique = Name;
		for (int32 Counter = 1; Names.ContainsByPredicate([&Unique](const FString& Listed) { return Listed.Equals(Unique, ESearchCase::IgnoreCase); }); ++Counter)
		{
			// Built from Name each time, so suffixes don't pile up: with "Prime" and "prime_1"
			// listed, another "Prime" fails as "Prime" and as "Prime_1" and is added as "Prime_2".
			Unique = Name + TEXT("_") + FString::FromInt(Counter);
		}
		// One entry per call, even for a repeated name, keeps a name's position equal to the index
		// of its camera or lens.
		Names.Add(Unique);
	}

	// On false the contents of Camera are not to be used; callers return early or fall back to a
	// value of their own. The second output is demanded by the call and dropped here.
	bool ReadReviewCamera(Tessaly::CameraProfile& Camera)
	{
		bool bOwn = false;
		return Tessaly::API::REV_GetReviewCamera(&Camera, &bOwn);
	}

	bool ReadReviewLens(Tessaly::LensProfile& Lens)
	{
		bool bOwn = false;
		return Tessaly::API::REV_GetReviewLens(&Lens, &bOwn);
	}

	// The core reports a camera in its own identifier type, while the format queries of
	// UVantorFunctions take the engine's; number and path are both carried over.
	FVantorAssetIdentifier ToEngineAssetIdentifier(const Tessaly::AssetIdentifier& Core)
	{
		FVantorAssetIdentifier Identifier;
		Identifier.Identifier.Identifier = Core.ID;
		Identifier.AssetPath = FText::FromString(CoreStringToFString(Core.AssetPath));
		return Identifier;
	}

	// The dropdown hands back a position in this list, which the handler passes to
	// GetCameraIDByIndex. Skipping or sorting entries here would make it select another camera.
	TArray<FString> CameraOptions()
	{
		TArray<FString> Names;
		for (int32 Index = 0; Index < UVantorFunctions::GetNumCameras(); ++Index)
		{
			AddUniqueName(Names, UVantorFunctions::GetCamera(UVantorFunctions::GetCameraIDByIndex(Index)).Name);
		}
		return Names;
	}

	// Searches by identifier and not by name, since a shown name may carry an added suffix.
	// INDEX_NONE means that the review camera could not be read or is not among the listed ones;
	// the camera help box appears in both cases.
	int32 SelectedCameraIndex()
	{
		Tessaly::CameraProfile Camera;
		if (!ReadReviewCamera(Camera)) return INDEX_NONE;
		for (int32 Index = 0; Index < UVantorFunctions::GetNumCameras(); ++Index)
		{
			if (IsSameAsset(UVantorFunctions::GetCameraIDByIndex(Index), Camera.AssetIdentifier)) return Index;
		}
		return INDEX_NONE;
	}

	// Positions count within the review camera's own formats, so the list is empty without a
	// camera and out of date once another camera is chosen. Names go in as they are, repeated or
	// not.
	TArray<FString> FormatOptions()
	{
		TArray<FString> Names;
		Tessaly::CameraProfile Camera;
		if (!ReadReviewCamera(Camera)) return Names;
		const FVantorAssetIdentifier CameraId = ToEngineAssetIdentifier(Camera.AssetIdentifier);
		for (int32 Index = 0; Index < UVantorFunctions::GetNumFormatsOfCamera(CameraId); ++Index)
		{
			Names.Add(UVantorFunctions::GetFormat(UVantorFunctions::GetFormatIDByIndexOfCamera(CameraId, Index)).Name);
		}
		return Names;
	}

	int32 SelectedFormatIndex()
	{
		Tessaly::CameraProfile Camera;
		Tessaly::OutputFormat Format;
		if (!ReadReviewCamera(Camera) || !Tessaly::API::REV_GetReviewFormat(&Format)) return INDEX_NONE;
		const FVantorAssetIdentifier CameraId = ToEngineAssetIdentifier(Camera.AssetIdentifier);
		for (int32 Index = 0; Index < UVantorFunctions::GetNumFormatsOfCamera(CameraId); ++Index)
		{
			// Compared by number alone, but just among this camera's formats: a review format that
			// the camera does not offer ends in INDEX_NONE.
			if (UVantorFunctions::GetFormatIDByIndexOfCamera(CameraId, Index).Identifier == Format.ID) return Index;
		}
		return INDEX_NONE;
	}

	// As with the cameras, the position in this list is what GetLensIDByIndex later receives, so
	// the order must stay that of the index.
	TArray<FString> LensOptions()
	{
		TArray<FString> Names;
		for (int32 Index = 0; Index < UVantorFunctions::GetNumLenses(); ++Index)
		{
			AddUniqueName(Names, UVantorFunctions::GetLens(UVantorFunctions::GetLensIDByIndex(Index)).Name);
		}
		return Names;
	}

	// INDEX_NONE stands for an unreadable lens as well as for one that is not listed, and it also
	// brings up the lens help box.
	int32 SelectedLensIndex()
	{
		Tessaly::LensProfile Lens;
		if (!ReadReviewLens(Lens)) return INDEX_NONE;
		for (int32 Index = 0; Index < UVantorFunctions::GetNumLenses(); ++Index)
		{
			if (IsSameAsset(UVantorFunctions::GetLensIDByIndex(Index), Lens.AssetIdentifier)) return Index;
		}
		return INDEX_NONE;
	}

	// The focal length row takes its limits and its visibility from this lens; a failed read
	// yields a newly built profile instead of a half-filled one.
	Tessaly::LensProfile ReviewLens()
	{
		Tessaly::LensProfile Lens;
		if (!ReadReviewLens(Lens)) Lens = Tessaly::LensProfile();
		return Lens;
	}

	// Called after the offset, its toggle or the master sequence changes, so that playback begins
	// again from frame 0 instead of going on from a position reached under the old settings.
	void RestartPlayback()
	{
		Playback().SetCurrentFrameTime(FFrameTime(0));
		Playback().JumpToStart();
	}

	// Turns the stored seconds into whole frames: 1.51 seconds at 30000/1000 is 45.3 and shows as
	// 45. An unreadable record counts as no offset.
	int32 FrameOffset()
	{
		Tessaly::MasterSequenceSettings Settings;
		if (!Tessaly::API::REV_GetReviewMasterSequenceSettings(&Settings)) return 0;
		const FFrameRatePreset Rate = TakeFrameRate();
		const double Frames = Settings.MasterSequenceStartOffset * double(Rate.Numerator) / double(Rate.Denominator);
		double Whole = FMath::FloorToDouble(Frames);
		// A fraction that is 1.0 as a sub-frame is the next frame: 48 frames at 24000/1001 stay 48.
		if (static_cast<float>(Frames - Whole) >= 1.0f) Whole += 1.0;
		// Limited while still a double, because converting a double outside the range of int32 is
		// undefined in C++.
		return static_cast<int32>(FMath::Clamp(Whole, double(std::numeric_limits<int32>::min()), double(std::numeric_limits<int32>::max())));
	}

	// Limits the offset to the end of the sequence open in the sequencer. Without a sequencer, a
	// root sequence or an upper bound there is nothing to measure against, and the field gets the
	// largest int32 as its limit.
	int32 MaxFrameOffset()
	{
		const ISequencer* Sequencer = Playback().GetSequencer();
		const UMovieSceneSequence* Sequence = Sequencer ? Sequencer->GetRootMovieSceneSequence() : nullptr;
		if (!Sequence) return std::numeric_limits<int32>::max();
		const TRange<FFrameTime> Range = FVantorPlayback::GetPlaybackRangeHelper(Sequence);
		// Rounded up, so a range that ends within a frame still admits that frame: an end at
		// 240.25 gives 241.
		return Range.HasUpperBound() ? Range.GetUpperBoundValue().CeilToFrame().Value : std::numeric_limits<int32>::max();
	}

	// The inverse of FrameOffset(): 48 frames at 24000/1001 are stored as 48 * 1001 / 24000 =
	// 2.002 seconds. Both must use the same rate, or the field would show another number than the
	// one entered.
	void SetFrameOffset(int32 Frames)
	{
		const FFrameRatePreset Rate = TakeFrameRate();
		// Widened before multiplying: 3,000,000 frames times 1001 would already exceed an int32.
		Tessaly::API::REV_SetReviewMasterSequenceStartTime(double(Frames) * double(Rate.Denominator) / double(Rate.Numerator));
		RestartPlayback();
	}

	void SetFrameOffsetApplied(bool bApplied)
	{
		Tessaly::MasterSequenceSettings Settings;
		if (Tessaly::API::REV_GetReviewMasterSequenceSettings(&Settings))
		{
			// Changes the flag in the record as just read, so the master sequence and the offset
			// go back as they were. After a failed read nothing is sent, since a default record
			// would overwrite them.
			Settings.bHasCustomFrameOffset = bApplied ? 1 : 0;
			Tessaly::API::REV_SetReviewMasterSequenceSettings(&Settings);
		}
		RestartPlayback();
	}

	// An empty choice in the picker arrives as asset data without an asset, so Chosen is null and
	// the same path serves to clear the master sequence.
	void ChooseMasterSequence(const FAssetData& Asset)
	{
		ULevelSequence* Chosen = Cast<ULevelSequence>(Asset.GetAsset());
		const Tessaly::MasterSequenceSettings Current = ReviewMasterSettings();
		// Must be found before the new settings are sent: the lookup follows the core's settings
		// and would afterwards return the new master, or none.
		ULevelSequence* Previous = ReviewMasterSequence();
		const Tessaly::MasterSequenceSettings Next = MakeMasterSequenceSettings(Chosen, Current);
		const bool bAccepted = Tessaly::API::REV_SetReviewMasterSequenceSettings(&Next);
		// The metadata track is touched once the core has accepted the choice, so a refusal leaves
		// the track of the chosen asset alone.
		if (bAccepted && Chosen) UVantorFunctions::AddRemoveMuteNodeForMetadataTrackInSequence(Chosen, false);
		Playback().ForceUpdateToLevelTo(Chosen, 0.0);
		RestartPlayback();
		// The rest belongs to clearing: the former master, if there was one, gets the opposite
		// mute call, and the sequence opened in the editor is closed.
		if (Chosen) return;
		if (bAccepted && Previous) UVantorFunctions::AddRemoveMuteNodeForMetadataTrackInSequence(Previous, true);
		Playback().CloseSequenceAssetOpenedInEditor(nullptr, true);
	}

	// The master sequence runs at another rate than the take (the terms compared, not the value).
	bool IsMasterRateMismatched()
	{
		const ULevelSequence* Master = ReviewMasterSequence();
		const UMovieScene* MovieScene = Master ? Master->GetMovieScene() : nullptr;
		// Without a master there is nothing to compare, so no warning is shown.
		if (!MovieScene) return false;
		const FFrameRate Display = MovieScene->GetDisplayRate();
		const FFrameRatePreset Rate = TakeFrameRate();
		// Equal rates written with other terms count as different: a master at 30/1 against a take
		// at 30000/1000 brings up the warning.
		return Display.Numerator != Rate.Numerator || Display.Denominator != Rate.Denominator;
	}

	// The core does not know of a focal length edit until it is saved, so that edit is asked for
	// separately. If the core's flag cannot be read, the edit alone decides.
	bool IsReviewDirty()
	{
		bool bDirty = false;
		return (Tessaly::API::REV_GetReviewIsDirty(&bDirty) && bDirty) || ReviewTools().IsFLChanged();
	}

	// The focal length goes into the take's keyframes only once the core took the save (the take
	// is written at a later update, with them): a refused save leaves the take as it was and keeps
	// the operator's edit, with the core's reason shown.
	void SaveReview()
	{
		if (!CallShowingRefusal([] { return Tessaly::API::REV_SaveReviewRecording(); }, TEXT("The recording's changes could not be saved!"))) return;
		if (!ReviewTools().IsFLChanged()) return;
		// The edited value has to be read before ResetPreview(), which drops the edit.
		Tessaly::API::REV_FORCE_OverrideFocalLength(ReviewTools().GetReviewedFocalLength());
		ReviewTools().ResetPreview();
	}

	// Undoes both kinds of change: the focal length preview held by ReviewTools, and the overrides
	// in the core, by loading the original recording again.
	void CancelReview()
	{
		if (ReviewTools().IsFLChanged()) ReviewTools().ResetPreview();
		Tessaly::API::REV_ReloadOriginalReviewRecording();
	}

	// At least one decimal and, by the default of the formatting options, at most three: 30
	// becomes "30.0" and 23.976 stays as it is. AsNumber follows the current culture, so the
	// decimal sign can be a comma.
	FString WithOneFraction(double Value)
	{
		FNumberFormattingOptions Format;
		Format.MinimumFractionalDigits = 1;
		Format.UseGrouping = false;
		return FText::AsNumber(Value, &Format).ToString();
	}

	EVisibility DirtyVisibility() { return IsReviewDirty() ? EVisibility::Visible : EVisibility::Collapsed; }
	// Collapsed gives up the row's space in the layout, where Hidden would leave a gap.
	EVisibility ShownWhen(bool bShown) { return bShown ? EVisibility::Visible : EVisibility::Collapsed; }
}

// The three dropdowns are made first and kept in members, since the camera's handler has to reach
// the format dropdown; they are put into their slots further down. Handlers that capture this need
// the object to outlive the widgets.
TSharedRef<SWidget> FReviewToolsGUI::BuildClipInformationSection()
{
	SAssignNew(ReviewCameraDropdown, Quill::Dropdown)
		.Label(TEXT("Camera"))
		.ToolTip(TEXT("Select a camera"))
		.InvalidSelectionText(FText::FromString(TEXT("Invalid Camera")))
		.Options_Lambda([]() { return CameraOptions(); })
		.SelectedIndex_Lambda([]() { return SelectedCameraIndex(); })
		.OnSelectionChanged_Lambda([this](int32 Index) {
			Tessaly::API::REV_SetReviewCamera(ToCoreAssetIdentifier(UVantorFunctions::GetCameraIDByIndex(Index)));
			// The format options were read for the previous camera. Without a refresh, a picked
			// position could refer to a format of the old list but be looked up in the new
			// camera's.
			if (ReviewFormatDropdown) ReviewFormatDropdown->RefreshOptions();
		})
		.IsEnabled_Lambda([]() { return IsNotPlaying(); });
	SAssignNew(ReviewFormatDropdown, Quill::Dropdown)
		.Label(TEXT("Format"))
		.ToolTip(TEXT("Select a format"))
		.InvalidSelectionText(FText::FromString(TEXT("Invalid Format")))
		.Options_Lambda([]() { return FormatOptions(); })
		.SelectedIndex_Lambda([]() { return SelectedFormatIndex(); })
		.OnSelectionChanged_Lambda([](int32 Index) {
			// Read again at the moment of the choice, because Index counts within the formats of
			// whichever camera is under review now, not the one at build time.
			Tessaly::CameraProfile Camera;
			if (!ReadReviewCamera(Camera)) return;
			const FVantorIdentifier Format = UVantorFunctions::GetFormatIDByIndexOfCamera(ToEngineAssetIdentifier(Camera.AssetIdentifier), Index);
			Tessaly::API::REV_SetReviewFormat(static_cast<int32>(Format.Identifier));
		})
		.IsEnabled_Lambda([]() { return IsNotPlaying(); });
	SAssignNew(ReviewLensDropdown, Quill::Dropdown)
		.Label(TEXT("Lens"))
		.ToolTip(TEXT("Select a lens"))
		.InvalidSelectionText(FText::FromString(TEXT("Invalid Lens")))
		.Options_Lambda([]() { return LensOptions(); })
		.SelectedIndex_Lambda([]() { return SelectedLensIndex(); })
		.OnSelectionChanged_Lambda([](int32 Index) { Tessaly::API::REV_SetReviewLens(ToCoreAssetIdentifier(UVantorFunctions::GetLensIDByIndex(Index))); })
		.IsEnabled_Lambda([]() { return IsNotPlaying(); });

	// The messages and buttons are polled separately, so several warnings can stand together.
	// Built here and placed as the last slot of the section.
	const TSharedRef<SWidget> Prompt = SNew(Quill::Section)
		+ Quill::Section::Slot()[SNew(Quill::HelpBox)
			.MessageType(EHelpboxMessageType::Warning)
			.Message(TEXT("Master Sequence doesn't match recording framerate!"))
			.IsShown_Lambda([]() { return IsMasterRateMismatched(); })]
		+ Quill::Section::Slot()[SNew(Quill::HelpBox)
			.MessageType(EHelpboxMessageType::Warning)
			.Message_Lambda([]() {
				Tessaly::CameraProfile Camera;
				// With an unreadable camera the message ends after "path:", as there is no path to
				// name.
				const FString Path = ReadReviewCamera(Camera) ? CoreStringToFString(Camera.AssetIdentifier.AssetPath) : FString();
				return FString::Printf(TEXT("Camera Profile asset not found at path: %s"), *Path);
			})
			.IsShown_Lambda([]() { return SelectedCameraIndex() == INDEX_NONE; })]
		+ Quill::Section::Slot()[SNew(Quill::HelpBox)
			.MessageType(EHelpboxMessageType::Warning)
			.Message_Lambda([]() {
				Tessaly::LensProfile Lens;
				const FString Path = ReadReviewLens(Lens) ? CoreStringToFString(Lens.AssetIdentifier.AssetPath) : FString();
				return FString::Printf(TEXT("Lens Profile asset not found at path: %s"), *Path);
			})
			.IsShown_Lambda([]() { return SelectedLensIndex() == INDEX_NONE; })]
		+ Quill::Section::Slot()[SNew(Quill::HelpBox)
			.MessageType(EHelpboxMessageType::Warning)
			.Message(TEXT("The recording has been changed. Do you want to save it?"))
			.IsShown_Lambda([]() { return IsReviewDirty(); })]
		+ Quill::Section::Slot()[SNew(Quill::Row)
			+ Quill::Row::FillSlot()[SNew(Quill::Button)
				.Text(TEXT("Cancel"))
				.ToolTip(TEXT("Cancel the changes"))
				.OnClicked_Lambda([]() { CancelReview(); })
				.Visibility_Lambda([]() { return DirtyVisibility(); })]
			+ Quill::Row::FillSlot()[SNew(Quill::Button)
				.Text(TEXT("Save"))
				.ToolTip(TEXT("Save the changes"))
				.OnClicked_Lambda([]() { SaveReview(); })
				.Visibility_Lambda([]() { return DirtyVisibility(); })]];

	return SNew(Quill::Section)
		.Title(TEXT("Clip Information"))
		.Collapsible(true)
		.Visibility_Lambda([]() {
			// Needs exactly one selected recording with a non-zero identifier. Hidden, unlike
			// Collapsed, keeps the section's space while it is not shown.
			const TArray<FVantorIdentifier> Selected = ReviewTools().GetSelectedRecordings();
			return Selected.Num() == 1 && Selected[0].Identifier != 0 ? EVisibility::Visible : EVisibility::Hidden;
		})
		+ Quill::Section::Slot()[SNew(Quill::InfoLabel).Label(TEXT("Name")).Text_Lambda([]() { return ReviewedRecording().RecordingName; })]
		+ Quill::Section::Slot()[SNew(Quill::InfoLabel).Label(TEXT("Version")).Text_Lambda([]() { return FString::FromInt(ReviewedRecording().Version); })]
		+ Quill::Section::Slot()[SNew(Quill::InfoLabel)
			.Label(TEXT("Frame Rate"))
			.ToolTip_Lambda([]() {
				// Tooltip and text each read the preset again and go by the same result, so the
				// explanation appears just when the text is "n/a".
				FFrameRatePreset Preset;
				return ReadTakeFrameRate(Preset) ? FString() : FString(TEXT("Frame Rate Preset not found!"));
			})
			.Text_Lambda([]() {
				FFrameRatePreset Preset;
				return ReadTakeFrameRate(Preset) ? WithOneFraction(Preset.Value) : FString(TEXT("n/a"));
			})]
		+ Quill::Section::Slot()[SNew(Quill::InfoLabel)
			.Label(TEXT("Duration"))
			.Text_Lambda([]() { return FString::FromInt(UVantorFunctions::GetRecordingDurationFrames(ReviewedTake()).Value) + TEXT(" Frames"); })]
		+ Quill::Section::Slot()[SNew(Quill::InfoLabel)
			.ReserveLabelSpace(false)
			.Text_Lambda([]() { return WithOneFraction(Tessaly::API::REV_GetDuration(static_cast<int32>(ReviewedTake().Identifier))) + TEXT(" Seconds"); })]
		+ Quill::Section::Slot()[SNew(Quill::Toggle)
			.Label(TEXT("Apply frame offset"))
			.ToolTip(TEXT("Set a frame offset from the beginning of the master sequence (If there is one)"))
			.IsChecked_Lambda([]() { return ReviewMasterSettings().bHasCustomFrameOffset != 0; })
			.OnToggled_Lambda([](bool bApplied) { SetFrameOffsetApplied(bApplied); })
			.IsEnabled_Lambda([]() { return IsNotPlaying() && ReviewMasterSettings().bHasMasterSequence != 0; })]
		+ Quill::Section::Slot()[SNew(Quill::NumericField<int32>)
			.Label(TEXT("Frame offset"))
			.ToolTip(TEXT("The amount of frames to offset from the start of the master sequence"))
			.MinValue(0)
			.MaxValue_Lambda([]() { return MaxFrameOffset(); })
			.Value_Lambda([]() { return FrameOffset(); })
			.OnValueChanged_Lambda([](int32 Frames) { SetFrameOffset(Frames); })
			.Visibility_Lambda([]() { return ShownWhen(ReviewMasterSettings().bHasCustomFrameOffset != 0); })
			.IsEnabled_Lambda([]() { return IsNotPlaying(); })]
		+ Quill::Section::Slot()[SNew(Quill::ObjectPicker)
			.Label(TEXT("Master Sequence"))
			.ToolTip(TEXT("Select the level sequence for this recording"))
			.AllowedClass(ULevelSequence::StaticClass())
			.ObjectPath_Lambda([]() {
				const ULevelSequence* Master = ReviewMasterSequence();
				return Master ? Master->GetPathName() : FString();
			})
			.OnObjectChanged_Lambda([](const FAssetData& Asset) { ChooseMasterSequence(Asset); })
			.IsEnabled_Lambda([]() { return IsNotPlaying(); })]
		+ Quill::Section::Slot()[ReviewCameraDropdown.ToSharedRef()]
		+ Quill::Section::Slot()[ReviewFormatDropdown.ToSharedRef()]
		+ Quill::Section::Slot()[ReviewLensDropdown.ToSharedRef()]
		+ Quill::Section::Slot()[SNew(Quill::NumericField<float>)
			.Label(TEXT("Focal Length"))
			.TypeInterface(MakeShared<TNumericUnitTypeInterface<float>>(EUnit::Millimeters))
			.MaxFractionalDigits(2)
			.MinValue_Lambda([]() { return ReviewLens().MinFocalLength; })
			.MaxValue_Lambda([]() { return ReviewLens().MaxFocalLength; })
			.Value_Lambda([]() { return UVantorFunctions::GetReviewFocalLength(); })
			.OnValueChanged_Lambda([](float Millimetres) { UVantorFunctions::SetReviewFocalLength(Millimetres); })
			.Visibility_Lambda([]() {
				// A lens with a fixed focal length leaves nothing to choose: limits of 50 and 50
				// remove the row, 24 and 70 show it.
				const Tessaly::LensProfile Lens = ReviewLens();
				return ShownWhen(Lens.MinFocalLength != Lens.MaxFocalLength);
			})]
		+ Quill::Section::Slot()[Prompt];
}
