#include "Export/ExportSequenceSession.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "CineCameraComponent.h"
#include "Converters/CurvePairConverters.h"
#include "Converters/SceneConverters.h"
#include "Export/ExportSystem.h"
#include "Playback/MasterSequenceAsset.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "TickCountingActor.h"
#include "Tracks/MovieScene3DTransformTrack.h"
#include "VirtualCameraPluginSettings.h"
#include "VantorFunctions.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/TrackApi.h"

#include <array>
#include <cmath>

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/scene.h>

using namespace Tessaly::API;

namespace
{
	// A camera pose in the engine's axes.
	struct FPose
	{
		FVector Location;
		FQuat Rotation;
	};

	// The FBX's world axes (right-handed, Y up) of an engine vector.
	aiVector3D ToFbxWorld(const FVector& Vector)
	{
		return aiVector3D(static_cast<float>(Vector.Y), static_cast<float>(Vector.Z), static_cast<float>(-Vector.X));
	}

	const aiNodeAnim* FindChannel(const aiAnimation& Animation, const aiString& Node)
	{
		for (unsigned Index = 0; Index < Animation.mNumChannels; ++Index)
		{
			if (Animation.mChannels[Index]->mNodeName == Node) return Animation.mChannels[Index];
		}
		return nullptr;
	}

	const aiNode* FindNode(const aiNode* Node, const aiString& Name)
	{
		if (Node->mName == Name) return Node;
		for (unsigned Index = 0; Index < Node->mNumChildren; ++Index)
		{
			if (const aiNode* Found = FindNode(Node->mChildren[Index], Name)) return Found;
		}
		return nullptr;
	}

	// A node's transform at the key: its animation's position and rotation keys.
	aiMatrix4x4 KeyedTransform(const aiNodeAnim& Channel, unsigned Key)
	{
		const aiVector3D Position = Channel.mNumPositionKeys > 0 ? Channel.mPositionKeys[FMath::Min(Key, Channel.mNumPositionKeys - 1)].mValue : aiVector3D();
		const aiQuaternion Rotation = Channel.mNumRotationKeys > 0 ? Channel.mRotationKeys[FMath::Min(Key, Channel.mNumRotationKeys - 1)].mValue : aiQuaternion();
		aiMatrix4x4 Transform(aiMatrix3x3(Rotation.GetMatrix()));
		Transform.a4 = Position.x;
		Transform.b4 = Position.y;
		Transform.c4 = Position.z;
		return Transform;
	}

	// A take recorded on a platform whose exports re-target every frame to where the platform
	// stands in the level at export time.
	class FExportPlatforming : public FExportSequenceSession
	{
	protected:
		void SetUp() override
		{
			FExportSequenceSession::SetUp();
			Platform = FVantorRuntimeBehaviour::GetCurrentWorld()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			USceneComponent* Root = NewObject<USceneComponent>(Platform, TEXT("Root"));
			Platform->AddOwnedComponent(Root);
			Platform->SetRootComponent(Root);
			Platform->SetActorLocation(FVector(1000.0, 0.0, 0.0));
			FPlatformTarget Target;
			Target.Actor = Platform;
			Target.Type = EUPlatformType::Component;
			Target.Component = TEXT("Root");
			Follow(Tessaly::PlatformSettings::FollowLocation);
		}

		void TearDown() override
		{
			Behaviour().ReviewTools.NotifySelectionChange({}, false);
			REV_SetReviewRecordingID(0);
			TRACK_SetPlatformTarget(&NoPlatform);
			if (IsValid(Platform)) Platform->Destroy();
			FExportSequenceSession::TearDown();
		}

		// The live camera on the platform's root in that mode.
		void Follow(uint8 Mode) const
		{
			FPlatformTarget Target;
			Target.Actor = Platform;
			Target.Type = EUPlatformType::Component;
			Target.Component = TEXT("Root");
			Tessaly::PlatformSettings Settings;
			Settings.PlatformMode = Mode;
			Settings.PlatformTarget = PlatformTargetToSceneObject(Target);
			TRACK_SetPlatformTarget(&Settings);
		}

		void Review(const FVantorIdentifier& Take)
		{
			GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = true;
			REV_SetReviewRecordingID(static_cast<int32>(Take.Identifier));
			ASSERT_TRUE(Behaviour().ReviewTools.NotifySelectionChange({Take}, false));
			ASSERT_EQ(UVantorFunctions::GetCurrentDisplayedRecording().Identifier, Take.Identifier);
			Frame->Run(0.016f);
		}

