// The review page's "Shot Tracking" section: with the collaboration product's stand-in loaded in
// the process, its checkpoints listed, the take linked to one and unlinked, read back from the
// take's file and shot-tracking data in the core; without the product, the warning for a take
// that holds scenes.
#include "OperatorWindow/OperatorWindowSession.h"
#include "OperatorWindow/TakeFileDocument.h"

#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"

#include "Tessaly/API/HvApi.h"
#include "Tessaly/API/RevApi.h"

#include <cstring>
#include <dlfcn.h>

namespace
{
	class FReviewShotTrackingPage : public FOperatorWindowSession
	{
	protected:
		void OpenReview(const FVantorIdentifier& Reviewed)
		{
			OpenOperatorWindow();
			ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Review"))));
			RunFrames();
			UVCamFunctions::SelectRecording({Reviewed}, false);
			RunFrames(2);
		}

		static Tessaly::ShotTrackingCheckpoint Checkpoint(int32 Identifier, const char* Name)
		{
			Tessaly::ShotTrackingCheckpoint Made;
			Made.CheckpointIdentifier = Identifier;
			std::strncpy(Made.SnapshotName, Name, sizeof(Made.SnapshotName) - 1);
			return Made;
		}
	};

	class FReviewShotTracking : public FReviewShotTrackingPage
	{
	protected:
		void SetUp() override
		{
			FOperatorWindowSession::SetUp();
			Product = dlopen(HALVARD_STAND_IN_PATH, RTLD_NOW | RTLD_LOCAL);
			ASSERT_NE(Product, nullptr);
			// The core looks for the product at its first export bracket.
			const Tessaly::ShotTrackingData None;
			Tessaly::API::HV_EXP_ExitExportedShotTrackingTime(&None);
			ASSERT_TRUE(Tessaly::API::MAIN_IsHalvardInstalled());
			Take = RecordTake();
		}

		template <typename FunctionType>
		FunctionType* ProductFunction(const char* Name)
		{
			return reinterpret_cast<FunctionType*>(dlsym(Product, Name));
		}

		void AddCheckpoint(const Tessaly::ShotTrackingCheckpoint& Added, bool bReadable = true)
		{
			ProductFunction<void(const Tessaly::ShotTrackingCheckpoint*)>(bReadable ? "HalvardStandIn_AddCheckpoint" : "HalvardStandIn_AddUnreadableCheckpoint")(&Added);
		}

		void AddTheThreeCheckpoints()
		{
			for (const auto& [Identifier, Name] : {std::pair<int32, const char*>{5, "Wide"}, {9, "Close"}, {12, "Insert"}}) AddCheckpoint(Checkpoint(Identifier, Name));
		}

		Tessaly::ShotTrackingData Stored()
		{
			Tessaly::ShotTrackingData Data;
			EXPECT_TRUE(Tessaly::API::REV_GetShotTrackingData(static_cast<int32>(Take.Identifier), &Data));
			return Data;
		}
		int32 StoredCheckpoint() { return Stored().Checkpoint.CheckpointIdentifier; }

		void* Product = nullptr;
		FVantorIdentifier Take;
	};
}

TEST_F(FReviewShotTracking, TheProductsCheckpointsAreListedAndTheTakeIsLinkedAndUnlinked)
{
	AddTheThreeCheckpoints();
	OpenReview(Take);
	ASSERT_TRUE(IsShown(TEXT("Shot Tracking")));
	EXPECT_EQ(Shown(TEXT("Checkpoint"))->GetToolTipText().ToString(), TEXT("Specify the Checkpoint to use."));
	EXPECT_EQ(MenuOf(TEXT("Checkpoint")), (TArray<FString>{TEXT("None"), TEXT("[5] Wide"), TEXT("[9] Close"), TEXT("[12] Insert")}));
	CloseMenu(TEXT("Checkpoint"));
	EXPECT_EQ(Showing(TEXT("Checkpoint")), TEXT("None"));

	Choose(TEXT("Checkpoint"), TEXT("[12] Insert"));
	RunFrames();
	EXPECT_EQ(StoredCheckpoint(), 12);
	EXPECT_EQ(Showing(TEXT("Checkpoint")), TEXT("[12] Insert"));
	Choose(TEXT("Checkpoint"), TEXT("None"));
	RunFrames();
	EXPECT_EQ(StoredCheckpoint(), 0);
	EXPECT_EQ(Showing(TEXT("Checkpoint")), TEXT("None"));
}

TEST_F(FReviewShotTracking, ACheckpointWhoseInformationCannotBeReadIsNeitherListedNorCounted)
{
	AddCheckpoint(Checkpoint(5, "Wide"));
	AddCheckpoint(Checkpoint(7, "Lost"), false);
	AddCheckpoint(Checkpoint(9, "Close"));
	AddCheckpoint(Checkpoint(12, "Insert"));
	const Tessaly::ShotTrackingCheckpoint Close = Checkpoint(9, "Close");
	ASSERT_TRUE(Tessaly::API::REC_UpdateShotTrackingCheckpoint(static_cast<int32>(Take.Identifier), &Close));
	OpenReview(Take);

	EXPECT_EQ(Showing(TEXT("Checkpoint")), TEXT("[9] Close")) << "the take's own, the second readable one";
	EXPECT_EQ(MenuOf(TEXT("Checkpoint")), (TArray<FString>{TEXT("None"), TEXT("[5] Wide"), TEXT("[9] Close"), TEXT("[12] Insert")}));
	CloseMenu(TEXT("Checkpoint"));
	Choose(TEXT("Checkpoint"), TEXT("[12] Insert"));
	RunFrames();
	EXPECT_EQ(StoredCheckpoint(), 12) << "the third entry is the third readable checkpoint";
	EXPECT_EQ(Showing(TEXT("Checkpoint")), TEXT("[12] Insert"));
}

