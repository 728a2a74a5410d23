// Building the level sequence of a 14,400-frame take (its camera, lens and transform keys),
// against reading the task's 14,400 frame states twice, as the building does.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "EditorFrame.h"
#include "FileHelpers.h"
#include "LevelSequence.h"
#include "Misc/Paths.h"
#include "MovieScene/VantorMetadataSection.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/ExpApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/AnimationState.h"
#include "Tessaly/ExportTaskResult.h"

namespace
{
	constexpr uint32 BenchSequenceFrames = 14400;

	// A take of 1205 s, at least 14,400 frames at its preset's 12 a second, recorded once for the
	// process.
	uint32 RecordedTake(FEditorFrame& Frame)
	{
		// 0 means not recorded yet. Later calls return the kept id and leave their Frame
		// untouched; should stopping answer 0, the next call records again.
		static uint32 Take = 0;
		if (Take != 0) return Take;
		Tessaly::RecordingSettings Recording;
		Tessaly::API::REC_GetRecordingSettings(&Recording);
		Recording.FrameRatePreset = 1;
		Recording.PreRollSeconds = 0.0f;
		Tessaly::API::REC_SetRecordingSettings(&Recording, 0);
		UE::StandIn::ScriptSaveAsAnswer(TEXT("/Game/Maps/ExportBench"));
		FEditorFileUtils::SaveCurrentLevel();
		Frame.Run(0.5f);
		Tessaly::API::REC_StartRecording();
		// 2410 steps of 0.5 s are 1205 s, at 12 a second about 14,460 frames, so the export's
		// 14,400 are there with some 60 to spare.
		for (int32 Index = 0; Index < 2410; ++Index) Frame.Run(0.5f);
		Take = Tessaly::API::REC_StopRecording();
		Frame.Run(0.5f);
		return Take;
	}

	// An editor whose core holds a Native export task of a take's first 14,400 frames, never
	// served, so that it stays the first unfinished task.
	struct FQueuedNativeTake
	{
		FQueuedNativeTake()
		{
			// Called for its effect: the runtime behaviour has to exist before the take is
			// recorded and exported.
			FVantorRuntimeBehaviour::GetInstance();
			Take = RecordedTake(Frame);
			Tessaly::ReviewExportSettings Settings;
			Settings.Type = 3;
			Settings.FilePolicy = 1;
			Settings.ImageSettings.Width = 64;
			Settings.FilePath = String(TCHAR_TO_UTF8(*FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir())));
			Settings.FrameEnd = BenchSequenceFrames - 1;
			Tessaly::API::REV_SetExportSettings(&Settings);
			const uint32 Ids[] = {Take};
			Tessaly::API::EXP_Export(Ids, 1);
			Tessaly::ReviewExportSettings Task;
			int32 RecordingId = 0;
			// Frames comes from the queued task rather than from the constant. It stays 0 if the
			// call fills nothing in, and the "frames" counter of both benchmarks would show that.
			Tessaly::API::EXP_GetNextTaskSettings(&Frames, &Task, &RecordingId);
		}

		// Aborts the unserved task and takes every result left, so that the next benchmark's task
		// is the first in the core. The behaviour goes before Frame, which is destroyed after this
		// body.
		~FQueuedNativeTake()
		{
			Tessaly::API::EXP_AbortAll();
			Tessaly::ExportTaskResult Result;
			while (Tessaly::API::EXP_GetNextTaskResult(&Result)) {}
			FVantorRuntimeBehaviour::ResetInstance();
		}

		FEditorFrame Frame;
		uint32 Take = 0;
		int32 Frames = 0;
	};

	void BuildSequenceOf14400Frames(benchmark::State& State)
	{
		FQueuedNativeTake Queued;
		ExportSystem& Export = FVantorRuntimeBehaviour::GetInstance()->Export;
		int32 Built = 0;
		for (auto _ : State)
		{
			// Sequences of earlier iterations stay in the transient package until the collection
			// after the loop, so each needs a name of its own.
			ULevelSequence* Sequence = NewObject<ULevelSequence>(GetTransientPackage(), MakeUniqueObjectName(GetTransientPackage(), ULevelSequence::StaticClass(), TEXT("BenchExport")));
			Sequence->Initialize();
			// The second argument is a length, not an end: 14,400 * 800 = 11,520,000, well within
			// int32.
			Sequence->GetMovieScene()->SetPlaybackRange(FFrameNumber(0), static_cast<int32>(BenchSequenceFrames) * 800);
			FGuid Component;
			UVantorMetadataMovieSceneSection* Section = nullptr;
			// This call must come first: it fills in Component and Section, which the lens keys
			// need, and returns the camera's id, which the transform keys need.
			const FGuid Camera = Export.AddCameraToLevelSequence(Sequence, FVantorIdentifier{Queued.Take}, Component, Section, FTimecode());
			Export.AddCameraLensAnimation(Sequence, Component, Section, static_cast<uint32>(Queued.Frames), FTimecode());
			Export.AddCameraAnimation(Sequence, Camera, static_cast<uint32>(Queued.Frames), FTimecode());
			// Only marks the sequence; the collection itself runs after the loop, outside the
			// measured time, so memory grows with the iterations until then.
			Sequence->MarkAsGarbage();
			++Built;
		}
		Queued.Frame.CollectGarbage();
		State.counters["frames"] = Queued.Frames;
		State.counters["sequences"] = Built;
	}

	void ReadTheTasksFrameStatesTwice(benchmark::State& State)
	{
		FQueuedNativeTake Queued;
		Tessaly::AnimationState Frame;
		double Seconds = 0.0;
		for (auto _ : State)
		{
			// Two passes over 14,400 frames make 28,800 reads an iteration, the least the building
			// has to read.
			for (int32 Pass = 0; Pass < 2; ++Pass)
			{
				for (int32 Index = 0; Index < Queued.Frames; ++Index)
				{
					Tessaly::API::EXP_GetNextTaskFrameState(static_cast<uint32>(Index), &Seconds, &Frame);
					// Keeps the compiler from dropping a state that nothing else here uses.
					benchmark::DoNotOptimize(Frame);
				}
			}
		}
		State.counters["frames"] = Queued.Frames;
	}
}

BENCHMARK(BuildSequenceOf14400Frames)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTheTasksFrameStatesTwice)->Unit(benchmark::kMillisecond);

VANTOR_BENCH_PAIR(BuildSequenceOf14400Frames, ReadTheTasksFrameStatesTwice, "export level sequence, 14,400 frames");
