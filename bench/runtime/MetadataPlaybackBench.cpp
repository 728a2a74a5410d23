// A take's metadata track animated per frame in the Sequencer (the camera driven from the
// section) against the behaviour's own camera application of the same lens and format; the
// anamorphic squeeze of one view against one read of the equipped lens.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "Camera/AnamorphicViewExtension.h"
#include "CineCameraActor.h"
#include "Converters/CoreTextConverters.h"
#include "Editor.h"
#include "EditorFrame.h"
#include "ILevelSequenceEditorToolkit.h"
#include "ISequencer.h"
#include "LevelEditorViewport.h"
#include "LevelSequence.h"
#include "Materials/Material.h"
#include "MovieScene/VantorMetadataSection.h"
#include "MovieScene/VantorMetadataTrack.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "UObject/Package.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"
#include "TestViewport.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewports/VirtualCameraViewportClient.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/PkgApi.h"

namespace
{
	// Sequencer time counts ticks of the movie scene's tick resolution, not display frames. At
	// 24000 ticks per second, 400 ticks are one frame at 60 fps.
	constexpr int32 MetadataTicksPerFrame = 400;

	// Gives the lens as the core's own LensProfile, the type ApplyCameraSettings takes. It is
	// called before the timed loop, so the package lookup stays out of the figure.
	void EquippedCoreLens(Tessaly::LensProfile& Lens)
	{
		Tessaly::API::PKG_GetLensProfile(ToCoreAssetIdentifier(UVantorFunctions::GetEquippedLens()), &Lens);
	}

	ULevelSequence* MetadataBenchSequence()
	{
		// The library may call a benchmark function several times while it settles the iteration
		// count. The counter gives each sequence its own package and name, MetadataBench_1 first,
		// so a later call does not create an object over an earlier one.
		static int32 NumSequences = 0;
		const FString Name = FString::Printf(TEXT("MetadataBench_%d"), ++NumSequences);
		// An empty material under this path lets a lookup by name succeed. It is created only when
		// absent, and RF_Standalone keeps it through garbage collection in the editor.
		if (!FindObject<UMaterial>(CreatePackage(TEXT("/Vantor/Materials/LensDistortion/Mat_VN_AnamorphicDistortion")), TEXT("Mat_VN_AnamorphicDistortion")))
		{
			NewObject<UMaterial>(CreatePackage(TEXT("/Vantor/Materials/LensDistortion/Mat_VN_AnamorphicDistortion")), TEXT("Mat_VN_AnamorphicDistortion"), RF_Public | RF_Standalone);
		}
		ULevelSequence* Sequence = NewObject<ULevelSequence>(CreatePackage(*(TEXT("/Game/Bench/") + Name)), FName(*Name), RF_Public | RF_Standalone);
		Sequence->Initialize();
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		// The second argument is a duration in ticks. 1 << 30 is 1,073,741,824, so at 400 ticks an
		// iteration the playhead stays inside for about 2.68 million iterations. The section below
		// spans the same range, its upper bound excluded.
		MovieScene->SetPlaybackRange(FFrameNumber(0), 1 << 30);
		// The template actor is owned by the movie scene, and the returned GUID is what ties the
		// metadata track to this camera.
		const FGuid Binding = MovieScene->AddSpawnable(TEXT("Vantor Camera"), *NewObject<ACineCameraActor>(MovieScene, TEXT("Template")));
		UVantorMetadataMovieSceneTrack* Track = MovieScene->AddTrack<UVantorMetadataMovieSceneTrack>(Binding);
		UMovieSceneSection* Section = Track->CreateNewSection();
		Section->SetRange(TRange<FFrameNumber>(FFrameNumber(0), FFrameNumber(1 << 30)));
		Track->AddSection(*Section);
		UVantorMetadataMovieSceneSection* Metadata = Cast<UVantorMetadataMovieSceneSection>(Section);
		Metadata->VantorMetadata.OutputFormat = UVantorFunctions::GetFormat(UVantorFunctions::GetEquippedFormat());
		// Two linear keys make the ISO differ from one time to the next, so evaluation has to
		// interpolate: halfway, at tick 1 << 28, it gives 450.
		Metadata->CameraISOChannel.AddLinearKey(FFrameNumber(0), 100.0f);
		Metadata->CameraISOChannel.AddLinearKey(FFrameNumber(1 << 29), 800.0f);
		return Sequence;
	}

