/*
 * Keeps the takes the user has selected apart from the one take under review, and lets a change of
 * selection drive the rest. A new selection closes open Sequencers, may ask about the take's
 * level, then stores the reviewed take and resets its export range. Opening the level is a
 * separate step that works from the stored selection. Level paths, both of takes and of the open
 * world, pass through one normalizer before they are compared, so a level being played matches its
 * saved asset.
 */
#include "Review/ReviewTools.h"

#include "Converters/CoreTextConverters.h"
#include "Engine/World.h"
#include "FileHelpers.h"
#include "Framework/Application/SlateApplication.h"
#include "Misc/MessageDialog.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

namespace
{
	// The asset path of the take's first stored level; empty when it has none.
	FString ReviewFirstRecordingLevel(uint32 Recording)
	{
		Tessaly::RecordingLevels Levels;
		if (!Tessaly::API::REC_GetRecordingLevels(static_cast<int32>(Recording), &Levels) || Levels.Levels.Count == 0) return FString();
		return CoreStringToFString(Levels.Levels.Items[0].Asset);
	}

	bool ReviewHasRecordingLevel(uint32 Recording)
	{
		Tessaly::RecordingLevels Levels;
		return Tessaly::API::REC_GetRecordingLevels(static_cast<int32>(Recording), &Levels) && Levels.Levels.Count > 0;
	}
}

// Edits the path in place. "/Game/Maps/UEDPIE_0_Stage.Stage" has its prefix at 11 and the closing
// underscore at 19, so 9 characters go; the cut at the first dot then leaves "/Game/Maps/Stage".
bool NormalizeLevelPath(FString& Path)
{
	const FString Prefix(TEXT("UEDPIE_"));
	const int32 Start = Path.Find(Prefix, ESearchCase::IgnoreCase);
	if (Start != INDEX_NONE)
	{
		// The whole instance number, whatever its digits: UEDPIE_0_ as UEDPIE_12_.
		int32 End = Start + Prefix.Len();
		while (End < Path.Len() && Path[End] != TEXT('_')) ++End;
		Path.RemoveAt(Start, End + 1 - Start);
	}
	int32 Dot = INDEX_NONE;
	if (Path.FindChar(TEXT('.'), Dot)) Path.LeftInline(Dot);
	return true;
}

FVantorIdentifier FReviewTools::GetSelectedReviewSequence() const
{
	// The UI's review mode first: it needs no question to the core, asked every frame.
	if (UVantorFunctions::IsUIInReviewMode() || UVantorFunctions::IsAdditiveRecordingMode() || UVantorFunctions::IsAdditivelyRecording()) return ReviewSequence;
	// ReviewSequence itself is kept, so the same take is reported again once one of these modes
	// returns.
	return FVantorIdentifier();
}

void FReviewTools::CloseSequencerForMasterAndReviewSequence()
{
	FVantorPlayback& Playback = FVantorRuntimeBehaviour::GetInstance()->Playback;
	if (ULevelSequence* Reviewed = ReviewSequence.Identifier != 0 ? UVantorFunctions::GetRecordingMasterSequence(ReviewSequence) : nullptr)
	{
		Playback.CloseSequenceAssetOpenedInEditor(Reviewed, false);
	}
	if (ULevelSequence* Master = UVantorFunctions::GetMasterSequence())
	{
		Playback.CloseSequenceAssetOpenedInEditor(Master, false);
	}
}

// Returns true only when exactly one take was selected and is now under review. During a recording
// the selection is still stored, but the reviewed take stays as it was.
bool FReviewTools::NotifySelectionChange(const TArray<FVantorIdentifier>& Recordings, bool bPrompt)
{
	// A take along the master sequence keeps its Sequencer: closing one rewinds it mid-take.
	if (UVantorFunctions::IsRecording())
	{
		SelectedRecordings = Recordings;
		UE_LOG(VantorLog, Warning, TEXT("Attempting to change selection while recording."));
		return false;
	}
	// Must run before SetReviewSequence, because it finds the Sequencer to close through the old
	// ReviewSequence.
	CloseSequencerForMasterAndReviewSequence();
	SelectedRecordings = Recordings;
	if (Recordings.Num() != 1)
	{
		SetReviewSequence(FVantorIdentifier());
		return false;
	}
	const FVantorIdentifier Recording = Recordings[0];
	if (bPrompt && ReviewHasRecordingLevel(Recording.Identifier))
	{
		FString Level = ReviewFirstRecordingLevel(Recording.Identifier);
		NormalizeLevelPath(Level);
		const UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
		// Without a world this stays empty, which differs from any named level, so the question is
		// still asked.
		FString Open = World ? World->GetPathName() : FString();
		NormalizeLevelPath(Open);
		if (!Open.Equals(Level, ESearchCase::CaseSensitive))
		{
			const FText Question = FText::Format(FText::FromString(TEXT("This recording was created in a level ({0}) that is currently not open. Do you want to open it now?")),
				FText::FromString(Level));
			// Yes only raises a flag; no map is loaded here, and the take goes under review
			// whatever the answer.
			if (FMessageDialog::Open(EAppMsgType::YesNo, Question) == EAppReturnType::Yes) bChangeMap = true;
		}
	}
	SetReviewSequence(Recording);
	Tessaly::API::REV_SyncSelectedRecording();
	return true;
}

