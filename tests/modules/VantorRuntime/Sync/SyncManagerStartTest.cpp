/*
 * Covers what the sync manager does when Simulcam starts and when Init is called again: it creates
 * or loads the media profile, makes it the current one, silences media log categories in the
 * engine settings and restores a confirmed choice. Each test puts the project's files or the saved
 * profile into some state before the start or Init, then checks the manager's status, the log and
 * the files. The damaged package tests rely on the profile being asked for on each frame, while
 * its file is read again only after a change.
 */
#include "SimulcamSyncSession.h"

#include "Logging/LogSuppressionInterface.h"
#include "Profile/MediaProfileSettings.h"

namespace
{
	class FSyncManagerStart : public FSimulcamSyncSession
	{
	};

	TEST_F(FSyncManagerStart, AFreshProjectGetsTheProfileSilencedMediaLogsAndDefaultDropDowns)
	{
		// The user's own settings around the plug-in's keys stay as they are.
		std::filesystem::create_directories(EngineIni().parent_path());
		// The temporary stream closes at the end of this statement, so the whole file is on disk
		// before the start reads it.
		std::ofstream(EngineIni()) << "; the studio's engine settings\n[Core.Log]\nLogTemp=verbose\n\n[/Script/Engine.RendererSettings]\nr.Shadow=1\n";
		// Taken before the start, so that the higher count further down shows the log settings
		// were applied to the running editor and not just written to the file.
		const int32 Processed = FLogSuppressionInterface::Get().GetConfigProcessedCount();
		StartSimulcam();

		EXPECT_TRUE(std::filesystem::exists(ProfileFile()));
		UVantorMediaProfile* Saved = Profile();
		ASSERT_NE(Saved, nullptr);
		EXPECT_EQ(IMediaProfileManager::Get().GetCurrentMediaProfile(), Saved);
		EXPECT_EQ(GetDefault<UMediaProfileEditorSettings>()->GetUserMediaProfile(), Saved);
		EXPECT_TRUE(Sync().IsUsingVantorMediaProfile());
		for (const char* Category : {"LogBlackmagicMedia", "LogBlackmagicCore", "LogAjaMedia", "LogMediaFrameworkUtilities"})
		{
			EXPECT_EQ(EngineIniValue("Core.Log", Category), "all off") << Category;
		}
		EXPECT_GT(FLogSuppressionInterface::Get().GetConfigProcessedCount(), Processed);
		const std::string Ini = ReadText(EngineIni());
		EXPECT_NE(Ini.find("; the studio's engine settings"), std::string::npos);
		EXPECT_EQ(EngineIniValue("Core.Log", "LogTemp"), "verbose");
		EXPECT_EQ(EngineIniValue("/Script/Engine.RendererSettings", "r.Shadow"), "1");
		const TArray<FString> Expected = {TEXT("None"), TEXT("Default")};
		EXPECT_EQ(Sync().GetAllValidTimecodeProviderNames(), Expected);
		EXPECT_EQ(Sync().GetAllValidTimestepProviderNames(), Expected);
		// Index 0 is "None", the first of the two expected entries.
		EXPECT_EQ(Sync().GetSelectedTimecodeIndex(), 0);
		// Nothing confirmed yet: nothing to restore.
		EXPECT_EQ(Sync().GetTimecodeAutodetectStatus(), EAutodetectSyncStatus::Invalid);
	}

	TEST_F(FSyncManagerStart, AnUnloadableProfilePackageIsNeitherUsedNorOverwritten)
	{
		std::filesystem::create_directories(ProfileFile().parent_path());
		// The file exists but cannot be loaded, which must not be treated like a missing profile:
		// a new one would replace the user's file.
		std::ofstream(ProfileFile()) << "not a package";
		StartSimulcam();

		EXPECT_EQ(ReadText(ProfileFile()), "not a package");
		EXPECT_EQ(IMediaProfileManager::Get().GetCurrentMediaProfile(), nullptr);
		EXPECT_FALSE(Sync().IsUsingVantorMediaProfile());
		int32 Errors = 0;
		for (const FLogCapture::FLine& Line : Log.Lines())
		{
			if (Line.Category == FName(TEXT("VantorLog")) && Line.Verbosity == ELogVerbosity::Error)
			{
				++Errors;
				// The single error has to name the profile, so that the user can tell which asset
				// is damaged.
				EXPECT_TRUE(Line.Text.Contains(UVantorMediaProfile::GetMediaProfileFullName())) << TCHAR_TO_UTF8(*Line.Text);
			}
		}
		EXPECT_EQ(Errors, 1);
		EXPECT_TRUE(Sync().IsInvalid());
		EXPECT_EQ(Sync().GetCurrentMediaIn(), FString(TEXT("-")));
		UMediaTexture* Texture = nullptr;
		EXPECT_FALSE(Sync().OpenMediaBundleSourceForSDI(Texture));
	}

