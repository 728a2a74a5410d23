/*
 * Checks what the media profile does when a timecode provider is set on it: which media sources
 * and outputs it fills in, how an error from a device ends a detection, and how the choice is
 * saved to disk. Setting a provider with false as the second argument picks it without detection,
 * and the profile is saved within that same call. The file tests therefore change the file's state
 * first, set a provider, and then look at the file, the package and the log.
 */
#include "SimulcamSyncSession.h"

#include "AjaTimecodeProvider.h"
#include "BlackmagicTimecodeProvider.h"
#include "HAL/PlatformFileManager.h"
#include "TestFiles/ImmutableFile.h"
#include "MediaAssets/ProxyMediaOutput.h"
#include "MediaAssets/ProxyMediaSource.h"
#include "SystemTimeTimecodeProvider.h"
#include "SyncTestProviders.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
	class FMediaProfile : public FSimulcamSyncSession
	{
	};

	TEST_F(FMediaProfile, OtherProvidersGetProxyPlaceholdersAndNoProviderKeepsTheSources)
	{
		StartSimulcam();
		UVantorMediaProfile* Media = Profile();
		Media->SetCustomTimecodeProvider(NewObject<USystemTimeTimecodeProvider>(GEngine), false);
		EXPECT_EQ(Media->TimeCodeClass.ToString(), FString(TEXT("/Script/Engine.SystemTimeTimecodeProvider")));
		// Stops the test on a wrong count, since both indices are used next.
		ASSERT_EQ(Media->NumMediaSources(), 2);
		EXPECT_TRUE(Cast<UProxyMediaSource>(Media->GetMediaSource(0)) && Cast<UProxyMediaSource>(Media->GetMediaSource(1)));
		EXPECT_TRUE(Cast<UProxyMediaOutput>(Media->GetMediaOutput(0)) != nullptr);
		UMediaSource* Kept = Media->GetMediaSource(0);

		Media->SetCustomTimecodeProvider(nullptr, false);
		EXPECT_TRUE(Media->TimeCodeClass.IsNull());
		// Comparing pointers shows that the very same source object stayed, not a new placeholder
		// of the same kind. Clearing the provider empties only its class.
		EXPECT_EQ(Media->GetMediaSource(0), Kept);

		// A subclass of a card's provider is not the card's: no card set-up.
		Media->SetCustomTimecodeProvider(NewObject<UStudioAjaTimecodeProvider>(GEngine), false);
		EXPECT_TRUE(Cast<UProxyMediaSource>(Media->GetMediaSource(0)) != nullptr);
	}

	TEST_F(FMediaProfile, TheInUseErrorOfADeviceStopsBlackmagicDetection)
	{
		StartSimulcam();
		struct FCase
		{
			const TCHAR* Text;
			bool bStops;
		};
		// Counts lines instead of asking whether one exists, because the log keeps the lines of
		// earlier cases; only a rise during a case tells that this case was recognised.
		auto DetectionErrors = [this] {
			int32 Count = 0;
			for (const FLogCapture::FLine& Line : Log.Lines()) Count += Line.Text.Contains(TEXT("with Blackmagic detection")) ? 1 : 0;
			return Count;
		};
		// The capitals show that case is ignored, and the trailing space that the whole text has
		// to match. In the last case %d becomes 4 before the comparison, so the formatted text is
		// what counts.
		for (const FCase& Case : {FCase{TEXT("DEVICE 2 CAN'T BE USED BECAUSE IT'S ALREADY BEING USED AS AN INPUT."), true},
				 FCase{TEXT("Device 2 can't be used because it's already being used as an input. "), false},
				 FCase{TEXT("Device %d can't be used because it's already being used as an input."), true}})
		{
			const int32 Before = DetectionErrors();
			UVantorMediaProfile::LogError(Case.Text, 4);
			EXPECT_EQ(DetectionErrors() > Before, Case.bStops) << TCHAR_TO_UTF8(Case.Text);
		}
		// Text arguments are formatted as the engine's TCHAR text.
		const int32 BeforeText = DetectionErrors();
		UVantorMediaProfile::LogError(TEXT("Device %d can't be used because it's already being used as an %s."), 2, TEXT("input"));
		EXPECT_GT(DetectionErrors(), BeforeText);

		// Reported while a detection runs, it ends at the next step instead of walking on.
		FScriptedMediaCard Card;
		Card.Configurations.SetNum(3);
		// Gives each mode its own identifier, as three default configurations would be equal.
		for (int32 Index = 0; Index < 3; ++Index) Card.Configurations[Index].MediaMode.DeviceModeIdentifier = Index;
		UE::StandIn::InsertMediaCard(UE::StandIn::BlackmagicCardProvider(), Card);
		Profile()->SetOverrideTimecodeProvider(true);
		Profile()->SetCustomTimecodeProvider(NewObject<UBlackmagicTimecodeProvider>(GEngine), true);
		ASSERT_TRUE(Profile()->IsPollingTimecode());
		UVantorMediaProfile::LogError(TEXT("Device 1 can't be used because it's already being used as an input."));
		// Half a second is one detection step. Walking three modes twice would take until at least
		// 2.5 s, so an end this early comes from the error.
		RunFor(0.5f, 0.25f);
		EXPECT_FALSE(Profile()->IsPollingTimecode());
	}

	TEST_F(FMediaProfile, AStoppedBundleSetsTheFeedUpWithoutIt)
	{
		StartSimulcam();
		std::vector<bool> Setups;
		const FDelegateHandle Handle = FVantorRuntimeDelegates::OnSetupSDIFeed.AddLambda([&](bool bSkipBundle) { Setups.push_back(bSkipBundle); });
		Profile()->OnMediaStateChanged(true);
		Profile()->OnMediaStateChanged(false);
		FVantorRuntimeDelegates::OnSetupSDIFeed.Remove(Handle);
		// The list holds a single true: the two reports together cause one set-up, and that one
		// skips the bundle.
		EXPECT_EQ(Setups, std::vector<bool>({true}));
	}

	TEST_F(FMediaProfile, AResetClearsTheSavedChoiceSoTheNextStartRestoresNothing)
	{
		StartSimulcam();
		// A confirmed choice is put in place first, so that the reset has something to clear and
		// Init would otherwise have a provider to restore.
		Profile()->bIsCurrentConfigurationValid = true;
		Profile()->TimeCodeClass = FSoftClassPath(USystemTimeTimecodeProvider::StaticClass());
		Profile()->ResetSettings();
		EXPECT_EQ(Profile()->SavedTimecodeFormat, EMediaIOAutoDetectableTimecodeFormat::Auto);
		Sync().Init();
		EXPECT_EQ(GEngine->GetTimecodeProvider(), nullptr);
		EXPECT_EQ(Sync().GetTimecodeAutodetectStatus(), EAutodetectSyncStatus::Invalid);
	}

	TEST_F(FMediaProfile, AReadOnlyProfileFileIsWrittenOverWithTheNewChoice)
	{
		StartSimulcam();
		IPlatformFile& Platform = FPlatformFileManager::Get().GetPlatformFile();
		const FString Filename = UTF8_TO_TCHAR(ProfileFile().c_str());
		ASSERT_TRUE(std::filesystem::exists(ProfileFile()));
		// The start has already written the profile, so the file exists and can be made read-only
		// before the next save.
		ASSERT_TRUE(Platform.SetReadOnly(*Filename, true));

		Profile()->SetCustomTimecodeProvider(NewObject<USystemTimeTimecodeProvider>(GEngine), false);
		EXPECT_FALSE(Platform.IsReadOnly(*Filename));
		// Otherwise LoadObject would return the profile still in memory, and the check would pass
		// even if nothing had reached the disk.
		ForgetMediaAssets();
		UVantorMediaProfile* Loaded = LoadObject<UVantorMediaProfile>(nullptr, *UVantorMediaProfile::GetMediaProfileFullName());
		ASSERT_NE(Loaded, nullptr);
		EXPECT_EQ(Loaded->TimeCodeClass.ToString(), FString(TEXT("/Script/Engine.SystemTimeTimecodeProvider")));
	}

	TEST_F(FMediaProfile, AProfileFileThatCannotBeWrittenIsLoggedAndThePackageStaysDirty)
	{
		StartSimulcam();
		ASSERT_TRUE(std::filesystem::exists(ProfileFile()));
		std::ifstream Before(ProfileFile(), std::ios::binary);
		// The extra parentheses around the first iterator keep this from being parsed as a
		// function declaration.
		const std::string Saved((std::istreambuf_iterator<char>(Before)), std::istreambuf_iterator<char>());
		const TestFiles::ImmutableFile Immutable(ProfileFile());
		// Making a file immutable can depend on the user's rights and the file system, so the test
		// is skipped where it has no effect.
		if (!Immutable.Made()) GTEST_SKIP() << "this file system or user cannot make a file immutable";

		Profile()->SetCustomTimecodeProvider(NewObject<USystemTimeTimecodeProvider>(GEngine), false);

		// The package stays marked as changed, so the choice in memory still counts as unsaved.
		EXPECT_TRUE(Profile()->GetOutermost()->IsDirty());
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error,
			FString::Printf(TEXT("Could not save %s to %s; it stays unsaved."), *Profile()->GetOutermost()->GetName(), UTF8_TO_TCHAR(ProfileFile().c_str()))));
		std::ifstream After(ProfileFile(), std::ios::binary);
		// The old bytes must be intact: a failed save may not leave a truncated or half-written
		// profile.
		EXPECT_EQ(std::string((std::istreambuf_iterator<char>(After)), std::istreambuf_iterator<char>()), Saved);
	}
}
