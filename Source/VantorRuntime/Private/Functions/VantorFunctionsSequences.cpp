#include "VantorFunctions.h"

#include "Converters/SceneConverters.h"
#include "Editor.h"
#include "ILevelSequenceEditorToolkit.h"
#include "LevelSequence.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "Tracks/MovieSceneCinematicShotTrack.h"
#include "MovieScene/VantorMetadataTrack.h"
#include "UObject/UObjectIterator.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

using namespace Tessaly::API;

namespace
{
	void CollectSubSequences(const UMovieSceneSubTrack* Track, TArray<UMovieSceneSequence*>& Hierarchy);

	// Depth first, shots before sub-sequences. A sequence already collected is not entered again,
	// so a sequence that contains itself (directly or through others) ends the walk.
	void CollectSequenceHierarchy(UMovieSceneSequence* Sequence, TArray<UMovieSceneSequence*>& Hierarchy)
	{
		if (!Sequence || Hierarchy.Contains(Sequence)) return;
		Hierarchy.Add(Sequence);
		const UMovieScene* MovieScene = Sequence->GetMovieScene();
		if (!MovieScene) return;
		CollectSubSequences(MovieScene->FindTrack<UMovieSceneCinematicShotTrack>(), Hierarchy);
		CollectSubSequences(MovieScene->FindTrack<UMovieSceneSubTrack>(), Hierarchy);
	}

	void CollectSubSequences(const UMovieSceneSubTrack* Track, TArray<UMovieSceneSequence*>& Hierarchy)
	{
		if (!Track) return;
		for (UMovieSceneSection* Section : Track->GetAllSections())
		{
			if (const UMovieSceneSubSection* Sub = Cast<UMovieSceneSubSection>(Section)) CollectSequenceHierarchy(Sub->GetSequence(), Hierarchy);
		}
	}

	const TCHAR* const ReviewSequencePrefix = TEXT("_VantorReviewSequence_");

	// The movie scene's playback range for a take: [0, End) with End one display frame after the
	// take's last frame, as its export counts them, at the tick resolution.
	void SetTakePlaybackRange(UMovieScene& MovieScene, uint32 Id)
	{
		FFrameRatePreset Preset;
		FVantorIdentifier ID;
		ID.Identifier = Id;
		const bool bReadable = UVantorFunctions::GetRecordingFrameRateSetting(ID, Preset) && Preset.Denominator > 0 && Preset.Numerator > 0;
		const FFrameRate DisplayRate = bReadable ? FFrameRate(Preset.Numerator, Preset.Denominator) : FFrameRatePreset::DefaultRate();
		const int32 End = REV_GetNumFrames(static_cast<int32>(Id));

		MovieScene.SetDisplayRate(DisplayRate);
		const FFrameNumber EndTicks = ConvertFrameTime(FFrameTime(FFrameNumber(End)), DisplayRate, MovieScene.GetTickResolution()).FloorToFrame();
		MovieScene.SetPlaybackRange(TRange<FFrameNumber>(FFrameNumber(0), EndTicks), true);
	}

	// The transient sequence that stands in for a take's missing master sequence on a
	// multi-user client; null outside a session. Earlier takes' stand-ins leave the root set.
	ULevelSequence* GetTransientReviewSequence(uint32 Id)
	{
		FVantorRuntimeBehaviour* Behaviour = FVantorRuntimeBehaviour::GetInstance();
		if (!Behaviour || !Behaviour->MultiUser.IsRunningMultiUser()) return nullptr;

		const FString Name = FString(ReviewSequencePrefix) + FString::FromInt(static_cast<int32>(Id));
		const FString Path = FString(TEXT("/Engine/Transient.")) + Name;
		const FString Prefix = FString(TEXT("/Engine/Transient.")) + ReviewSequencePrefix;
		ULevelSequence* Existing = nullptr;
		for (TObjectIterator<ULevelSequence> It; It; ++It)
		{
			ULevelSequence* Sequence = *It;
			if (Sequence->HasAnyFlags(RF_ClassDefaultObject)) continue;
			const FString SequencePath = Sequence->GetPathName();
			if (!SequencePath.StartsWith(Prefix, ESearchCase::IgnoreCase)) continue;
			if (SequencePath.Equals(Path, ESearchCase::IgnoreCase))
			{
				Existing = Sequence;
				continue;
			}
			Sequence->RemoveFromRoot();
		}
		if (Existing) return Existing;

		ULevelSequence* Sequence = NewObject<ULevelSequence>(GetTransientPackage(), FName(*Name), RF_Transient);
		Sequence->Initialize();
		SetTakePlaybackRange(*Sequence->GetMovieScene(), Id);
		// Held while in use: review plays it across collections.
		Sequence->AddToRoot();
		return Sequence;
	}
}

