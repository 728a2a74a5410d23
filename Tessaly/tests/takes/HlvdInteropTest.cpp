#include <algorithm>
#include <gtest/gtest.h>

#include "support/FreshProcess.h"
#include "support/LogCapture.h"
#include "takes/HalvardStandIn.h"
#include "takes/HlvdInterop.h"

using Tessaly::HlvdInterop;
using TessalyTest::DrainLog;
using TessalyTest::HasLine;

TEST(HalvardInterop, ReportsAbsentProductAndBindsNothing)
{
    if (TessalyTest::RanInFreshProcess())
        return;
    HlvdInterop& interop = HlvdInterop::Get();
    DrainLog();
    interop.Refresh();
    EXPECT_FALSE(interop.GrabAPIFunctions());

    const auto lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "Halvard is not present!", Tessaly::Level::Verbose));
    EXPECT_TRUE(HasLine(lines, "Halvard module handler is NULL!", Tessaly::Level::Error));
    EXPECT_FALSE(interop.IsInstalled());
    EXPECT_EQ(interop.GetFuncAddress("GetNumCheckpoints"), nullptr);
}

TEST(HalvardInterop, FindsProductLoadedAfterAnEarlierSearch)
{
    if (TessalyTest::RanInFreshProcess())
        return;
    HlvdInterop& interop = HlvdInterop::Get();
    interop.Refresh();
    // The first search has to fail here, or the case would not show that a failed search is
    // repeated.
    ASSERT_FALSE(interop.IsInstalled());

    const TessalyTest::HalvardStandIn product(HALVARD_STAND_IN_PATH);
    DrainLog();
    interop.Refresh();
    const auto lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "Halvard module found!", Tessaly::Level::Info));
    EXPECT_EQ(lines.size(), 1u);
    ASSERT_TRUE(interop.IsInstalled());
    // An installed product does not mean that each slot is filled: this one is still null, so a
    // caller must test it first.
    EXPECT_EQ(interop.IsInViewMode, nullptr);

    // The slots carry the product's own argument lists.
    const String take("Harbour_Shot_v002");
    interop.BroadcastVantorRecordingStop(&take);
    interop.BroadcastVantorFinishLevelSequenceExport(12, 99);
    EXPECT_EQ(product.LastStoppedTake(), "Harbour_Shot_v002");
    EXPECT_EQ(product.LastFinishedExport(), (std::pair<int32_t, uint64_t>{12, 99}));
}

TEST(HalvardInterop, FirstMatchingModuleWinsEvenWhenBindingFails)
{
    if (TessalyTest::RanInFreshProcess())
        return;
    // The order of these two loads is the point of the case: the incomplete module comes first,
    // and the complete one after it must not be used instead.
    const TessalyTest::HalvardStandIn changedProduct(HALVARD_PARTIAL_STAND_IN_PATH);
    const TessalyTest::HalvardStandIn laterProduct(HALVARD_STAND_IN_PATH);
    HlvdInterop& interop = HlvdInterop::Get();
    DrainLog();
    interop.Refresh();

    const auto lines = DrainLog();
    EXPECT_TRUE(HasLine(lines, "Could not find GetHistoryEnd in Halvard API!", Tessaly::Level::Error));
    const auto missing = std::find_if(lines.begin(), lines.end(), [](const Tessaly::LogEntry& line) {
        return line.Text.find("Could not find GetHistoryEnd") != std::string::npos;
    });
    ASSERT_NE(missing, lines.end());
    // rfind with position 0 looks at the start of the text alone, so this asks for a prefix.
    EXPECT_EQ(missing->Text.rfind("[GrabAPIFunctions] ", 0), 0u) << missing->Text;
    EXPECT_TRUE(HasLine(lines,
                        std::string("Found Halvard module '") + HALVARD_PARTIAL_STAND_IN_PATH +
                            "' but couldn't grab all API functions! Did the Halvard API change?",
                        Tessaly::Level::Error));
    EXPECT_FALSE(HasLine(lines, "Halvard module found!", Tessaly::Level::Info));
    EXPECT_FALSE(interop.IsInstalled());
    EXPECT_EQ(interop.GetHistoryEnd, nullptr);

    // The functions that were found stay bound, to the first module.
    changedProduct.AddCheckpoint(Tessaly::ShotTrackingCheckpoint());
    ASSERT_NE(interop.GetNumCheckpoints, nullptr);
    // The checkpoint was added through changedProduct, so a count of 1 shows that the slot leads
    // into that module.
    EXPECT_EQ(interop.GetNumCheckpoints(), 1);
}