	void MetadataTrackAnimatedPerFrame(benchmark::State& State)
	{
		FEditorFrame Frame;
		FVantorRuntimeBehaviour::GetInstance();
		ULevelSequence* Sequence = MetadataBenchSequence();
		UAssetEditorSubsystem* Editors = GEditor->GetEditorSubsystem<UAssetEditorSubsystem>();
		Editors->OpenEditorForAsset(Sequence, EToolkitMode::Standalone, TSharedPtr<IToolkitHost>(), true, EAssetTypeActivationOpenedMethod::Edit);
		// The static_cast checks nothing. It relies on the editor just opened for a level sequence
		// being the level sequence toolkit. The false argument leaves the editor's focus as it is.
		const TSharedPtr<ISequencer> Sequencer = static_cast<ILevelSequenceEditorToolkit*>(Editors->FindEditorForAsset(Sequence, false))->GetSequencer();
		int32 Tick = 0;
		// Evaluates tick 0 before timing starts, which keeps first-evaluation work out of the
		// loop. The first timed evaluation is then at tick 400.
		Sequencer->SetGlobalTime(FFrameTime(FFrameNumber(Tick)));
		for (auto _ : State)
		{
			Tick += MetadataTicksPerFrame;
			Sequencer->SetGlobalTime(FFrameTime(FFrameNumber(Tick)));
		}
		Editors->CloseAllEditorsForAsset(Sequence);
		FVantorRuntimeBehaviour::ResetInstance();
	}

	void CameraSettingsAppliedPerFrame(benchmark::State& State)
	{
		FEditorFrame Frame;
		FVantorRuntimeBehaviour& Behaviour = *FVantorRuntimeBehaviour::GetInstance();
		// The camera actor lives while a plug-in viewport shows it.
		const TSharedPtr<FVirtualCameraViewportClient> Client = MakeShared<FVirtualCameraViewportClient>();
		FTestViewport Viewport(Client.Get(), FIntPoint(1280, 720));
		Client->Viewport = &Viewport;
		Behaviour.RegisterViewport(Client);
		Behaviour.CreateVantorCameraActor();
		// There is no return here: after SkipWithError the loop runs no iterations, and the
		// clean-up below it still happens.
		if (!Behaviour.IsVantorCameraActorValid()) State.SkipWithError("no camera actor");
		Tessaly::AnimationState Animation;
		Tessaly::API::CAM_GetCameraState(&Animation);
		Tessaly::LensProfile Lens;
		EquippedCoreLens(Lens);
		// The state and the lens were fetched once above, so each iteration applies identical
		// inputs and times the application alone.
		for (auto _ : State) Behaviour.ApplyCameraSettings(Animation, Lens, 0, false);
		Behaviour.DestroyVantorCameraActor();
		FVantorRuntimeBehaviour::ResetInstance();
	}

	void AnamorphicViewSqueezed(benchmark::State& State)
	{
		FEditorFrame Frame;
		FVantorRuntimeBehaviour& Behaviour = *FVantorRuntimeBehaviour::GetInstance();
		// The engine's list of view extensions holds weak references, so this shared reference
		// must live until the loop is done or the extension would drop out of the views.
		const TSharedRef<FAnamorphicViewExtension, ESPMode::ThreadSafe> Extension = FSceneViewExtensions::NewExtension<FAnamorphicViewExtension>();
		FLevelEditorViewportClient Client(nullptr);
		FViewport Viewport(&Client);
		Client.Viewport = &Viewport;
		AActor* Locked = GEditor->GetEditorWorldContext().World()->SpawnActor(AActor::StaticClass(), FTransform::Identity);
		Client.SetActorLock(Locked);
		FLensProfileSettings Lens;
		Lens.LensType = ELensType::Anamorphic;
		Lens.SqueezeRatio = 2.0f;
		// The lens is handed over as received metadata, values first and then the flag, so this
		// side equips no lens from a package.
		Behaviour.SetMetadataLensProfile(Lens);
		Behaviour.SetIsReceivingMetadata(true);
		FMatrix Projection;
		for (auto _ : State) benchmark::DoNotOptimize(UE::StandIn::RenderViewFamily(&Viewport, Projection, false));
		FVantorRuntimeBehaviour::ResetInstance();
	}

	void EquippedLensRead(benchmark::State& State)
	{
		// Both lookups are timed, the equipped identifier and then the lens it names.
		// DoNotOptimize keeps the otherwise unused result from being discarded.
		for (auto _ : State) benchmark::DoNotOptimize(UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens()));
	}
}

BENCHMARK(MetadataTrackAnimatedPerFrame);
BENCHMARK(CameraSettingsAppliedPerFrame);
BENCHMARK(AnamorphicViewSqueezed);
BENCHMARK(EquippedLensRead);

VANTOR_BENCH_PAIR(MetadataTrackAnimatedPerFrame, CameraSettingsAppliedPerFrame, "metadata track animated per frame");
VANTOR_BENCH_PAIR(AnamorphicViewSqueezed, EquippedLensRead, "anamorphic squeeze of a view");