ULevelSequence* UVantorFunctions::GetMasterSequence()
{
	// The setting's path whose sequence was not found: asked several times a frame, it is looked
	// for on disk again only once the setting has changed. One in memory is still found.
	static FString MissingPath;
	Tessaly::MasterSequenceSettings Settings;
	REC_GetMasterSequenceSettings(&Settings);
	const FString Path = CoreStringToFString(Settings.MasterSequence.Asset);
	if (Path.IsEmpty() || Settings.bHasMasterSequence == 0)
	{
		MissingPath.Reset();
		return nullptr;
	}
	if (Path.Equals(MissingPath, ESearchCase::CaseSensitive)) return Cast<ULevelSequence>(StaticFindObject(ULevelSequence::StaticClass(), nullptr, *Path));
	ULevelSequence* Sequence = MasterSequenceSettingsToLevelSequence(Settings);
	MissingPath = Sequence ? FString() : Path;
	return Sequence;
}

ULevelSequence* UVantorFunctions::GetRecordingMasterSequence(FVantorIdentifier ID)
{
	bool bTake = false;
	if (ULevelSequence* Sequence = FVantorRuntimeBehaviour::GetInstance()->MasterSequences.ResolveRecordingMasterSequence(ID.Identifier, &bTake)) return Sequence;
	return bTake ? GetTransientReviewSequence(ID.Identifier) : nullptr;
}

ULevelSequence* UVantorFunctions::GetReviewMasterSequence()
{
	bool bReview = false;
	if (ULevelSequence* Sequence = FVantorRuntimeBehaviour::GetInstance()->MasterSequences.ResolveReviewMasterSequence(&bReview)) return Sequence;
	return bReview ? GetTransientReviewSequence(REV_GetReviewRecordingID()) : nullptr;
}

TSharedPtr<ISequencer> UVantorFunctions::GetActiveViewportSequencerFromMasterSequence()
{
	ULevelSequence* Master = GetMasterSequence();
	if (!Master || !GEditor) return nullptr;
	// Only level sequences open in the level sequence editor.
	IAssetEditorInstance* Editor = GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->FindEditorForAsset(Master, false);
	return Editor ? static_cast<ILevelSequenceEditorToolkit*>(Editor)->GetSequencer() : nullptr;
}

void UVantorFunctions::AddRemoveMuteNodeForMetadataTrackInSequence(ULevelSequence* Sequence, bool bActive)
{
	TArray<UMovieSceneSequence*> Hierarchy;
	CollectSequenceHierarchy(Sequence, Hierarchy);
	for (UMovieSceneSequence* Member : Hierarchy)
	{
		UMovieScene* MovieScene = Member->GetMovieScene();
		if (!MovieScene) continue;
		for (const FMovieSceneBinding& Binding : MovieScene->GetBindings())
		{
			for (UMovieSceneTrack* Track : MovieScene->FindTracks(UVantorMetadataMovieSceneTrack::StaticClass(), Binding.GetObjectGuid()))
			{
				MovieScene->Modify();
				// Only dirtied, never saved: playback opens and closes sequences, and saving then
				// would write the user's unrelated unsaved changes to those packages.
				for (UMovieSceneSection* Section : Track->GetAllSections())
				{
					if (Section->TryModify()) Section->SetIsActive(bActive);
				}
			}
		}
	}
}
