// The project's master sequence is asked for several times a frame; one that is not there is
// looked for on disk once per change of the setting, not on every ask.
#include "../Behaviour/EditorSession.h"
#include "../Viewports/PluginViewport.h"
#include "LevelSequence.h"
#include "UObject/Package.h"
#include "VantorFunctions.h"

#include "Tessaly/API/RecApi.h"

using namespace Tessaly::API;

namespace
{
	class FMasterSequenceLookup : public FEditorSession
	{
	protected:
		void SetUp() override
		{
			FEditorSession::SetUp();
			Behaviour();
			REC_GetMasterSequenceSettings(&Saved);
			Viewport.Register();
			// The first frame's own loads (the sync manager's start) are not the sequence's.
			Frame->Run(0.016f);
		}

		void TearDown() override
		{
			REC_SetMasterSequenceSequenceSettings(&Saved);
			if (Made)
			{
				Made->ClearFlags(RF_Standalone);
				Made->MarkAsGarbage();
			}
			FEditorSession::TearDown();
		}

		static void SetMaster(const char* Path)
		{
			Tessaly::MasterSequenceSettings Settings;
			Settings.MasterSequence.Asset = Path;
			Settings.bHasMasterSequence = Path[0] != '\0' ? 1 : 0;
			ASSERT_TRUE(REC_SetMasterSequenceSequenceSettings(&Settings));
		}

		// Disk lookups made by ten frames with a plug-in viewport open.
		int64 LookupsOverTenFrames()
		{
			const int64 Before = UE::StandIn::GetPackageFileLookups();
			for (int32 Index = 0; Index < 10; ++Index) Frame->Run(0.016f);
			EXPECT_EQ(UVantorFunctions::GetMasterSequence(), nullptr);
			return UE::StandIn::GetPackageFileLookups() - Before;
		}

		Tessaly::MasterSequenceSettings Saved;
		FPluginViewport Viewport;
		ULevelSequence* Made = nullptr;
	};

	TEST_F(FMasterSequenceLookup, AMissingSequenceIsLookedForOncePerChangeOfTheSetting)
	{
		SetMaster("/Game/Sequences/Gone.Gone");
		EXPECT_EQ(LookupsOverTenFrames(), 1);
		EXPECT_EQ(LookupsOverTenFrames(), 0);

		// Each change of the setting is one more look, also back to a path missed before.
		SetMaster("/Game/Sequences/AlsoGone.AlsoGone");
		EXPECT_EQ(LookupsOverTenFrames(), 1);
		SetMaster("");
		EXPECT_EQ(LookupsOverTenFrames(), 0);
		SetMaster("/Game/Sequences/Gone.Gone");
		EXPECT_EQ(LookupsOverTenFrames(), 1);

		// A sequence made in memory under the missed path is found at once, without the disk.
		Made = NewObject<ULevelSequence>(CreatePackage(TEXT("/Game/Sequences/Gone")), TEXT("Gone"), RF_Public | RF_Standalone);
		Made->Initialize();
		const int64 Before = UE::StandIn::GetPackageFileLookups();
		EXPECT_EQ(UVantorFunctions::GetMasterSequence(), Made);
		EXPECT_EQ(UE::StandIn::GetPackageFileLookups(), Before);
	}
}
