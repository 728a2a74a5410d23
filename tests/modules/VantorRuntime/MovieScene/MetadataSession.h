// A take's level sequence as an export leaves it: a spawnable "Vantor Camera" with a metadata
// track and one section over 10 s, open in the Sequencer of the editor, and the plug-in's
// distortion material registered.
#pragma once

#include "Behaviour/EditorSession.h"
#include "CineCameraActor.h"
#include "CineCameraComponent.h"
#include "Editor.h"
#include "EngineUtils.h"
#include "ILevelSequenceEditorToolkit.h"
#include "ISequencer.h"
#include "LevelSequence.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "MovieScene/VantorMetadataSection.h"
#include "MovieScene/VantorMetadataTrack.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "UObject/Package.h"
#include "VantorConfig.h"

// The plug-in's distortion material; plug-in content stays registered for the process, as in the editor.
inline UMaterial* RegisterDistortionMaterial()
{
	UPackage* MaterialPackage = CreatePackage(TEXT("/Vantor/Materials/LensDistortion/Mat_VN_AnamorphicDistortion"));
	// Looks for an earlier registration first, because creating an object under a name already in
	// use would replace the one that others still point to.
	UMaterial* Material = FindObject<UMaterial>(MaterialPackage, TEXT("Mat_VN_AnamorphicDistortion"));
	return Material ? Material : NewObject<UMaterial>(MaterialPackage, TEXT("Mat_VN_AnamorphicDistortion"), RF_Public | RF_Standalone);
}

// SetUp builds the take, the first PlayTo or OpenSequencer opens it, and only then does
// SpawnedCamera() have a camera to return. Changes to Section reach the camera at a later
// evaluation.
class FMetadataSession : public FEditorSession
{
protected:
	void SetUp() override
	{
		FEditorSession::SetUp();
		Material = RegisterDistortionMaterial();
		// Counts through the whole process, so each case gets a package and a sequence name of its
		// own.
		static int32 NumTakes = 0;
		const FString Take = FString::Printf(TEXT("Take_%d"), ++NumTakes);
		Sequence = NewObject<ULevelSequence>(CreatePackage(*(TEXT("/Game/MetadataEvaluation/") + Take)), FName(*Take), RF_Public | RF_Standalone);
		Sequence->Initialize();
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		// The second value is a duration in ticks: 240000 at 24000 a second is 10 s, the same span
		// as the section.
		MovieScene->SetPlaybackRange(FFrameNumber(0), 240000);
		ACineCameraActor* Template = NewObject<ACineCameraActor>(MovieScene, TEXT("VantorCameraTemplate"));
		CameraBinding = MovieScene->AddSpawnable(TEXT("Vantor Camera"), *Template);
		Track = MovieScene->AddTrack<UVantorMetadataMovieSceneTrack>(CameraBinding);
		Section = AddSection(0, 240000);
		FOutputFormat& Format = Section->VantorMetadata.OutputFormat;
		Format.Name = TEXT("Test 36");
		Format.OutputDimensions.SensorWidth = 36.0f;
		Format.OutputDimensions.SensorHeight = 24.0f;
		// Off, so that an anamorphic lens widens the filmback itself. This is the shared class
		// default, which TearDown turns back on.
		GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = false;
	}

	void TearDown() override
	{
		// The editor is closed before its sequence is marked as garbage, so it is not left showing
		// a dead asset.
		if (UAssetEditorSubsystem* Editors = GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()) Editors->CloseAllEditorsForAsset(Sequence);
		Sequence->ClearFlags(RF_Standalone);
		Sequence->MarkAsGarbage();
		GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = true;
		FEditorSession::TearDown();
	}

	UVantorMetadataMovieSceneSection* AddSection(int32 Start, int32 End)
	{
		UVantorMetadataMovieSceneSection* New = Cast<UVantorMetadataMovieSceneSection>(Track->CreateNewSection());
		// The end is exclusive: a section from 0 to 240000 is last active at tick 239999.
		New->SetRange(TRange<FFrameNumber>(FFrameNumber(Start), FFrameNumber(End)));
		// A newly created section does not belong to the track until it is added.
		Track->AddSection(*New);
		return New;
	}

	ISequencer& OpenSequencer()
	{
		UAssetEditorSubsystem* Editors = GEditor->GetEditorSubsystem<UAssetEditorSubsystem>();
		Editors->OpenEditorForAsset(Sequence, EToolkitMode::Standalone, TSharedPtr<IToolkitHost>(), true, EAssetTypeActivationOpenedMethod::Edit);
		// Kept in the fixture so that later PlayTo calls move the same Sequencer.
		Sequencer = static_cast<ILevelSequenceEditorToolkit*>(Editors->FindEditorForAsset(Sequence, false))->GetSequencer();
		return *Sequencer;
	}

	// Moves the Sequencer to that time in seconds, which evaluates the sequence.
	void PlayTo(double Seconds, bool bEvaluateImmediately = false)
	{
		if (!Sequencer) OpenSequencer();
		// Seconds become whole ticks: 1.0 is tick 24000, and 11.0 is tick 264000, outside a
		// section that ends at 240000.
		Sequencer->SetGlobalTime(FFrameTime(FFrameNumber(int32(Seconds * 24000.0))), bEvaluateImmediately);
	}

	// The camera the Sequencer spawned for the "Vantor Camera" binding, in the editor world.
	ACineCameraActor* SpawnedCamera() const
	{
		// Null until the Sequencer is open, and also when the binding has no spawned cine camera.
		return Cast<ACineCameraActor>(Sequencer ? Sequencer->GetSpawnRegister().FindSpawnedObject(CameraBinding, MovieSceneSequenceID::Root).Get() : nullptr);
	}

	int32 NumDistortionBlendables(const UCineCameraComponent& Component) const
	{
		int32 Count = 0;
		for (const FWeightedBlendable& Blendable : Component.PostProcessSettings.WeightedBlendables.Array)
		{
			const UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Blendable.Object);
			// Counts just instances made directly from the plug-in's material; empty entries and
			// other blendables add nothing.
			Count += Instance && Instance->GetParent() == Material ? 1 : 0;
		}
		return Count;
	}

	UMaterial* Material = nullptr;
	ULevelSequence* Sequence = nullptr;
	FGuid CameraBinding;
	UVantorMetadataMovieSceneTrack* Track = nullptr;
	UVantorMetadataMovieSceneSection* Section = nullptr;
	// A shared reference: a case that wants the Sequencer collected must reset it as well as close
	// the editor.
	TSharedPtr<ISequencer> Sequencer;
};
