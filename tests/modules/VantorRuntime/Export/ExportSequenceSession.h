// An export session whose editor makes Native exports' sequences with the editor module's
// factory and saves them, and makes profile assets as the editor does; with what the factory
// read of the task's frames, and a text of everything a saved sequence holds.
#pragma once

#include "Equipment/EditorProfileHandlers.h"
#include "Export/ExportSession.h"

#include "CineCameraActor.h"
#include "LevelSequence.h"
#include "LevelSequenceFactory/LevelSequenceFactoryForExport.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/UObjectHash.h"
#include "UObject/UnrealType.h"

#include "Tessaly/API/PkgApi.h"

#include <algorithm>
#include <string>

class FExportSequenceSession : public FExportSession
{
public:
	FVantorIdentifier RecordTakeNamed(const char* Name, int32 Steps, float Delta = 0.1f) { return RecordTake(Name, Steps, Delta); }

	// The next takes record at Numerator/Denominator frames a second under that name, after that pre-roll.
	static void UseTakeRate(uint32 Numerator, uint32 Denominator, const char* Name, float PreRollSeconds = 0.0f)
	{
		Tessaly::FrameRatePreset Rate;
		Rate.Name = String(TCHAR_TO_UTF8(*FString::Printf(TEXT("%u/%u"), Numerator, Denominator)));
		Rate.Numerator = Numerator;
		Rate.Denominator = Denominator;
		Tessaly::RecordingSettings Recording;
		Tessaly::API::REC_GetRecordingSettings(&Recording);
		Recording.FrameRatePreset = Tessaly::API::PKG_SetFrameRatePreset(0, &Rate);
		Recording.RecordingName = String(Name);
		Recording.PreRollSeconds = PreRollSeconds;
		EXPECT_TRUE(Tessaly::API::REC_SetRecordingSettings(&Recording, 0));
	}

	// A take of Steps tenths of a second, the tracked camera turning DegreesPerStep of yaw each.
	FVantorIdentifier RecordTurningTake(const char* Name, int32 Steps, float DegreesPerStep)
	{
		Tessaly::RecordingSettings Recording;
		Tessaly::API::REC_GetRecordingSettings(&Recording);
		Recording.RecordingName = String(Name);
		Recording.PreRollSeconds = 0.0f;
		EXPECT_TRUE(Tessaly::API::REC_SetRecordingSettings(&Recording, 0));
		ScriptNeverSavedLevelAnswers();
		const Tessaly::Vector Position{0.0f, 0.0f, 0.0f};
		for (int32 Step = -1; Step < Steps; ++Step)
		{
			const Tessaly::Rotator Rotation{DegreesPerStep * static_cast<float>(FMath::Max(Step, 0)), 0.0f, 0.0f};
			TrackerSeconds += 0.1;
			Tessaly::API::TRACK_UpdateCustomTracker(&Position, &Rotation, TrackerSeconds);
			Frame->Run(Step < 0 ? 0.016f : 0.1f);
			if (Step < 0)
			{
				EXPECT_TRUE(Tessaly::API::REC_StartRecording());
			}
		}
		FVantorIdentifier Take;
		Take.Identifier = Tessaly::API::REC_StopRecording();
		Frame->Run(0.016f);
		return Take;
	}

