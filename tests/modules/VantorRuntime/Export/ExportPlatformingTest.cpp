#include "Export/ExportSession.h"

#include "Converters/SceneConverters.h"

#include "Tessaly/API/TrackApi.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

using namespace Tessaly::API;

namespace
{
	// A take recorded on a platform whose FBX export re-targets every frame to where the
	// platform stands in the level at export time.
	class FExportPlatforming : public FExportSession
	{
	protected:
		void SetUp() override
		{
			FExportSession::SetUp();
			Platform = FVantorRuntimeBehaviour::GetCurrentWorld()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			USceneComponent* Root = NewObject<USceneComponent>(Platform, TEXT("Root"));
			Platform->AddOwnedComponent(Root);
			Platform->SetRootComponent(Root);
			Platform->SetActorLocation(FVector(1000.0, 0.0, 0.0));
			FPlatformTarget Target;
			Target.Actor = Platform;
			Target.Type = EUPlatformType::Component;
			Target.Component = TEXT("Root");
			Tessaly::PlatformSettings Settings;
			Settings.PlatformMode = Tessaly::PlatformSettings::FollowLocation;
			Settings.PlatformTarget = PlatformTargetToSceneObject(Target);
			TRACK_SetPlatformTarget(&Settings);
		}

		void TearDown() override
		{
			TRACK_SetPlatformTarget(&NoPlatform);
			if (IsValid(Platform)) Platform->Destroy();
			FExportSession::TearDown();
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
