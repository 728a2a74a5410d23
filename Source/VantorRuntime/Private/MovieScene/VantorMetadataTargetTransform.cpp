/*
 * Reads a camera path directly from a sequence's transform curves, and stops an open Sequencer
 * from cutting the viewports. Both functions start at a section and climb its outers to the
 * sequence, and both do nothing when there is none. They share no state; the track instance calls
 * them one after the other before it places the plug-in camera.
 */
#include "VantorMetadataTargetTransform.h"

#include "Editor.h"
#include "ILevelSequenceEditorToolkit.h"
#include "ISequencer.h"
#include "MovieScene.h"
#include "MovieScene/VantorMetadataSection.h"
#include "MovieSceneSequence.h"
#include "Sections/MovieScene3DTransformSection.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "Tracks/MovieScene3DTransformTrack.h"
#include "VantorLog.h"

namespace VantorMetadataTargetTransform
{
	void Evaluate(const UVantorMetadataMovieSceneSection& Section, FFrameTime Time, FVector& InOutLocation, FQuat& InOutRotation)
	{
		const UMovieSceneSequence* Sequence = Section.GetTypedOuter<UMovieSceneSequence>();
		const UMovieScene* MovieScene = Sequence ? Sequence->GetMovieScene() : nullptr;
		if (!MovieScene) return;
		const TCHAR* Names[] = {TEXT("Location.X"), TEXT("Location.Y"), TEXT("Location.Z"), TEXT("Rotation.X"), TEXT("Rotation.Y"), TEXT("Rotation.Z")};
		double Values[6] = {InOutLocation.X, InOutLocation.Y, InOutLocation.Z, 0.0, 0.0, 0.0};
		const FRotator Start = InOutRotation.Rotator();
		// The transform channels name rotation by axis: X is roll, Y is pitch and Z is yaw.
		// MakeFromEuler below expects the same order, so these three slots must not be swapped.
		Values[3] = Start.Roll;
		Values[4] = Start.Pitch;
		Values[5] = Start.Yaw;
		for (const FMovieSceneBinding& Binding : MovieScene->GetBindings())
		{
			if (!Binding.GetName().Equals(TEXT("Vantor Camera"), ESearchCase::IgnoreCase)) continue;
			for (const UMovieSceneTrack* Track : Binding.GetTracks())
			{
				if (!Track->IsA<UMovieScene3DTransformTrack>()) continue;
				for (const UMovieSceneSection* TransformSection : Track->GetAllSections())
				{
					if (!TransformSection->IsA<UMovieScene3DTransformSection>()) continue;
					// Names and channels come from the same proxy in the same order, so one index
					// serves both arrays.
					const TArray<FMovieSceneChannelMetaData> MetaData = TransformSection->GetChannelProxy().GetMetaData<FMovieSceneDoubleChannel>();
					const TArray<FMovieSceneDoubleChannel*> Channels = TransformSection->GetChannelProxy().GetChannels<FMovieSceneDoubleChannel>();
					for (int32 Index = 0; Index < Channels.Num(); ++Index)
					{
						for (int32 Value = 0; Value < 6; ++Value)
						{
							// Channels are matched by name, not by position. Rotation.Z, for
							// example, writes slot 5, the yaw, while a scale channel matches none
							// of the six names and is passed over.
							if (MetaData[Index].Name == FName(Names[Value])) Channels[Index]->Evaluate(Time, Values[Value]);
						}
					}
				}
			}
		}
		InOutLocation = FVector(Values[0], Values[1], Values[2]);
		InOutRotation = FRotator::MakeFromEuler(FVector(Values[3], Values[4], Values[5])).Quaternion();
	}

	void TurnOffViewportCameraCuts(const UVantorMetadataMovieSceneSection& Section)
	{
		UMovieSceneSequence* Sequence = Section.GetTypedOuter<UMovieSceneSequence>();
		UAssetEditorSubsystem* Editors = GEditor && Sequence ? GEditor->GetEditorSubsystem<UAssetEditorSubsystem>() : nullptr;
		// The second argument keeps the lookup from bringing the editor to the front while the
		// sequence is being evaluated.
		IAssetEditorInstance* Editor = Editors ? Editors->FindEditorForAsset(Sequence, false) : nullptr;
		const TSharedPtr<ISequencer> Sequencer = Editor ? static_cast<ILevelSequenceEditorToolkit*>(Editor)->GetSequencer() : nullptr;
		if (!Sequencer || !Sequencer->IsPerspectiveViewportCameraCutEnabled()) return;
		// A null camera ends the current cut before cuts are switched off. After that the test
		// above returns early, so the warning comes once per switch-off and not on each
		// evaluation.
		Sequencer->UpdateCameraCut(nullptr, EMovieSceneCameraCutParams());
		Sequencer->SetPerspectiveViewportCameraCutEnabled(false);
		UE_LOG(VantorLog, Warning, TEXT("Support for viewport camera cuts is not enabled whilst using 'Override Vantor viewport', To enable viewport camera cuts please disable 'Override Vantor viewport' in the Vantor Metadata Section properties!"));
	}
}
