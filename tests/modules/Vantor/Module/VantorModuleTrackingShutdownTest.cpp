// Shut-down while the core still tracks: a warning, then tracking stops; the core's unsaved
// settings are written either way.
#include "LogCapture.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/String.h"
#include "Tessaly/TrackerSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
	// Has to match the logged message to the letter, as the test searches the captured log for it.
	const TCHAR* const TrackingStillRunningWarning = TEXT("Module shutdown while tracking still running! Shutting down tracking as well!");
}

// Starts a custom tracker in the core, unloads the module and checks the warning, the stopped
// connection and the written project settings.
TEST(VantorModuleTrackingShutdown, ATrackerStillRunningIsWarnedAboutAndStopped)
{
	const std::filesystem::path Home(std::getenv("HOME"));
	const std::filesystem::path Project(TCHAR_TO_UTF8(*FPaths::ProjectDir()));
	ASSERT_TRUE(Tessaly::API::MAIN_Initialize(String("VantorEditorTest"), String(Project.c_str()), String(Home.c_str()), 100.0f));
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Vantor")), nullptr);
	Tessaly::TrackerSettings Tracker;
	// The current settings are read first, so just the tracking mode differs when they are written
	// back.
	Tessaly::API::TRACK_GetTrackerSettings(&Tracker);
	Tracker.TrackingMode = Tessaly::TrackerType::Custom;
	ASSERT_TRUE(Tessaly::API::TRACK_SetTrackerSettings(&Tracker));
	ASSERT_TRUE(Tessaly::API::TRACK_Startup());
	// Zero is the state expected after the unload, so it must be something else here or the later
	// check would prove nothing.
	ASSERT_NE(Tessaly::API::TRACK_GetConnectionState(), 0);

	FLogCapture Log;
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("Vantor")));
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Warning, TrackingStillRunningWarning));
	EXPECT_EQ(Tessaly::API::TRACK_GetConnectionState(), 0);
	// The file lies in the project directory that was handed to the core at initialisation.
	EXPECT_TRUE(std::filesystem::exists(Project / "ProjectSettings.cfg"));
}