		// The take's frame times at its frame rate, as the exports step through them.
		static TArray<double> FrameTimesOf(const FVantorIdentifier& Take, int32 Frames)
		{
			FFrameRatePreset Rate;
			UVantorFunctions::GetRecordingFrameRateSetting(Take, Rate);
			TArray<double> Times;
			for (int32 Frame = 0; Frame < Frames; ++Frame) Times.Add(static_cast<double>(Frame) * Rate.Denominator / Rate.Numerator);
			return Times;
		}

		// The reviewed camera at each time: the actor's pose and the view it gives.
		TArray<FPose> ReviewedAt(const TArray<double>& Times, TArray<FPose>* Views = nullptr)
		{
			TArray<FPose> Poses;
			for (const double Time : Times)
			{
				Behaviour().Playback.JumpToTime(Time);
				Behaviour().SetCameraState();
				const AVantorVirtualCameraActor* Camera = Behaviour().GetVantorCameraActor();
				Poses.Add({Camera->GetActorLocation(), Camera->GetActorQuat()});
				if (Views)
				{
					FMinimalViewInfo View;
					Camera->GetCineCameraComponent()->GetCameraView(0.0f, View);
					Views->Add({View.Location, View.Rotation.Quaternion()});
				}
			}
			return Poses;
		}

		// The FBX export's camera at each frame, in the FBX's world axes: position, forward and up.
		std::vector<std::array<aiVector3D, 3>> ExportedFbxCamera(const FVantorIdentifier& Take, const std::filesystem::path& Folder)
		{
			const std::optional<std::filesystem::path> File = ExportedFbxFile(Take, Folder);
			if (!File) return {};
			Assimp::Importer Importer;
			// Pivot helper nodes would sit between the camera and its parent.
			Importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
			const aiScene* Scene = Importer.ReadFile(File->string(), 0);
			if (!Scene || Scene->mNumAnimations == 0 || Scene->mNumCameras != 1) return {};
			const aiCamera& Lens = *Scene->mCameras[0];
			const aiNode* CameraNode = FindNode(Scene->mRootNode, Lens.mName);
			if (!CameraNode || !CameraNode->mParent) return {};
			const aiNodeAnim* Camera = FindChannel(*Scene->mAnimations[0], CameraNode->mName);
			const aiNodeAnim* Parent = FindChannel(*Scene->mAnimations[0], CameraNode->mParent->mName);
			if (!Camera || !Parent) return {};
			std::vector<std::array<aiVector3D, 3>> Frames;
			for (unsigned Key = 0; Key < Camera->mNumPositionKeys; ++Key)
			{
				const aiMatrix4x4 World = KeyedTransform(*Parent, 0) * KeyedTransform(*Camera, Key);
				const aiMatrix3x3 Turn(World);
				Frames.push_back({aiVector3D(World.a4, World.b4, World.c4), (Turn * Lens.mLookAt).Normalize(), (Turn * Lens.mUp).Normalize()});
			}
			return Frames;
		}

		// The views the image export captured, one a frame.
		TArray<FPose> ExportedImageViews(const FVantorIdentifier& Take, const std::filesystem::path& Folder)
		{
			const int32 Before = DrawnCaptures().Num();
			ExportTakeInto(Take, 1, Folder);
			TArray<FPose> Views;
			const TArray<UE::StandIn::FSceneCaptureView> Captures = DrawnCaptures();
			for (int32 Index = Before; Index < Captures.Num(); ++Index)
			{
				Views.Add({Captures[Index].ViewTransform.GetLocation(), Captures[Index].ViewTransform.GetRotation()});
			}
			return Views;
		}

