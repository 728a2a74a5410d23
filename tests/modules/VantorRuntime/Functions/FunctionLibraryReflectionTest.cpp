/*
 * Checks the function library as the Blueprint editor sees it, through reflection alone. A
 * parameterised test compares the flags, category and display name of each listed node with the
 * expected values, and two single tests look at tooltips, default parameters and a call made by
 * name. Names and texts are compared exactly, so renaming a node or rewording its metadata means
 * changing the table here as well.
 */
#include "VantorFunctions.h"

#include "UObject/GeneratedCppIncludes.h"

#include <gtest/gtest.h>

namespace
{
	struct FNodeCase
	{
		const TCHAR* Function;
		const TCHAR* Category;
		const TCHAR* DisplayName;
		// A pure node has no execution pins in a graph, so a change of this flag alters how
		// existing graphs use the node.
		bool bPure;
	};

	class FunctionLibraryNodes : public testing::TestWithParam<FNodeCase>
	{
	};

	TEST_P(FunctionLibraryNodes, CarryTheirCategoryNameAndKind)
	{
		const FNodeCase& Case = GetParam();
		UFunction* Function = UVantorFunctions::StaticClass()->FindFunctionByName(Case.Function);
		ASSERT_NE(Function, nullptr) << TCHAR_TO_UTF8(Case.Function);
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Static | FUNC_BlueprintCallable));
		// Compared in both directions: a node that turns pure fails just as one that stops being
		// pure.
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), Case.bPure);
		EXPECT_EQ(Function->GetMetaData(TEXT("Category")), FString(Case.Category));
		EXPECT_EQ(Function->GetMetaData(TEXT("DisplayName")), FString(Case.DisplayName));
	}

	INSTANTIATE_TEST_SUITE_P(Recording, FunctionLibraryNodes, testing::Values(
		FNodeCase{TEXT("IsRecording"), TEXT("Vantor|Recording"), TEXT("Is Vantor Recording"), true},
		FNodeCase{TEXT("IsAdditiveRecordingMode"), TEXT("Vantor|Review"), TEXT("Is Vantor In Additive Recording Mode"), true},
		FNodeCase{TEXT("SetProjectTimebase"), TEXT("Vantor"), TEXT("Set Project Timebase"), false},
		FNodeCase{TEXT("GetVideoRecordingSettings"), TEXT("Vantor|Video Recording"), TEXT("Get Video Recording Settings"), false},
		FNodeCase{TEXT("GetEquippedLens"), TEXT("Vantor|Active Camera"), TEXT("Get Equipped Vantor Lens"), true},
		FNodeCase{TEXT("GetApplicationMode"), TEXT("Vantor"), TEXT("Get Application Mode"), false}));

	// The same test runs over this second table; the first argument prefixes the test names and
	// must differ between the tables.
	INSTANTIATE_TEST_SUITE_P(CompanionAppAndSettings, FunctionLibraryNodes, testing::Values(
		FNodeCase{TEXT("StartCompanionAppServer"), TEXT("Vantor|Companion App"), TEXT("Start Companion App Server"), false},
		FNodeCase{TEXT("GetCompanionAppConnectionState"), TEXT("Vantor|Companion App"), TEXT("Get Vantor Companion App Server State"), true},
		FNodeCase{TEXT("GetHUDSettings"), TEXT("Vantor|Settings"), TEXT("Get HUD Settings"), false},
		FNodeCase{TEXT("SaveGlobalConfigTo"), TEXT("Vantor"), TEXT("Save a Copy of the Vantor Global Configuration"), false},
		FNodeCase{TEXT("GetShowFocalPlane"), TEXT("Vantor|Active Camera"), TEXT("Is Vantor Focus Plane Visible"), true},
		FNodeCase{TEXT("IsUIInReviewMode"), TEXT("Vantor|Review"), TEXT("Is Vantor In Review Mode"), true}));

	TEST(FunctionLibrary, CompanionAppNodesCarryTheirTooltipsAndGetIsNoNode)
	{
		UFunction* Set = UVantorFunctions::StaticClass()->FindFunctionByName(TEXT("SetCompanionAppSettings"));
		ASSERT_NE(Set, nullptr);
		// The whole tooltip is compared, including its line breaks and the @param and @return
		// lines.
		EXPECT_EQ(Set->GetMetaData(TEXT("ToolTip")),
			FString(TEXT("Sets the server settings for connecting CompanionApp to Vantor.\n@param Settings New settings to use.\n@return True if settings could be set.")));
		// Get can be called from C++ but is not reflected, so a lookup by name finds nothing.
		EXPECT_EQ(UVantorFunctions::StaticClass()->FindFunctionByName(TEXT("Get")), nullptr);
	}

	TEST(FunctionLibrary, RunsByNameWithItsDefaultParameters)
	{
		UFunction* Preset = UVantorFunctions::StaticClass()->FindFunctionByName(TEXT("ProjectTimebaseToFrameRatePreset"));
		ASSERT_NE(Preset, nullptr);
		// Laid out as the reflected call expects: the parameters in order, then the return value,
		// which ProcessEvent writes back into this block.
		struct
		{
			EUProjectTimebase InTimebase;
			FFrameRatePreset ReturnValue;
		} Parms{EUProjectTimebase::FPS_23_976, {}};
		UVantorFunctions::StaticClass()->GetDefaultObject()->ProcessEvent(Preset, &Parms);
		// 24000 / 1001 is about 23.976, the exact fraction behind the rounded rate in the name.
		EXPECT_EQ(Parms.ReturnValue.Numerator, 24000);
		EXPECT_EQ(Parms.ReturnValue.Denominator, 1001);

		UFunction* SetTimebase = UVantorFunctions::StaticClass()->FindFunctionByName(TEXT("SetProjectTimebase"));
		// The header tool stores a C++ default argument as text under CPP_Default_ and the
		// parameter's name.
		EXPECT_EQ(SetTimebase->GetMetaData(TEXT("CPP_Default_bApplyForRecording")), FString(TEXT("false")));
	}
}
