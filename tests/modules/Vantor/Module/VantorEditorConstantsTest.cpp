// The editor's fixed tables: lists and their parallel numbers agree entry by entry.
#include "Options/VantorOptionTables.h"
#include "VantorEditorConstants.h"

#include <gtest/gtest.h>

// Checks that the editor's option lists match the number tables read with the same index, and pins
// a few constants by value. Resolutions are compared at one fixed index, while frame rates are
// found through their label, so rows may move as long as both tables move together.
TEST(VantorEditorConstants, ListsAndTheirNumberTablesRunParallel)
{
	EXPECT_EQ(ApplicationModeOptions.Num(), 1);
	EXPECT_EQ(StreamModeOptions.Num(), 1);
	// Both lengths are asserted, not just expected, because index 4 is read from each array right
	// after.
	ASSERT_EQ(VideoResolutionOptions.Num(), 7);
	ASSERT_EQ(VideoResolutionSizes.Num(), 7);
	EXPECT_EQ(VideoResolutionOptions[4], TEXT("1920 x 1080"));
	EXPECT_EQ(VideoResolutionSizes[4], (TPair<int32, int32>(1920, 1080)));
	ASSERT_EQ(ProjectTimebaseOptions.Num(), 11);
	ASSERT_EQ(ProjectTimebaseFrameRates.Num(), 11);
	// A rate is a numerator and a denominator: 60000 / 1001 is about 59.94, which a whole number
	// of frames per second could not express.
	EXPECT_EQ(ProjectTimebaseFrameRates[ProjectTimebaseOptions.IndexOfByKey(TEXT("59.94 FPS"))], (TPair<int32, int32>(60000, 1001)));
	EXPECT_EQ(ProjectTimebaseFrameRates[ProjectTimebaseOptions.IndexOfByKey(TEXT("29.97 FPS"))], (TPair<int32, int32>(30000, 1001)));
	EXPECT_EQ(ProjectTimebaseFrameRates[ProjectTimebaseOptions.IndexOfByKey(TEXT("23.976 FPS"))], (TPair<int32, int32>(24000, 1001)));
	EXPECT_EQ(ActionTypeOptions, (TArray<FString>{TEXT("Pressed"), TEXT("Release"), TEXT("Continuous Pressed"), TEXT("Continuous Released")}));
}

TEST(VantorEditorConstants, AxisVectorsAreTheSixSignedUnitAxes)
{
	ASSERT_EQ(AxisVectors.Num(), 6);
	for (const FVector& Axis : AxisVectors) EXPECT_DOUBLE_EQ(Axis.Size(), 1.0);
	// Exact comparison works here because the components are whole numbers.
	EXPECT_EQ(AxisVectors[3], FVector(-1, 0, 0));
	EXPECT_EQ(AxisVectors[5], FVector(0, 0, -1));
	EXPECT_EQ(FunctionArgumentSeparator, TEXT("|"));
	EXPECT_EQ(VantorSimulcamTabId, FName(TEXT("VantorSimulcam")));
	EXPECT_EQ(SimulcamHoldoutLayer, FName(TEXT("Holdout")));
}