void FReviewTools::SetReviewSequence(FVantorIdentifier Recording)
{
	// A field being edited commits to the take it was edited for.
	if (FSlateApplication::IsInitialized()) FSlateApplication::Get().ClearKeyboardFocus(EFocusCause::SetDirectly);
	// Selecting the same take again skips this block and so keeps an export range the user has
	// set.
	if (Recording.Identifier != ReviewSequence.Identifier)
	{
		ReviewSequence = Recording;
		// Read, changed and written back so the other export settings survive. A take of 240
		// frames gets 0 to 239; a count of 0 or below gives 0, not -1.
		FReviewExportSettings Export = UVantorFunctions::GetReviewExportSettings();
		Export.FrameStart = 0;
		// The take's last frame, as its export counts its frames.
		Export.FrameEnd = FMath::Max(Tessaly::API::REV_GetNumFrames(static_cast<int32>(Recording.Identifier)), 1) - 1;
		UVantorFunctions::SetReviewExportSettings(Export);
	}
	if (Recording.Identifier != 0)
	{
		UE_LOG(VantorLog, Log, TEXT("Reviewing Sequence %d"), Recording.Identifier);
	}
}

void FReviewTools::ChangeMapOnSelectRecording()
{
	// Cleared before any return, so one request is spent by one call.
	bChangeMap = false;
	if (SelectedRecordings.Num() != 1) return;
	FString Level = ReviewFirstRecordingLevel(SelectedRecordings[0].Identifier);
	FEditorFileUtils::SaveCurrentLevel();
	NormalizeLevelPath(Level);
	if (FEditorFileUtils::IsMapPackageAsset(Level))
	{
		// Sent while the old level is still loaded, since LoadMap replaces the world.
		FVantorRuntimeDelegates::OnDestroyReviewEditorWidget.Broadcast();
		FEditorFileUtils::LoadMap(Level, false, true);
		return;
	}
	const FString Message = TEXT("Something went wrong, couldn't load map from path ") + Level + TEXT(". Maybe the level was moved or deleted. Try to open it manually.");
	UE_LOG(VantorLog, Error, TEXT("%s"), *Message);
	FMessageDialog::Open(EAppMsgType::Ok, FText::FromString(Message));
	// Without a path, LoadMap lets the user pick the map.
	FEditorFileUtils::LoadMap();
}

void FReviewTools::SetReviewedFocalLength(float FocalLength)
{
	FocalLengthAtOverride = UVantorFunctions::GetFocalLength();
	ReviewedFocalLength = FocalLength;
	// A flag marks the override, so a focal length of 0 counts as set too.
	bReviewedFocalLengthSet = true;
}

float FReviewTools::GetReviewedFocalLength()
{
	if (!bReviewedFocalLengthSet)
	{
		// Until an override is set, each call takes the current focal length afresh.
		ReviewedFocalLength = UVantorFunctions::GetFocalLength();
	}
	return ReviewedFocalLength;
}

// Only the take's first stored level counts, and letter case must match.
bool FReviewTools::ShouldRecordingBeVisible(const FVantorIdentifier& ID) const
{
	if (!ReviewHasRecordingLevel(ID.Identifier)) return false;
	const UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	if (!IsValid(World)) return false;
	FString Level = ReviewFirstRecordingLevel(ID.Identifier);
	FString Open = World->GetPathName();
	NormalizeLevelPath(Level);
	NormalizeLevelPath(Open);
	return Open.Equals(Level, ESearchCase::CaseSensitive);
}