		// The camera keys of the Native export's sequence, one a frame.
		TArray<FPose> ExportedSequenceKeys(const FVantorIdentifier& Take)
		{
			ULevelSequence* Sequence = ExportNative(Take);
			if (!Sequence) return {};
			UMovieScene* MovieScene = Sequence->GetMovieScene();
			const TArray<UMovieSceneTrack*> Tracks = MovieScene->FindTracks(UMovieScene3DTransformTrack::StaticClass(), MovieScene->GetSpawnable(0).GetGuid());
			if (Tracks.Num() != 1 || Tracks[0]->GetAllSections().Num() != 1) return {};
			const auto Channels = Tracks[0]->GetAllSections()[0]->GetChannelProxy().GetChannels<FMovieSceneDoubleChannel>();
			TArray<FPose> Keys;
			for (const double Seconds : FrameTimes)
			{
				const FFrameTime Time(ExportSystem::KeyTimeForExport(Seconds, MovieScene->GetTickResolution()));
				double Values[6] = {};
				for (int32 Channel = 0; Channel < 6; ++Channel) Channels[Channel]->Evaluate(Time, Values[Channel]);
				Keys.Add({FVector(Values[0], Values[1], Values[2]), FRotator(Values[4], Values[5], Values[3]).Quaternion()});
			}
			return Keys;
		}

		static void ExpectSamePoses(const TArray<FPose>& Expected, const TArray<FPose>& Actual, const char* What)
		{
			ASSERT_EQ(Expected.Num(), Actual.Num()) << What;
			for (int32 Frame = 0; Frame < Expected.Num(); ++Frame)
			{
				EXPECT_TRUE(Actual[Frame].Location.Equals(Expected[Frame].Location, 0.05))
					<< What << " frame " << Frame << ": " << TCHAR_TO_UTF8(*Actual[Frame].Location.ToString()) << " for " << TCHAR_TO_UTF8(*Expected[Frame].Location.ToString());
				EXPECT_TRUE(Actual[Frame].Rotation.Equals(Expected[Frame].Rotation, 1e-3))
					<< What << " frame " << Frame << ": " << TCHAR_TO_UTF8(*Actual[Frame].Rotation.Rotator().ToString()) << " for " << TCHAR_TO_UTF8(*Expected[Frame].Rotation.Rotator().ToString());
			}
		}

		// The FBX export of the take with the platform at Location: the camera's position keys.
		std::vector<aiVector3D> ExportWithPlatformAt(const FVantorIdentifier& Take, const FVector& Location, const std::filesystem::path& Folder)
		{
			Platform->SetActorLocation(Location);
			std::filesystem::create_directories(Folder);
			UseExportSettings(0, 1, 64, Folder.string());
			EXPECT_TRUE(Behaviour().Export.ExportRecordings({Take}));
			const int32 Frames = NextTaskFrames();
			UE::StandIn::TakeSlowTaskTexts();
			RunEditorFrame();
			// One pass of correction with its progress, and nothing rendered.
			EXPECT_EQ(UE::StandIn::TakeSlowTaskTexts().Num(), Frames);
			EXPECT_EQ(DrawnCaptures().Num(), 0);
			EXPECT_EQ(SnapshotActorsInLevel(), 0);
			const std::vector<Tessaly::ExportTaskResult> Results = WaitForResults(1);
			EXPECT_EQ(Results.size(), 1u);
			const std::vector<std::filesystem::path> Files = ImagesIn(Folder, ".fbx");
			if (Files.size() != 1) return {};
			Assimp::Importer Importer;
			const aiScene* Scene = Importer.ReadFile(Files[0].string(), 0);
			if (!Scene || Scene->mNumAnimations == 0) return {};
			// The camera is the channel with the most position keys.
			const aiNodeAnim* Camera = nullptr;
			for (unsigned Index = 0; Index < Scene->mAnimations[0]->mNumChannels; ++Index)
			{
				const aiNodeAnim* Channel = Scene->mAnimations[0]->mChannels[Index];
				if (!Camera || Channel->mNumPositionKeys > Camera->mNumPositionKeys) Camera = Channel;
			}
			std::vector<aiVector3D> Keys;
			for (unsigned Index = 0; Camera && Index < Camera->mNumPositionKeys; ++Index) Keys.push_back(Camera->mPositionKeys[Index].mValue);
			return Keys;
		}

		AActor* Platform = nullptr;
		Tessaly::PlatformSettings NoPlatform;
	};