	// Every Simulcam frame asks for the profile: a damaged package is read once per change of its file.
	TEST_F(FSyncManagerStart, AnUnloadableProfilePackageIsTriedAgainOnlyOnceItsFileChanges)
	{
		std::filesystem::create_directories(ProfileFile().parent_path());
		std::ofstream(ProfileFile()) << "not a package";
		StartSimulcam();
		auto Errors = [this] {
			int32 Count = 0;
			for (const FLogCapture::FLine& Line : Log.Lines())
			{
				if (Line.Category == FName(TEXT("VantorLog")) && Line.Text.Contains(TEXT("exists but could not be loaded"))) ++Count;
			}
			return Count;
		};
		// Returns the difference over ten frames, so lookups made during the start or by earlier
		// calls do not count.
		auto LookupsOverTenFrames = [this] {
			const int64 Before = UE::StandIn::GetPackageFileLookups();
			for (int32 Index = 0; Index < 10; ++Index) Frame->Run(0.016f);
			return UE::StandIn::GetPackageFileLookups() - Before;
		};
		// The start has already made its one attempt and logged the first error; the frames after
		// it must not touch the file.
		EXPECT_EQ(LookupsOverTenFrames(), 0);
		EXPECT_EQ(Errors(), 1);

		// The new text is longer as well, 19 characters instead of 13, so the file's size changes
		// and not just its time.
		std::ofstream(ProfileFile()) << "still not a package";
		// One lookup in ten frames: the first frame notices the change and tries again, and the
		// other nine rely on the remembered failure.
		EXPECT_EQ(LookupsOverTenFrames(), 1);
		EXPECT_EQ(Errors(), 2);
		EXPECT_EQ(ReadText(ProfileFile()), "still not a package");
		EXPECT_EQ(LookupsOverTenFrames(), 0);

		// Once the file is gone the profile is made and used, as in a fresh project.
		std::filesystem::remove(ProfileFile());
		Frame->Run(0.016f);
		EXPECT_TRUE(std::filesystem::exists(ProfileFile()));
		EXPECT_TRUE(Sync().IsUsingVantorMediaProfile());
		// Creating the profile after the removal adds no third error.
		EXPECT_EQ(Errors(), 2);
	}

	TEST_F(FSyncManagerStart, ASavedClassThatNoLongerLoadsIsSkipped)
	{
		StartSimulcam();
		// Marks the saved choice as confirmed, without which Init would have nothing to restore
		// and the missing classes would not be tried.
		Profile()->bIsCurrentConfigurationValid = true;
		Profile()->TimeCodeClass = FSoftClassPath(FString(TEXT("/Script/RemovedPlugin.GoneTimecodeProvider")));
		Profile()->TimeStepClass = FSoftClassPath(FString(TEXT("/Script/RemovedPlugin.GoneTimeStep")));
		int32 Refreshes = 0;
		const FDelegateHandle Handle = FVantorRuntimeDelegates::OnSyncManagerDropdownRefresh.AddLambda([&] { ++Refreshes; });
		Sync().Init();
		FVantorRuntimeDelegates::OnSyncManagerDropdownRefresh.Remove(Handle);

		// The drop-downs are still refreshed, exactly once, although neither class could be
		// restored.
		EXPECT_EQ(Refreshes, 1);
		EXPECT_EQ(Sync().GetTimecodeAutodetectStatus(), EAutodetectSyncStatus::Invalid);
		EXPECT_EQ(Sync().GetTimestepAutodetectStatus(), EAutodetectSyncStatus::Invalid);
		EXPECT_EQ(GEngine->GetTimecodeProvider(), nullptr);
		EXPECT_EQ(Sync().GetAllValidTimecodeProviderNames().Num(), 2);
	}

	TEST_F(FSyncManagerStart, TheUsingFlagFollowsProfileChangesAfterARemovalAndRestart)
	{
		StartSimulcam();
		// Removing the profile and calling Init again checks that the manager follows profile
		// changes after a restart as well as after the first start.
		Sync().RemoveCurrentMediaProfile();
		Sync().Init();
		EXPECT_TRUE(Sync().IsUsingVantorMediaProfile());
		UMediaProfile* Other = NewObject<UMediaProfile>(GetTransientPackage());
		IMediaProfileManager::Get().SetCurrentMediaProfile(Other);
		// No frame runs between the change and this check, so the flag has to be right at once and
		// not only after the next update.
		EXPECT_FALSE(Sync().IsUsingVantorMediaProfile());
		IMediaProfileManager::Get().SetCurrentMediaProfile(Profile());
		EXPECT_TRUE(Sync().IsUsingVantorMediaProfile());
	}
}
