/*
 * Checks how the metadata section enters and leaves a take's checkpoint in the collaboration
 * product, and how shot-tracking data is turned into the core's record. The product is a library
 * loaded into the process, whose exports add checkpoints and count calls. It is never unloaded, so
 * the case that needs it absent has to run before the one that loads it.
 */
#include "MovieScene/MetadataSession.h"
#include "MovieScene/VantorMetadataTrackInstance.h"

#include "Tessaly/API/HvApi.h"

#include <dlfcn.h>

namespace
{
	// The collaboration product's stand-in, loaded into this test's process (it stays loaded).
	class FHalvardInProcess
	{
	public:
		// The core looks for the product at its first export bracket, as an earlier export would.
		FHalvardInProcess() : Handle(dlopen(HALVARD_STAND_IN_PATH, RTLD_NOW | RTLD_LOCAL))
		{
			const Tessaly::ShotTrackingData None;
			Tessaly::API::HV_EXP_ExitExportedShotTrackingTime(&None);
		}

		bool IsLoaded() const { return Handle != nullptr; }
		void AddCheckpoint(int32 Identifier) const
		{
			Tessaly::ShotTrackingCheckpoint Checkpoint;
			Checkpoint.CheckpointIdentifier = Identifier;
			// The export is looked up by name, so the cast must match its real signature; the
			// compiler cannot check it.
			reinterpret_cast<void (*)(const Tessaly::ShotTrackingCheckpoint*)>(dlsym(Handle, "HalvardStandIn_AddCheckpoint"))(&Checkpoint);
		}
		int32 CallCount(const char* Export) const { return reinterpret_cast<int32_t (*)(const char*)>(dlsym(Handle, "HalvardStandIn_CallCount"))(Export); }

	private:
		void* Handle;
	};

	class FMetadataShotTracking : public FMetadataSession
	{
	protected:
		void SetUp() override
		{
			FMetadataSession::SetUp();
			FShotTrackingData& Data = Section->VantorMetadata.ShotTrackingData;
			// The same identifier as the checkpoint added to the product, so that the load can
			// find it.
			Data.CheckpointID = 7;
			FSceneInfo Scene;
			Scene.SceneName = TEXT("Stage é");
			Scene.SceneID = 42;
			Data.Scenes.Add(Scene);
		}
	};

	TEST_F(FMetadataShotTracking, WithoutTheProductTheSectionShowsNoShotTracking)
	{
		ASSERT_FALSE(Tessaly::API::HV_IsInstalled());
		// Set to true beforehand, so the false read afterwards shows that the evaluation cleared
		// it.
		Section->VantorMetadata.bHasShotTrackingData = true;
		PlayTo(1.0);
		EXPECT_FALSE(Section->VantorMetadata.bHasShotTrackingData);
		PlayTo(11.0);
	}

	TEST_F(FMetadataShotTracking, WithTheProductTheTakesCheckpointIsEnteredAndLeft)
	{
		const FHalvardInProcess Halvard;
		ASSERT_TRUE(Halvard.IsLoaded());
		ASSERT_TRUE(Tessaly::API::HV_IsInstalled());
		Halvard.AddCheckpoint(7);
		PlayTo(1.0);
		EXPECT_TRUE(Section->VantorMetadata.bHasShotTrackingData);
		EXPECT_EQ(Halvard.CallCount("LoadCheckpoint"), 1);
		EXPECT_EQ(Tessaly::API::HV_GetLoadedCheckpointID(), 7u);
		PlayTo(2.0);
		// Still 1: a second step inside the section does not load the checkpoint again.
		EXPECT_EQ(Halvard.CallCount("LoadCheckpoint"), 1);
		// Unloads may have been counted before this point, so leaving the section is measured as a
		// difference.
		const int32 Unloads = Halvard.CallCount("UnloadCheckpoint");
		PlayTo(11.0);
		EXPECT_EQ(Halvard.CallCount("UnloadCheckpoint"), Unloads + 1);
		EXPECT_EQ(Tessaly::API::HV_GetLoadedCheckpointID(), 0u);
	}

	TEST_F(FMetadataShotTracking, TheCoreRecordCarriesScenesAndTheLowCheckpointBits)
	{
		FShotTrackingData Data;
		// The core keeps 32 bits: 0x100000009 loses its high bit and becomes 9.
		Data.CheckpointID = 0x1'0000'0009ull;
		for (int32 Index = 0; Index < 40; ++Index)
		{
			FSceneInfo Scene;
			Scene.SceneName = FString::Printf(TEXT("Scene ü%d"), Index);
			Scene.SceneID = uint64(Index) + 100;
			Data.Scenes.Add(Scene);
		}
		const Tessaly::ShotTrackingData Record = ToCoreShotTrackingData(Data);
		EXPECT_EQ(Record.Checkpoint.CheckpointIdentifier, 9);
		EXPECT_STREQ(Record.Checkpoint.SnapshotName, "NewSnapshot");
		EXPECT_STREQ(Record.Checkpoint.SnapshotLevel, "None");
		EXPECT_EQ(Record.Checkpoint.NumAssetChanges, 0);
		ASSERT_EQ(Record.Scenes.Count, 40u);
		EXPECT_EQ(Record.Scenes.Capacity, 64u);
		// The name is expected in UTF-8. The literal is split because the digits 39 would
		// otherwise be read as part of the hex escape.
		EXPECT_STREQ(Record.Scenes.Data[39].SceneName.c_str(), "Scene \xC3\xBC" "39");
		EXPECT_EQ(Record.Scenes.Data[39].SceneID, 139u);
		// Slot 40 is past the count but within the capacity, and still holds a default scene.
		EXPECT_STREQ(Record.Scenes.Data[40].SceneName.c_str(), "UNKNOWN");
	}
}
