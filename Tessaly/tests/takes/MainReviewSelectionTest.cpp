#include <gtest/gtest.h>

#include "core/Main.h"
#include "support/FreshProcess.h"
#include "support/LogCapture.h"
#include "takes/HalvardStandIn.h"
#include "takes/HlvdInterop.h"

using namespace Tessaly;

TEST(MainReviewSelection, LeavingReviewUnloadsTheProductsCheckpointOnce)
{
    if (TessalyTest::RanInFreshProcess())
        return;
    const TessalyTest::HalvardStandIn product(HALVARD_STAND_IN_PATH);
    Main& main = Main::Get();
    main.ShotTracking().Refresh();
    ASSERT_TRUE(main.ShotTracking().IsInstalled());

    main.Update(0.0, 0.1, 7, 0.0);
    const auto lines = TessalyTest::DrainLog();
    EXPECT_TRUE(TessalyTest::HasLine(lines, "Recording ID 7 does not correspond to any recording!", Level::Warning));
    EXPECT_EQ(lines.back().Text.rfind("[Update] ", 0), 0u) << lines.back().Text;
    // The same unknown id again is silent, so the warning comes with the change of id and not with
    // each frame.
    main.Update(0.1, 0.1, 7, 0.0);
    EXPECT_TRUE(TessalyTest::DrainLog().empty());

    main.Update(0.2, 0.1, 0, 0.0);
    main.Update(0.3, 0.1, 0, 0.0);
    EXPECT_EQ(product.CallCount("UnloadLoadedCheckpoint"), 1);
}

TEST(MainReviewSelection, CompanionChoiceHoldsTheReviewIdButNotTheTime)
{
    Main& main = Main::Get();
    main.ReviewIDFromCompanionPending = true;
    main.ReviewRecordingID = 4;
    main.Update(0.0, 0.1, 9, 2.5);
    EXPECT_EQ(main.ReviewRecordingID, 4u);
    EXPECT_EQ(main.ReviewTime, 2.5);
    // Main is shared with the other cases of the process, so the flag and the id are put back.
    main.ReviewIDFromCompanionPending = false;
    main.ReviewRecordingID = 0;
    TessalyTest::DrainLog();
}