	TEST_F(FExportPlatforming, AnFbxIsCorrectedInOnePassWithoutRenderingAndFollowsThePlatform)
	{
		const FVantorIdentifier Take = RecordTake("Platformed", 10);
		const std::vector<aiVector3D> Near = ExportWithPlatformAt(Take, FVector(1000.0, 0.0, 0.0), ExportFolder / "Near");
		const std::vector<aiVector3D> Far = ExportWithPlatformAt(Take, FVector(1000.0, 0.0, 400.0), ExportFolder / "Far");
		ASSERT_GT(Near.size(), 1u);
		ASSERT_EQ(Near.size(), Far.size());
		// Every frame moved by the platform's move, whatever the FBX's axes and units.
		const aiVector3D Offset = Far[0] - Near[0];
		EXPECT_GT(Offset.Length(), 0.0f);
		for (size_t Index = 0; Index < Near.size(); ++Index)
		{
			const aiVector3D Moved = Far[Index] - Near[Index];
			EXPECT_NEAR((Moved - Offset).Length(), 0.0f, 1e-3f * Offset.Length()) << Index;
		}
		EXPECT_TRUE(FMath::IsNearlyEqual(Offset.Length(), 400.0f, 0.5f) || FMath::IsNearlyEqual(Offset.Length(), 4.0f, 0.005f)) << Offset.Length();
	}

	// A range that does not start at the take's first frame poses the level, for the FBX and the
	// images alike, at each exported frame's own time: the platform finds the level's time when
	// the export asks for it.
	TEST_F(FExportPlatforming, ARangeExportPosesTheLevelAtEachOfItsFramesOwnTime)
	{
		// The take is recorded in a master sequence, which the export poses the level with.
		Tessaly::MasterSequenceSettings Saved;
		REC_GetMasterSequenceSettings(&Saved);
		ULevelSequence* Master = MakeMasterSequenceAsset(TEXT("RangeMaster"), 30);
		SetCoreMaster("/Game/Sequences/RangeMaster.RangeMaster", 30.0);

		Platform->Destroy();
		ATickCountingActor* Moving = FVantorRuntimeBehaviour::GetCurrentWorld()->SpawnActor<ATickCountingActor>(FVector(1000.0, 0.0, 0.0), FRotator::ZeroRotator);
		USceneComponent* Root = NewObject<USceneComponent>(Moving, TEXT("Root"));
		Moving->AddOwnedComponent(Root);
		Moving->SetRootComponent(Root);
		Platform = Moving;
		Follow(Tessaly::PlatformSettings::FollowLocation);
		Frame->Run(0.016f);
		const FVantorIdentifier Take = RecordTake("Ranged", 10);
		TRACK_SetPlatformTarget(&NoPlatform);
		// The level's time whenever the export finds where the platform stands.
		TArray<double> PosedAt;
		Moving->OnTick = [this, &PosedAt] {
			const ISequencer* Sequencer = Behaviour().Playback.GetSequencer();
			if (Behaviour().Export.GetExportingStatus().bIsExporting && Sequencer) PosedAt.Add(Sequencer->GetGlobalTime().AsSeconds());
		};
		const double Start = REV_GetMasterSequenceStartTime(static_cast<int32>(Take.Identifier));
		const TArray<double> Times = FrameTimesOf(Take, 9);
		for (const uint8 Type : {uint8(0), uint8(1)})
		{
			SCOPED_TRACE(Type == 0 ? "FBX" : "PNG");
			PosedAt.Reset();
			const std::filesystem::path Folder = ExportFolder / (Type == 0 ? "Fbx" : "Png");
			std::filesystem::create_directories(Folder);
			UseExportSettings(Type, 1, 64, Folder.string(), "", 8);
			Tessaly::ReviewExportSettings Settings;
			REV_GetExportSettings(&Settings);
			Settings.FrameStart = 3;
			REV_SetExportSettings(&Settings);
			ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
			RunEditorFrame();
			EXPECT_EQ(WaitForResults(1).size(), 1u);
			ASSERT_EQ(PosedAt.Num(), 6);
			for (int32 Index = 0; Index < PosedAt.Num(); ++Index)
			{
				EXPECT_NEAR(PosedAt[Index], Start + Times[3 + Index], 1e-3) << "frame " << 3 + Index;
			}
		}
		Moving->OnTick = nullptr;
		REC_SetMasterSequenceSequenceSettings(&Saved);
		GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->CloseAllEditorsForAsset(Master);
		Master->ClearFlags(RF_Standalone);
		Master->MarkAsGarbage();
	}

