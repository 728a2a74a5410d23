// The editor function library as Blueprint graphs find it: each function by name, static and
// callable, with its category, display name and kind.
#include "VantorBlueprintFunctionLibrary.h"

#include "UObject/Class.h"

#include <gtest/gtest.h>

namespace
{
	// One row of the tables below: what a Blueprint graph shows for one function. The rows are
	// filled in braces, so they depend on the order of these members; the first three have the
	// same type, and two swapped texts would still compile and fail only when the test runs.
	struct FVCamNodeCase
	{
		// The function's C++ name, by which a Blueprint's call refers to it, whatever the display
		// name says. A bare pointer is enough: the rows point at string literals, which last for
		// the whole run.
		const TCHAR* Function;
		// A "|" nests the menu: "Vantor|Playback" is Playback under Vantor, while plain "Vantor"
		// is the top entry itself.
		const TCHAR* Category;
		const TCHAR* DisplayName;
		// True for a node without execution pins, evaluated when another node reads its output;
		// false for one that runs where the graph's execution line reaches it.
		bool bPure;
	};

	// Needs no set-up: the checks read only the reflected class, so no level, core or editor
	// behaviour is started for them.
	class VCamFunctionNodes : public testing::TestWithParam<FVCamNodeCase>
	{
	};

	// Runs once for each row. The checks after the look-up are EXPECTs, so a function with both a
	// wrong category and a wrong display name reports the two in one run.
	TEST_P(VCamFunctionNodes, CarryTheirCategoryDisplayNameAndKind)
	{
		const FVCamNodeCase& Case = GetParam();
		UFunction* Function = UVCamFunctions::StaticClass()->FindFunctionByName(Case.Function);
		// Stops here on a missing function, since the next lines dereference it. The name is added
		// to the message because the row type has no printer of its own and gtest would show it as
		// raw bytes.
		ASSERT_NE(Function, nullptr) << TCHAR_TO_UTF8(Case.Function);
		// Both flags must be set. Pure functions pass as well, because BlueprintPure implies
		// BlueprintCallable.
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Static | FUNC_BlueprintCallable));
		// Compared with the row rather than just tested, so a change in either direction fails: a
		// pure node made callable, or a callable one made pure.
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), Case.bPure);
		EXPECT_EQ(Function->GetMetaData(TEXT("Category")), FString(Case.Category));
		// This reads the stored metadata, which is empty when no display name is declared and does
		// not fall back on the function's name. The SanitizeInput row therefore needs a declared
		// name, though it equals the function's own.
		EXPECT_EQ(Function->GetMetaData(TEXT("DisplayName")), FString(Case.DisplayName));
	}

	// The first argument prefixes the test names and must be unique for this suite. Cases are
	// numbered by position, GetCurrentCameraISO being 0 and GetCurrentFDist 1, so a row put in the
	// middle renumbers those after it.
	INSTANTIATE_TEST_SUITE_P(HUDReadOuts, VCamFunctionNodes, testing::Values(
		FVCamNodeCase{TEXT("GetCurrentCameraISO"), TEXT("Vantor|HUD Functions"), TEXT("Get Current Camera ISO"), false},
		FVCamNodeCase{TEXT("GetCurrentFDist"), TEXT("Vantor|HUD Functions"), TEXT("Get Current Focus Distance"), false},
		FVCamNodeCase{TEXT("GetCurrentFDistLabel"), TEXT("Vantor|HUD Functions"), TEXT("Get Current Focus Distance Label"), false},
		FVCamNodeCase{TEXT("GetCurrentFL"), TEXT("Vantor|HUD Functions"), TEXT("Get Current Focal Length"), false},
		FVCamNodeCase{TEXT("GetCurrentFormat"), TEXT("Vantor|HUD Functions"), TEXT("Get Current Format"), false},
		FVCamNodeCase{TEXT("GetCurrentFOV"), TEXT("Vantor|HUD Functions"), TEXT("Get Current Field Of View"), false},
		FVCamNodeCase{TEXT("GetCurrentFStop"), TEXT("Vantor|HUD Functions"), TEXT("Get Current FStop"), false},
		FVCamNodeCase{TEXT("GetCurrentLens"), TEXT("Vantor|HUD Functions"), TEXT("Get Current Lens"), false},
		FVCamNodeCase{TEXT("GetCurrentNDFilter"), TEXT("Vantor|HUD Functions"), TEXT("Get Current ND Filter"), false},
		FVCamNodeCase{TEXT("GetCurrentScale"), TEXT("Vantor|HUD Functions"), TEXT("Get Current Scale"), false},
		FVCamNodeCase{TEXT("GetCurrentShotName"), TEXT("Vantor|HUD Functions"), TEXT("Get Current Recording Name"), false},
		FVCamNodeCase{TEXT("GetCurrentShutterSpeed"), TEXT("Vantor|HUD Functions"), TEXT("Get Current Shutter Speed"), false},
		FVCamNodeCase{TEXT("GetCurrentTimecodeState"), TEXT("Vantor|HUD Functions"), TEXT("Get Timecode Color State"), false},
		FVCamNodeCase{TEXT("GetCurrentTimestepRate"), TEXT("Vantor|HUD Functions"), TEXT("Get Timestep Rate"), true},
		FVCamNodeCase{TEXT("GetCurrentTimestepState"), TEXT("Vantor|HUD Functions"), TEXT("Get Timestep Color State"), false},
		FVCamNodeCase{TEXT("GetMediaProfile"), TEXT("Vantor|HUD Functions"), TEXT("Get Vantor Media Profile"), false},
		FVCamNodeCase{TEXT("GetOutputColorSpaces"), TEXT("Vantor|HUD Functions"), TEXT("Get Vantor Output Color Spaces"), false},
		FVCamNodeCase{TEXT("GetTimecodeProvider"), TEXT("Vantor|HUD Functions"), TEXT("Get Timecode Provider"), false},
		FVCamNodeCase{TEXT("GetTimestepProvider"), TEXT("Vantor|HUD Functions"), TEXT("Get Timestep Provider"), false},
		FVCamNodeCase{TEXT("HasValidComposure"), TEXT("Vantor|HUD Functions"), TEXT("Has Valid Composure"), false},
		FVCamNodeCase{TEXT("ShowPlaybackSlider"), TEXT("Vantor|HUD Functions"), TEXT("Display Sequence Slider"), true},
		FVCamNodeCase{TEXT("CurrentGenlockProviderState"), TEXT("Vantor|Timecode & Genlock"), TEXT("Current Valid Genlock Provider State"), true},
		FVCamNodeCase{TEXT("CurrentTimeCodeProviderState"), TEXT("Vantor|Timecode & Genlock"), TEXT("Current Valid Timecode Provider State"), true}));

	// The kind does not follow from a "Get" in the name: GetCurrentReviewTimeSeconds is pure and
	// GetPlaybackValue is not. Names and categories can differ too, as
	// GetCurrentReviewTimeTimecodeString is shown as a recording's timecode under
	// "Vantor|Recording".
	INSTANTIATE_TEST_SUITE_P(PlaybackAndCameraReadOuts, VCamFunctionNodes, testing::Values(
		FVCamNodeCase{TEXT("GetCurrentReviewTimeSeconds"), TEXT("Vantor|Playback"), TEXT("Get Current Review Time Seconds"), true},
		FVCamNodeCase{TEXT("GetMasterSequenceTimeSeconds"), TEXT("Vantor|Playback"), TEXT("Get Master Sequence Time Seconds"), true},
		FVCamNodeCase{TEXT("GetReviewMasterSequenceTime"), TEXT("Vantor|Playback"), TEXT("Get Review Master Sequence Time Seconds"), true},
		FVCamNodeCase{TEXT("GetPlaybackRangeLowerBound"), TEXT("Vantor|Playback"), TEXT("Get Vantor Playback Lowerbound"), false},
		FVCamNodeCase{TEXT("GetPlaybackRangeUpperBound"), TEXT("Vantor|Playback"), TEXT("Get Vantor Playback Upperbound"), false},
		FVCamNodeCase{TEXT("GetPlaybackValue"), TEXT("Vantor|Playback"), TEXT("Get Vantor Frame Time in seconds"), false},
		FVCamNodeCase{TEXT("GetPlayheadPosition"), TEXT("Vantor|Playback"), TEXT("Get Vantor Playhead Status"), false},
		FVCamNodeCase{TEXT("IsPlaying"), TEXT("Vantor|Playback"), TEXT("Is Vantor Master Sequence Playing"), true},
		FVCamNodeCase{TEXT("GetSelectedRecordingFromCompanionApp"), TEXT("Vantor|Review"), TEXT("Get Selected Recording From CompanionApp"), false},
		FVCamNodeCase{TEXT("GetCurrentRecordingHasValidTimecode"), TEXT("Vantor|Recording"), TEXT("Get Current Recording Has Valid Timecode"), true},
		FVCamNodeCase{TEXT("GetCurrentReviewTimeTimecodeString"), TEXT("Vantor|Recording"), TEXT("Get Current Recording Timecode String"), true},
		FVCamNodeCase{TEXT("GetVantorCameraActor"), TEXT("Vantor|Active Camera"), TEXT("Get Vantor Camera Actor"), true},
		FVCamNodeCase{TEXT("GetVantorPostProcessSettings"), TEXT("Vantor|Active Camera"), TEXT("Get Vantor PostProcess Settings"), true},
		FVCamNodeCase{TEXT("GetFocusTarget"), TEXT("Vantor|Active Camera"), TEXT("Get Vantor Focus Target"), true},
		FVCamNodeCase{TEXT("GetPlatformTarget"), TEXT("Vantor|Platforming"), TEXT("Get Vantor Platforming Target"), true},
		FVCamNodeCase{TEXT("MakeInvalidTimeString"), TEXT("Vantor|Helpers"), TEXT("Make Invalid Time String"), false},
		FVCamNodeCase{TEXT("MakeTimeStringFromSeconds"), TEXT("Vantor|Helpers"), TEXT("Make Time String from Seconds"), false},
		FVCamNodeCase{TEXT("MakeTimeStringWithInvalidFrame"), TEXT("Vantor|Helpers"), TEXT("Make Time String with Invalid Frame"), false}));

	// Every row here expects a node with execution pins, the query IsOSCServerRunning included. A
	// pure node could not be placed in the execution line, and would be evaluated again for each
	// node that reads it.
	INSTANTIATE_TEST_SUITE_P(Actions, VCamFunctionNodes, testing::Values(
		FVCamNodeCase{TEXT("Play"), TEXT("Vantor|Playback"), TEXT("Play Vantor Master Sequence"), false},
		FVCamNodeCase{TEXT("PlayReverse"), TEXT("Vantor|Playback"), TEXT("Play Vantor Master Sequence in Reverse"), false},
		FVCamNodeCase{TEXT("Stop"), TEXT("Vantor|Playback"), TEXT("Stop Vantor Master Sequence"), false},
		FVCamNodeCase{TEXT("Frameskip"), TEXT("Vantor|Playback"), TEXT("Skip to Frame in Vantor Master Sequence"), false},
		FVCamNodeCase{TEXT("GoToStart"), TEXT("Vantor|Playback"), TEXT("Go to Start of Vantor Master Sequence"), false},
		FVCamNodeCase{TEXT("GoToEnd"), TEXT("Vantor|Playback"), TEXT("Go to End of Vantor Master Sequence"), false},
		FVCamNodeCase{TEXT("SetPlaybackValue"), TEXT("Vantor|Playback"), TEXT("Set Vantor Frame Time in seconds"), false},
		FVCamNodeCase{TEXT("SetIOSTime"), TEXT("Vantor|Playback"), TEXT("Set Vantor IOS Time in seconds"), false},
		FVCamNodeCase{TEXT("EnterReviewMode"), TEXT("Vantor|Review"), TEXT("Enter Vantor Review Mode"), false},
		FVCamNodeCase{TEXT("SetReviewMode"), TEXT("Vantor|Review"), TEXT("Set Vantor Review Mode"), false},
		FVCamNodeCase{TEXT("SelectRecording"), TEXT("Vantor|Review"), TEXT("Select Vantor Recording for review"), false},
		FVCamNodeCase{TEXT("SortRecordings"), TEXT("Vantor|Recording"), TEXT("Sort Recordings By Property"), false},
		FVCamNodeCase{TEXT("SetMasterSequence"), TEXT("Vantor"), TEXT("Set Current Vantor Master Sequence"), false},
		FVCamNodeCase{TEXT("SetCurrentFocusMethod"), TEXT("Vantor|Active Camera"), TEXT("Set Vantor Focus Method"), false},
		FVCamNodeCase{TEXT("SetFocusTarget"), TEXT("Vantor|Active Camera"), TEXT("Set Vantor Focus Target"), false},
		FVCamNodeCase{TEXT("SetShowFocalPlane"), TEXT("Vantor|Active Camera"), TEXT("Show Vantor Focus Plane"), false},
		FVCamNodeCase{TEXT("SetPlatformTarget"), TEXT("Vantor|Platforming"), TEXT("Set Vantor Platforming Target"), false},
		FVCamNodeCase{TEXT("SetOSCServerPort"), TEXT("Vantor|OSC"), TEXT("Set OSC Server Port"), false},
		FVCamNodeCase{TEXT("StartOSCServer"), TEXT("Vantor|OSC"), TEXT("Start OSC Server"), false},
		FVCamNodeCase{TEXT("StopOSCServer"), TEXT("Vantor|OSC"), TEXT("Stop OSC Server"), false},
		FVCamNodeCase{TEXT("IsOSCServerRunning"), TEXT("Vantor|OSC"), TEXT("Is OSC Server Running"), false},
		FVCamNodeCase{TEXT("CloseViewport"), TEXT("Vantor|HUD Functions"), TEXT("Close Viewport"), false},
		FVCamNodeCase{TEXT("ReloadOutputColorSpace"), TEXT("Vantor|HUD Functions"), TEXT("Reload output color space"), false},
		FVCamNodeCase{TEXT("SanitizeInput"), TEXT("Vantor|Input"), TEXT("SanitizeInput"), false}));

	// Covers what the rows cannot express: the traits of the class itself, one parameter's
	// default, and names that must not be found.
	TEST(VCamFunctionLibrary, IsAnAbstractBlueprintBaseWhoseSelectionPromptsByDefaultAndWhoseHelpersAreNoNodes)
	{
		UClass* Class = UVCamFunctions::StaticClass();
		// Abstract only bars making instances; static functions are called without one, and a
		// Blueprint can still derive from the class.
		EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Abstract));
		EXPECT_EQ(Class->GetMetaData(TEXT("IsBlueprintBase")), FString(TEXT("true")));
		UFunction* Select = Class->FindFunctionByName(TEXT("SelectRecording"));
		ASSERT_NE(Select, nullptr);
		// The default of a C++ parameter reaches a node only as metadata, under "CPP_Default_" and
		// the parameter's name, with its value as text. A node whose pin is left alone thus passes
		// true; C++ callers can pass false to select without the prompt.
		EXPECT_EQ(Select->GetMetaData(TEXT("CPP_Default_bShowLevelPrompt")), FString(TEXT("true")));
		// The look-up sees reflected functions alone, those of parent classes included. Marking
		// either helper as a UFUNCTION would make it findable by name and fail here.
		EXPECT_EQ(Class->FindFunctionByName(TEXT("Get")), nullptr);
		EXPECT_EQ(Class->FindFunctionByName(TEXT("ChangePlaybackState")), nullptr);
	}
}
