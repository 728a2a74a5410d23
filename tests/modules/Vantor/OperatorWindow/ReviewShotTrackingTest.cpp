// The review page's "Shot Tracking" section with the collaboration product's stand-in loaded in
// the process: its checkpoints listed, the take linked to one and unlinked, read back from the
// take's shot-tracking data in the core.
#include "OperatorWindow/OperatorWindowSession.h"

#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"

#include "Tessaly/API/HvApi.h"
#include "Tessaly/API/RevApi.h"

#include <cstring>
#include <dlfcn.h>

namespace
{
	class FReviewShotTracking : public FOperatorWindowSession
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
			for (const auto& [Identifier, Name] : {std::pair<int32, const char*>{5, "Wide"}, {9, "Close"}, {12, "Insert"}})
			{
				Tessaly::ShotTrackingCheckpoint Checkpoint;
				Checkpoint.CheckpointIdentifier = Identifier;
				std::strncpy(Checkpoint.SnapshotName, Name, sizeof(Checkpoint.SnapshotName) - 1);
				reinterpret_cast<void (*)(const Tessaly::ShotTrackingCheckpoint*)>(dlsym(Product, "HalvardStandIn_AddCheckpoint"))(&Checkpoint);
			}
			Take = RecordTake();
			OpenOperatorWindow();
			ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Review"))));
			RunFrames();
			UVCamFunctions::SelectRecording({Take}, false);
			RunFrames(2);
		}

		int32 StoredCheckpoint()
		{
			Tessaly::ShotTrackingData Data;
			EXPECT_TRUE(Tessaly::API::REV_GetShotTrackingData(static_cast<int32>(Take.Identifier), &Data));
			return Data.Checkpoint.CheckpointIdentifier;
		}

		void* Product = nullptr;
		FVantorIdentifier Take;
	};
}

TEST_F(FReviewShotTracking, TheProductsCheckpointsAreListedAndTheTakeIsLinkedAndUnlinked)
{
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