	// Recorded on the unturned platform, which then moves and stands unturned or turned: each
	// export kind gives at every frame the camera its review gives at the same time, and a review
	// after the exports is the one before them.
	TEST_F(FExportPlatforming, APlatformTakeExportsTheCameraItsReviewGives)
	{
		struct FCase
		{
			uint8 Mode;
			double Turn;
		};
		const FCase Cases[] = {
			{Tessaly::PlatformSettings::FollowLocation, 0.0},
			{Tessaly::PlatformSettings::FollowLocation, 90.0},
			{Tessaly::PlatformSettings::FollowLocationAndRotation, 0.0},
			{Tessaly::PlatformSettings::FollowLocationAndRotation, 90.0},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << "platform mode " << int(Case.Mode) << ", turned " << Case.Turn);
			const std::string Name = "Mode" + std::to_string(Case.Mode) + "Turn" + std::to_string(int(Case.Turn));
			Platform->SetActorLocationAndRotation(FVector(1000.0, 0.0, 0.0), FRotator::ZeroRotator);
			Follow(Case.Mode);
			Frame->Run(0.016f);
			const FVantorIdentifier Take = RecordTake(Name.c_str(), 10);
			// The take's own platforming decides, not the live one's.
			TRACK_SetPlatformTarget(&NoPlatform);
			Platform->SetActorLocationAndRotation(FVector(1000.0, 300.0, 400.0), FRotator(0.0, Case.Turn, 0.0));
			Review(Take);
			const TArray<double> Times = FrameTimesOf(Take, 10);
			TArray<FPose> ReviewedViews;
			const TArray<FPose> Reviewed = ReviewedAt(Times, &ReviewedViews);
			ASSERT_EQ(Reviewed.Num(), 10);
			// The camera stands upright, turned only where the platform's rotation is followed.
			const double Yaw = Case.Mode == Tessaly::PlatformSettings::FollowLocationAndRotation ? Case.Turn : 0.0;
			EXPECT_TRUE(Reviewed[0].Rotation.RotateVector(FVector::UpVector).Equals(FVector::UpVector, 1e-3)) << TCHAR_TO_UTF8(*Reviewed[0].Rotation.Rotator().ToString());
			EXPECT_NEAR(std::remainder(Reviewed[0].Rotation.Rotator().Yaw - Yaw, 360.0), 0.0, 1e-2);

			const std::vector<std::array<aiVector3D, 3>> Fbx = ExportedFbxCamera(Take, ExportFolder / (Name + "Fbx"));
			ASSERT_EQ(Fbx.size(), 10u);
			for (size_t Index = 0; Index < Fbx.size(); ++Index)
			{
				const FPose& Expected = Reviewed[static_cast<int32>(Index)];
				EXPECT_NEAR((Fbx[Index][0] - ToFbxWorld(Expected.Location)).Length(), 0.0f, 0.05f) << "FBX frame " << Index;
				EXPECT_NEAR((Fbx[Index][1] - ToFbxWorld(Expected.Rotation.RotateVector(FVector::ForwardVector))).Length(), 0.0f, 1e-3f) << "FBX frame " << Index;
				EXPECT_NEAR((Fbx[Index][2] - ToFbxWorld(Expected.Rotation.RotateVector(FVector::UpVector))).Length(), 0.0f, 1e-3f) << "FBX frame " << Index;
			}
			ExpectSamePoses(ReviewedViews, ExportedImageViews(Take, ExportFolder / (Name + "Images")), "image");
			ExpectSamePoses(Reviewed, ExportedSequenceKeys(Take), "level sequence");

			Review(Take);
			ExpectSamePoses(Reviewed, ReviewedAt(Times), "review after the exports");
			Behaviour().ReviewTools.NotifySelectionChange({}, false);
			REV_SetReviewRecordingID(0);
		}
	}

	// An additive take that keeps neither the location nor the rotation stays where its platform
	// stood at its start, as its review found it: an export leaves that for a later review that
	// does not pass the take's start again.
	TEST_F(FExportPlatforming, AnExportLeavesTheReviewOfAnAdditiveTakeAsItWas)
	{
		Follow(Tessaly::PlatformSettings::FollowLocationAndRotation);
		Frame->Run(0.016f);
		const FVantorIdentifier Base = RecordTake("Base", 10);
		Review(Base);
		Tessaly::AdditiveRecordingSettings Additive;
		MAIN_GetAdditiveRecordingSettings(&Additive);
		Additive.Location = 0;
		Additive.Rotation = 0;
		Additive.PreRollSeconds = 0.0f;
		MAIN_SetAdditiveRecordingSettings(&Additive, 0);
		const FVantorIdentifier Take = RecordTake("Additive", 5);
		ASSERT_NE(Take.Identifier, 0u);
		Behaviour().ReviewTools.NotifySelectionChange({}, false);
		REV_SetReviewRecordingID(0);
		TRACK_SetPlatformTarget(&NoPlatform);
		Platform->SetActorLocationAndRotation(FVector(1000.0, 300.0, 400.0), FRotator(0.0, 90.0, 0.0));

		Review(Take);
		const TArray<double> Times = FrameTimesOf(Take, 5);
		const TArray<FPose> Before = ReviewedAt(Times);
		ASSERT_EQ(Before.Num(), 5);
		EXPECT_TRUE(Before[0].Rotation.RotateVector(FVector::UpVector).Equals(FVector::UpVector, 1e-3)) << TCHAR_TO_UTF8(*Before[0].Rotation.Rotator().ToString());
		EXPECT_FALSE(ExportedFbxCamera(Take, ExportFolder / "Fbx").empty());

		const TArray<double> Later(Times.GetData() + 1, Times.Num() - 1);
		const TArray<FPose> BeforeLater(Before.GetData() + 1, Before.Num() - 1);
		ExpectSamePoses(BeforeLater, ReviewedAt(Later), "review after the export");
	}

	// The image task finds nowhere to render: it fails with its result, and the platformed FBX
	// queued after it is still corrected and written in the same editor frame.
	TEST_F(FExportPlatforming, AnImageTaskWithNowhereToRenderFailsAloneAndTheFbxAfterItIsWritten)
	{
		const FVantorIdentifier Take = RecordTake("Platformed", 10);
		FWorldContext& Editor = GEditor->GetEditorWorldContext();
		UWorld* World = Editor.World();
		ULevel* Level = World->GetCurrentLevel();
		struct FCase
		{
			const char* Name;
			TFunction<void()> Break;
			TFunction<void()> Mend;
		};
		const FCase Cases[] = {
			{"no world", [&] { Editor.SetCurrentWorld(nullptr); }, [&] { Editor.SetCurrentWorld(World); }},
			{"no level to add the snapshot actor to", [&] { World->PersistentLevel = nullptr; }, [&] { World->PersistentLevel = Level; }},
		};
		for (const FCase& Case : Cases)
		{
			const std::filesystem::path Folder = ExportFolder / Case.Name;
			std::filesystem::create_directories(Folder);
			UseExportSettings(1, 1, 64, Folder.string());
			ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
			UseExportSettings(0, 1, 64, Folder.string());
			ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
			Case.Break();
			Behaviour().Export.DoExportUpdate();
			Case.Mend();

			const std::vector<Tessaly::ExportTaskResult> Results = WaitForResults(2);
			ASSERT_EQ(Results.size(), 2u) << Case.Name;
			EXPECT_EQ(Results[0].Type, 1) << Case.Name;
			EXPECT_FALSE(Results[0].bSucceeded) << Case.Name;
			EXPECT_EQ(Results[0].FilesWritten, 0u) << Case.Name;
			EXPECT_GT(Results[0].FilesFailed, 0u) << Case.Name;
			EXPECT_EQ(Results[1].Type, 0) << Case.Name;
			EXPECT_TRUE(Results[1].bSucceeded) << Case.Name;
			EXPECT_EQ(ImagesIn(Folder, ".fbx").size(), 1u) << Case.Name;
			EXPECT_TRUE(ImagesIn(Folder).empty()) << Case.Name;
			EXPECT_TRUE(QueueIsEmpty()) << Case.Name;
			EXPECT_EQ(SnapshotActorsInLevel(), 0) << Case.Name;
			EXPECT_FALSE(Behaviour().Export.GetExportingStatus().bIsExporting) << Case.Name;
		}
		int32 Errors = 0;
		const FString Expected = FString::Printf(TEXT("Exporting the images of recording %u needs a level to render in: its export fails!"), Take.Identifier);
		for (const FLogCapture::FLine& Line : Log.Lines())
		{
			Errors += Line.Category == FName(TEXT("VantorLog")) && Line.Verbosity == ELogVerbosity::Error && Line.Text.Contains(Expected) ? 1 : 0;
		}
		EXPECT_EQ(Errors, 2);
	}
}