TEST_F(FReviewShotTracking, PickingACheckpointStoresItWithTheOpenScenesAndNoneClearsBoth)
{
	AddTheThreeCheckpoints();
	const uint64 Scenes[] = {101, 102};
	ProductFunction<void(const uint64*, int32)>("HalvardStandIn_SetOpenScenes")(Scenes, 2);
	ProductFunction<void(uint64, const char*)>("HalvardStandIn_SetSceneName")(101, "Stage A");
	ProductFunction<void(uint64, const char*)>("HalvardStandIn_SetSceneName")(102, "Stage B");
	OpenReview(Take);

	Choose(TEXT("Checkpoint"), TEXT("[12] Insert"));
	RunFrames();
	const nlohmann::json Linked = TakeFile::Read(Take);
	EXPECT_EQ(Linked["ShotTracking_Snapshot"]["Checkpoint_CheckpointIdentifier"], 12);
	EXPECT_EQ(Linked["ShotTracking_Snapshot"]["Checkpoint_SnapshotName"], "Insert");
	EXPECT_EQ(Linked["ShotTracking"], (nlohmann::json{{{"SceneName", "Stage A"}, {"SceneID", 101}}, {{"SceneName", "Stage B"}, {"SceneID", 102}}}));

	Choose(TEXT("Checkpoint"), TEXT("None"));
	RunFrames();
	const nlohmann::json Cleared = TakeFile::Read(Take);
	EXPECT_TRUE(Cleared["ShotTracking"].is_null()) << "no scenes";
	EXPECT_FALSE(Cleared.contains("ShotTracking_Snapshot")) << "a take without scenes keeps no checkpoint in its file";
	const Tessaly::ShotTrackingData Data = Stored();
	EXPECT_EQ(Data.Scenes.Count, 0);
	EXPECT_STREQ(Data.Checkpoint.SnapshotName, "NewSnapshot");
	EXPECT_STREQ(Data.Checkpoint.SnapshotLevel, "None");
	EXPECT_EQ(Data.Checkpoint.NumAssetChanges, 0);
	EXPECT_EQ(Data.Checkpoint.CheckpointIdentifier, 0);
	EXPECT_EQ(Showing(TEXT("Checkpoint")), TEXT("None"));
}

TEST_F(FReviewShotTracking, ACheckpointNameThatFillsItsCharactersIsReadNoFurther)
{
	Tessaly::ShotTrackingCheckpoint Full = Checkpoint(7, "");
	std::memset(Full.SnapshotName, 'N', sizeof(Full.SnapshotName));
	std::strncpy(Full.SnapshotLevel, "Stage", sizeof(Full.SnapshotLevel) - 1);
	AddCheckpoint(Full);
	OpenReview(Take);
	EXPECT_EQ(MenuOf(TEXT("Checkpoint")), (TArray<FString>{TEXT("None"), TEXT("[7] ") + FString(UTF8_TO_TCHAR(std::string(256, 'N').c_str()))}));
}

namespace
{
	// No collaboration product in the process.
	class FReviewShotTrackingWithoutProduct : public FReviewShotTrackingPage
	{
	};
}

TEST_F(FReviewShotTrackingWithoutProduct, ATakeWithScenesShowsTheWarningAndOneWithoutShowsNothing)
{
	ASSERT_FALSE(Tessaly::API::MAIN_IsHalvardInstalled());
	const FVantorIdentifier Tracked = RecordTake();
	const FVantorIdentifier Plain = RecordTake();
	// The scenes of a take tracked where the product was installed.
	nlohmann::json Document = TakeFile::Read(Tracked);
	Document["ShotTracking"] = {{{"SceneName", "Stage A"}, {"SceneID", 101}}};
	Document["ShotTracking_Snapshot"] = {{"Checkpoint_SnapshotName", "Wide"}, {"Checkpoint_SnapshotLevel", "Stage"}, {"Checkpoint_NumAssetChanges", 2}, {"Checkpoint_CheckpointIdentifier", 5}};
	TakeFile::Write(Tracked, Document);
	UVantorFunctions::ReloadRecordings();
	RunFrames();
	const FString Warning = TEXT("This recording includes one or more Scene(s)!\nThe Shot-Tracking feature is currently disabled. To enable it, please install the Halvard plugin into your project!");

	OpenReview(Tracked);
	EXPECT_TRUE(IsShown(TEXT("Shot Tracking")));
	ASSERT_TRUE(IsShown(TEXT("This recording includes one or more Scene(s)!"))) << "the warning's first line";
	EXPECT_EQ(StaticCastSharedRef<STextBlock>(Around(TEXT("This recording includes one or more Scene(s)!"), TEXT("STextBlock")))->GetText().ToString(), Warning);
	EXPECT_FALSE(IsShown(TEXT("Checkpoint")));

	UVCamFunctions::SelectRecording({Plain}, false);
	RunFrames(2);
	EXPECT_FALSE(IsShown(TEXT("Shot Tracking")));
	EXPECT_FALSE(IsShown(TEXT("This recording includes one or more Scene(s)!")));
	EXPECT_FALSE(IsShown(TEXT("Checkpoint")));
}