	static int32 CineCamerasInLevel()
	{
		int32 Count = 0;
		for (TActorIterator<ACineCameraActor> It(FVantorRuntimeBehaviour::GetCurrentWorld()); It; ++It) ++Count;
		return Count;
	}

protected:
	void SetUp() override
	{
		FExportSession::SetUp();
		ProfileHandlers = MakeUnique<FEditorProfileHandlers>();
		SequenceHandler = FVantorRuntimeDelegates::OnCreateLevelSequenceForExport.AddLambda([this](uint32 Id, FString Name, FString Folder) {
			FrameTimes.Reset();
			FrameStates.Reset();
			int32 Count = 0;
			int32 Recording = 0;
			Tessaly::ReviewExportSettings Settings;
			Tessaly::API::EXP_GetNextTaskSettings(&Count, &Settings, &Recording);
			for (int32 Frame = 0; Frame < Count; ++Frame)
			{
				double Seconds = 0.0;
				Tessaly::AnimationState State;
				Tessaly::API::EXP_GetNextTaskFrameState(static_cast<uint32>(Frame), &Seconds, &State);
				FrameTimes.Add(Seconds);
				FrameStates.Add(State);
			}
			ULevelSequenceFactoryForExport::CreateLevelSequenceForExport(Id, Name, Folder);
			Created.Add(Folder + Name);
		});
	}

	void TearDown() override
	{
		FVantorRuntimeDelegates::OnCreateLevelSequenceForExport.Remove(SequenceHandler);
		ProfileHandlers.Reset();
		FExportSession::TearDown();
	}

	// The take's frames FirstFrame to LastFrame exported Native into Content/Takes/Day1 with the
	// prefix, starting at the take's embedded timecode when asked; the sequence made.
	ULevelSequence* ExportNative(const FVantorIdentifier& Take, uint32 LastFrame = 9, uint32 FirstFrame = 0, bool bStartAtEmbeddedTimecode = false, const char* Prefix = "Ep1-")
	{
		const std::string Folder = TCHAR_TO_UTF8(*(FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir()) + TEXT("Takes/Day1")));
		UseExportSettings(3, 1, 64, Folder, Prefix, LastFrame);
		Tessaly::ReviewExportSettings Settings;
		Tessaly::API::REV_GetExportSettings(&Settings);
		Settings.FrameStart = FirstFrame;
		Settings.bStartAtEmbeddedTimecode = bStartAtEmbeddedTimecode ? 1 : 0;
		Tessaly::API::REV_SetExportSettings(&Settings);
		if (!Behaviour().Export.ExportRecordings({Take})) return nullptr;
		RunEditorFrame();
		if (Created.IsEmpty()) return nullptr;
		return LoadObject<ULevelSequence>(nullptr, *(Created.Last() + TEXT(".") + FPackageName::GetShortName(Created.Last())));
	}

	// Every saved object of the sequence's package with every saved property, by path.
	static std::string DescribeSavedSequence(const ULevelSequence& Sequence)
	{
		TArray<UObject*> Objects;
		GetObjectsWithOuter(Sequence.GetPackage(), Objects, true);
		std::vector<std::string> Lines;
		for (UObject* Object : Objects)
		{
			if (Object->HasAnyFlags(RF_Transient) || !IsValid(Object)) continue;
			std::string Line = TCHAR_TO_UTF8(*(Object->GetClass()->GetName() + TEXT(" ") + Object->GetPathName()));
			for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
			{
				if (It->HasAnyPropertyFlags(CPF_Transient)) continue;
				FString Value;
				It->ExportText_InContainer(0, Value, Object, nullptr, Object, PPF_Delimited);
				Line += "\n  " + std::string(TCHAR_TO_UTF8(*It->GetName())) + "=" + TCHAR_TO_UTF8(*Value);
			}
			Lines.push_back(Line);
		}
		std::sort(Lines.begin(), Lines.end());
		std::string Text;
		for (const std::string& Line : Lines) Text += Line + "\n";
		return Text;
	}

	// After a test unbound or replaced them: the editor's profile handlers again.
	void RebindProfileHandlers()
	{
		ProfileHandlers.Reset();
		ProfileHandlers = MakeUnique<FEditorProfileHandlers>();
	}

	TArray<FString> Created;
	TArray<double> FrameTimes;
	TArray<Tessaly::AnimationState> FrameStates;

private:
	TUniquePtr<FEditorProfileHandlers> ProfileHandlers;
	FDelegateHandle SequenceHandler;
};
