// A Native export's level sequence made by the editor behaviour when the runtime asks for it.
#include "Export/ExportSession.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "LevelSequence.h"
#include "Misc/Paths.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/ExpApi.h"
#include "Tessaly/API/HvApi.h"
#include "Tessaly/API/MainApi.h"

#include <dlfcn.h>
#include <filesystem>

namespace
{
	// The behaviour is brought up after the base set-up and reset before the base tear-down, so it
	// lives strictly inside the export session.
	class ExportSequenceEvent : public FExportSession
	{
	protected:
		void SetUp() override
		{
			FExportSession::SetUp();
			FVirtualCameraBehaviour::GetInstance();
		}

		void TearDown() override
		{
			FVirtualCameraBehaviour::ResetInstance();
			FExportSession::TearDown();
		}
	};

	TEST_F(ExportSequenceEvent, ANativeExportMakesOneSavedLevelSequence)
	{
		const FVantorIdentifier Take = RecordTake("Shot", 5);
		const std::filesystem::path Folder = std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir()))) / "Takes" / "Events";
		// A package left by an earlier run would be counted below, so the folder must be gone
		// before the export.
		std::filesystem::remove_all(Folder);
		UseExportSettings(3, 1, 64, Folder.string(), "Ev-", 4);
		ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
		for (int32 Step = 0; Step < 5; ++Step) RunEditorFrame();

		int32 Saved = 0;
		if (std::filesystem::exists(Folder))
		{
			// Packages are counted at any depth below the folder, so a second sequence saved into
			// a subfolder would make the count 2 and fail the test.
			for (const std::filesystem::directory_entry& Entry : std::filesystem::recursive_directory_iterator(Folder)) Saved += Entry.path().extension() == ".uasset" ? 1 : 0;
		}
		EXPECT_EQ(Saved, 1);
		EXPECT_FALSE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Could not create the level sequence")));
		std::filesystem::remove_all(Folder);
	}

	TEST_F(ExportSequenceEvent, TheCollaborationProductHearsOfAnExportOnlyOnceItsSequenceIsSaved)
	{
		// A library file is loaded once per process, so this handle reads the same counters as any
		// other handle on that file. RTLD_LOCAL keeps its symbols out of the global lookup, which
		// is why the counter is fetched through the handle.
		void* Product = dlopen(HALVARD_STAND_IN_PATH, RTLD_NOW | RTLD_LOCAL);
		ASSERT_NE(Product, nullptr);
		// The core looks for the product at its first export bracket.
		const Tessaly::ShotTrackingData None;
		Tessaly::API::HV_EXP_ExitExportedShotTrackingTime(&None);
		ASSERT_TRUE(Tessaly::API::MAIN_IsHalvardInstalled());
		const auto CallCount = reinterpret_cast<int32_t (*)(const char*)>(dlsym(Product, "HalvardStandIn_CallCount"));
		ASSERT_NE(CallCount, nullptr);
		const std::filesystem::path Folder = std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir()))) / "Takes" / "Told";
		for (const bool bSaved : {false, true})
		{
			SCOPED_TRACE(bSaved ? "saved" : "not saved");
			const FVantorIdentifier Take = RecordTake("Shot", 5);
			// Also clears what the pass before left: the folder that blocked the package would
			// otherwise block the second pass too.
			std::filesystem::remove_all(Folder);
			UseExportSettings(3, 1, 64, Folder.string(), "Told-", 4);
			// Built from the same prefix and take as the export uses, so that the blocking folder
			// sits exactly where the package would be written.
			const std::filesystem::path Package = Folder / (TCHAR_TO_UTF8(*ExportSystem::LevelSequenceNameForExport(TEXT("Told-"), Take)) + std::string(".uasset"));
			// A folder where the package file would go.
			if (!bSaved) std::filesystem::create_directories(Package);
			// The counter runs on across both passes, so the difference is compared: 0 when the
			// save fails, 1 when it succeeds.
			const int32_t Before = CallCount("BroadcastVantorFinishLevelSequenceExport");
			ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
			for (int32 Step = 0; Step < 5; ++Step) RunEditorFrame();
			// A mere existence check would pass in the failing case as well, because the blocking
			// folder has the package's name.
			EXPECT_EQ(std::filesystem::is_regular_file(Package), bSaved);
			EXPECT_EQ(CallCount("BroadcastVantorFinishLevelSequenceExport") - Before, bSaved ? 1 : 0);
			if (!bSaved)
			{
				EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Could not save the level sequence")));
			}
		}
		std::filesystem::remove_all(Folder);
	}

	TEST_F(ExportSequenceEvent, ARequestForAnotherTakeThanTheNextTasksMakesNoSequence)
	{
		const FVantorIdentifier Take = RecordTake("Shot", 5);
		const std::filesystem::path Folder = std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir()))) / "Takes" / "Queued";
		UseExportSettings(3, 1, 64, Folder.string(), "Q-", 4);
		ASSERT_TRUE(Behaviour().Export.ExportRecordings({Take}));
		const FString Elsewhere = TEXT("/Game/Takes/Elsewhere");
		// The queued task is for Take and no editor frame has been run since, so the identifier
		// one higher cannot be that of the next task.
		FVantorRuntimeDelegates::OnCreateLevelSequenceForExport.Broadcast(Take.Identifier + 1, TEXT("Wrong"), Elsewhere);
		EXPECT_EQ(FindObject<ULevelSequence>(nullptr, TEXT("/Game/Takes/Elsewhere/Wrong.Wrong")), nullptr);
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("the next export task is of take")));
		// The take's own task is still queued, as nothing here ran it. It is dropped before the
		// session is torn down.
		Tessaly::API::EXP_AbortAll();
		std::filesystem::remove_all(Folder);
	}
}
