// A take whose file says a recording speed of 0, a speed that plays nothing: reviewed on the
// plug-in's camera and exported Native, it moves as at speed 1, as it was recorded.
#include "Camera/VantorVirtualCameraActor.h"
#include "Converters/CurvePairConverters.h"
#include "Export/ExportSequenceSession.h"
#include "OperatorWindow/TakeFileDocument.h"
#include "VantorFunctions.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/RecApi.h"

#include <cstdlib>
#include <filesystem>

namespace
{
	class FStoppedSpeedTake : public FExportSequenceSession
	{
	protected:
		void TearDown() override
		{
			Behaviour().ReviewTools.NotifySelectionChange({}, false);
			Tessaly::API::REV_SetReviewRecordingID(0);
			GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = false;
			FExportSequenceSession::TearDown();
		}

		static Tessaly::AnimationState Stored(const FVantorIdentifier& Take, double Seconds)
		{
			Tessaly::AnimationState State;
			double SampleTime = 0.0;
			EXPECT_TRUE(Tessaly::API::REV_GetAnimationState(static_cast<int32>(Take.Identifier), &State, &SampleTime, Seconds));
			return State;
		}
	};

	TEST_F(FStoppedSpeedTake, ReviewsAndExportsAsAtSpeedOne)
	{
		// Two seconds at 30 frames a second, the tracked camera a metre further along every tenth
		// of a second.
		UseTakeRate(30, 1, "Stopped");
		const FVantorIdentifier Take = RecordTakeNamed("Stopped", 20);
		ASSERT_NE(Take.Identifier, 0u);
		const double Times[] = {1.0, 1.9};
		const FVector AsRecorded[] = {CoreVectorToFVector(Stored(Take, Times[0]).Position), CoreVectorToFVector(Stored(Take, Times[1]).Position)};
		ASSERT_GT(FVector::Dist(AsRecorded[0], AsRecorded[1]), 100.0) << "the take moves";

		// This session's core keeps its project under the home folder.
		const std::filesystem::path Recordings = std::filesystem::path(std::getenv("HOME")) / "Project" / "Recordings";
		nlohmann::json Document = TakeFile::Read(Take, Recordings);
		ASSERT_TRUE(Document.contains("Recording"));
		Document["Recording"]["RecordingSpeed"] = 0.0;
		TakeFile::Write(Take, Document, Recordings);
		Tessaly::API::REC_ReloadRecordings();
		Tessaly::RecordingSettings Read;
		ASSERT_TRUE(Tessaly::API::REV_GetRecordingSettings(static_cast<int32>(Take.Identifier), &Read));
		EXPECT_EQ(Read.RecordingSpeed, 1.0f) << "settled when read";
		EXPECT_EQ(TakeFile::Read(Take, Recordings)["Recording"]["RecordingSpeed"], 0.0) << "the file as it was";
		EXPECT_EQ(Tessaly::API::REV_GetNumFrames(static_cast<int32>(Take.Identifier)), 61) << "two seconds' frames";

		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = true;
		Tessaly::API::REV_SetReviewRecordingID(static_cast<int32>(Take.Identifier));
		ASSERT_TRUE(Behaviour().ReviewTools.NotifySelectionChange({Take}, false));
		ASSERT_EQ(UVantorFunctions::GetCurrentDisplayedRecording().Identifier, Take.Identifier);
		const AVantorVirtualCameraActor* Camera = Behaviour().GetVantorCameraActor();
		ASSERT_NE(Camera, nullptr);
		for (int32 Index = 0; Index < 2; ++Index)
		{
			Behaviour().Playback.JumpToTime(Times[Index]);
			Behaviour().SetCameraState();
			EXPECT_TRUE(Camera->GetActorLocation().Equals(AsRecorded[Index], 1e-2))
				<< Times[Index] << " s: " << TCHAR_TO_UTF8(*Camera->GetActorLocation().ToString()) << " for " << TCHAR_TO_UTF8(*AsRecorded[Index].ToString());
		}

		// The export's frames at those times hold the same poses.
		ASSERT_NE(ExportNative(Take, static_cast<uint32>(Tessaly::API::REV_GetNumFrames(static_cast<int32>(Take.Identifier)) - 1)), nullptr);
		for (int32 Index = 0; Index < 2; ++Index)
		{
			const int32 Frame = FrameTimes.IndexOfByPredicate([&](double Seconds) { return FMath::IsNearlyEqual(Seconds, Times[Index], 1e-6); });
			ASSERT_NE(Frame, INDEX_NONE) << "a frame at " << Times[Index] << " s";
			EXPECT_TRUE(CoreVectorToFVector(FrameStates[Frame].Position).Equals(AsRecorded[Index], 1e-2)) << Times[Index] << " s";
		}
	}
}
