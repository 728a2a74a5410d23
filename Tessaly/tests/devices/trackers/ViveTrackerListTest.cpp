/*
 * Feeds JSON packets to the list of Vive trackers and checks which tracker it follows and which
 * samples it returns. An init packet (function 0) sets the count and the IDs and clears the active
 * tracker; tracking packets (function 1) then carry one transform per tracker, and the active
 * one's pose is handed back. Among several trackers, the active one is chosen by movement within a
 * window of five seconds, by falling back to tracker 0 afterwards, or by the host. The tests pass
 * the clock in, so none of them has to wait.
 */
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/VectorMaths.h"
#include "devices/trackers/vive/ViveTrackerList.h"
#include "support/LogCapture.h"

using namespace Tessaly;
using Tessaly::Vive::ViveTrackerList;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace
{

// Count and ID list agree here, with the IDs "LHR-0", "LHR-1" and so on. Cases where they disagree
// write their packet by hand.
Json InitPacket(int count)
{
    Json ids = Json::array();
    for (int i = 0; i < count; ++i)
        ids.push_back({{"id", "LHR-" + std::to_string(i)}});
    return {{"function", 0}, {"trackerCount", count}, {"trackerID", ids}};
}

// The default rotation is the identity quaternion, so tests about position need not care about it.
Json Transform(float x, float y, float z, float rw = 1.0f)
{
    return {{"transform", {{"Tx", x}, {"Ty", y}, {"Tz", z}, {"Rx", 0.0}, {"Ry", 0.0}, {"Rz", 0.0}, {"Rw", rw}}}};
}

// One transform per tracker.
using Poses = std::vector<Json>;

Json TrackingPacket(double time, const Poses& trackers)
{
    return {{"function", 1}, {"timing", {{"ts", time}}}, {"trackers", Json(trackers)}};
}

// The service has listed its trackers; times are counted from the first tracking packet.
class ViveList : public testing::Test
{
protected:
    void List(int count)
    {
        Trackers.ProcessFrame(InitPacket(count).dump(), Origin);
    }

    // Two separate clocks: "time" is the stamp inside the packet and ends up in the sample, while
    // "after" is the moment of arrival, which the movement window is measured by.
    std::optional<TrackerPose> Track(double time, const Poses& trackers, std::chrono::milliseconds after = {})
    {
        return Trackers.ProcessFrame(TrackingPacket(time, trackers).dump(), Origin + after);
    }

    ViveTrackerList Trackers;
    const Clock::time_point Origin = Clock::now();
};

}

TEST_F(ViveList, OneListedTrackerIsActiveWithTheFirstTrackingPacket)
{
    TessalyTest::DrainLog();
    List(1);
    EXPECT_TRUE(TessalyTest::HasLine(TessalyTest::DrainLog(), "Received Vive Tracker Init data. Tracker Count: 1",
                                     Level::Info));
    // Listing alone does not connect. With a single tracker there is nothing to choose between, so
    // the first tracking packet activates it without waiting for movement.
    EXPECT_EQ(Trackers.GetLinkState(), ConnectionState::NotConnected);
    const std::optional<TrackerPose> sample = Track(0.5, {Transform(1.0f, 2.0f, 3.0f)});
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->Time, 0.5);
    EXPECT_EQ(sample->Position.y, 2.0f);
    EXPECT_EQ(Trackers.GetLinkState(), ConnectionState::Connected);
    EXPECT_EQ(Trackers.ActiveTrackerIndex(), uint16_t{0});
}

TEST_F(ViveList, TheTrackerMovedWithinTheWindowBecomesActive)
{
    struct Case
    {
        Poses Moved;
        std::optional<uint16_t> Active;
    };
    const Poses still = {Transform(0, 0, 0), Transform(0, 0, 0), Transform(0, 0, 0)};
    // Movement counts from somewhere between 9.9 and 10.5. In the second case two trackers have
    // moved by 11 and the higher index is taken. In the fourth, (5, 5, 5) is not enough although
    // its axes add up to 15, as its length is only about 8.7.
    const Case cases[] = {
        {{Transform(0, 0, 0), Transform(0, 0, 0), Transform(12, 0, 0)}, uint16_t{2}},
        {{Transform(0, 0, 0), Transform(0, 11, 0), Transform(0, 0, 11)}, uint16_t{2}},
        {{Transform(0, 10.5f, 0), Transform(0, 0, 0), Transform(0, 0, 9.9f)}, uint16_t{0}},
        {{Transform(0, 0, 0), Transform(5, 5, 5), Transform(0, 0, 0)}, std::nullopt},
    };
    for (const Case& c : cases)
    {
        // Clears the choice made in the previous pass and lets a new window begin with the next
        // tracking packet.
        List(3);
        EXPECT_FALSE(Track(1.0, still));
        const std::optional<TrackerPose> sample = Track(2.0, c.Moved, std::chrono::milliseconds(4900));
        EXPECT_EQ(sample.has_value(), c.Active.has_value()) << Json(c.Moved).dump();
        EXPECT_EQ(Trackers.ActiveTrackerIndex(), c.Active) << Json(c.Moved).dump();
    }
}

TEST_F(ViveList, TrackerZeroIsTakenOnceTheWindowHasPassedWithoutMovement)
{
    const Poses still = {Transform(0, 0, 0), Transform(0, 0, 0), Transform(0, 0, 0)};
    List(3);
    EXPECT_FALSE(Track(1.0, still));
    // One millisecond short of the window nothing is chosen; at exactly 5000 ms tracker 0 is. The
    // packets' own times span only two seconds here and play no part.
    EXPECT_FALSE(Track(2.0, still, std::chrono::milliseconds(4999)));
    EXPECT_EQ(Trackers.GetLinkState(), ConnectionState::NotConnected);
    EXPECT_TRUE(Track(3.0, still, std::chrono::milliseconds(5000)));
    EXPECT_EQ(Trackers.ActiveTrackerIndex(), uint16_t{0});
}

TEST_F(ViveList, SamplesWithoutAUsableTimeAreNotHandedOn)
{
    List(1);
    // The sample is withheld because of its time, yet the packet still activates the tracker, so
    // the link counts as connected.
    EXPECT_FALSE(Track(0.0, {Transform(1, 1, 1)}));
    EXPECT_EQ(Trackers.GetLinkState(), ConnectionState::Connected);
    EXPECT_FALSE(Track(-1.0, {Transform(1, 1, 1)}));
    // However small, a time above zero is usable: the check must not round it to zero.
    EXPECT_TRUE(Track(1e-15, {Transform(1, 1, 1)}));
}

TEST_F(ViveList, NumbersAFloatCannotHoldGiveTheRestPose)
{
    List(1);
    // 1e300 fits a double but overflows a float. The whole pose is replaced, not just the member
    // at fault: Ty is a plain 1, and y is still expected to be 0. The sample itself is handed on.
    const Json huge = {{"transform", {{"Tx", 1e300}, {"Ty", 1}, {"Tz", 1}, {"Rx", 0.5}, {"Ry", 0.5}, {"Rz", 0.5}, {"Rw", 1e300}}}};
    const std::optional<TrackerPose> sample = Track(1.0, {huge});
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->Position.x, 0.0f);
    EXPECT_EQ(sample->Position.y, 0.0f);
    const Rotator rest = QuaternionToRotator(Quaternion());
    EXPECT_EQ(sample->Rotation.Yaw, rest.Yaw);
    EXPECT_EQ(sample->Rotation.Pitch, rest.Pitch);
}

TEST_F(ViveList, ATrackingPacketWithAMissingMemberChangesNothing)
{
    List(1);
    ASSERT_TRUE(Track(1.0, {Transform(1, 2, 3)}));
    TessalyTest::DrainLog();
    const Json withoutTiming = {{"function", 1}, {"trackers", {Transform(9, 9, 9)}}};
    EXPECT_FALSE(Trackers.ProcessFrame(withoutTiming.dump(), Origin));
    Json withoutRw = Transform(9, 9, 9);
    withoutRw["transform"].erase("Rw");
    EXPECT_FALSE(Track(2.0, {withoutRw}));
    const auto lines = TessalyTest::DrainLog();
    // One line for each bad packet. The first must also quote the packet it rejects.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].Text.find("Vive Tracking data error: "), std::string::npos);
    EXPECT_NE(lines[0].Text.find(withoutTiming.dump()), std::string::npos);
    EXPECT_NE(lines[1].Text.find("Vive Tracking data error: "), std::string::npos);
}

TEST_F(ViveList, InitPacketsTheCoreCannotUseAreSaidSo)
{
    struct Case
    {
        Json Packet;
        std::optional<uint16_t> Count;
        size_t Ids;
        const char* Line;
        LogLevel Level;
    };
    // A count that is text or negative leaves no count at all. A count without an ID list stands,
    // with no IDs. When an entry lacks its "id", the count of 2 stays and so does the ID read
    // before it. A count of 100000 is cut to 64, for the IDs as well.
    const Case cases[] = {
        {{{"function", 0}, {"trackerCount", "three"}}, std::nullopt, 0, "Vive init data error: ", Level::Info},
        {{{"function", 0}, {"trackerCount", -2}}, std::nullopt, 0, "Vive init data error: ", Level::Info},
        {{{"function", 0}, {"trackerCount", 2}}, uint16_t{2}, 0, "Tracker Count: 2", Level::Info},
        {{{"function", 0}, {"trackerCount", 2}, {"trackerID", {{{"id", "A"}}, {{"name", "B"}}}}},
         uint16_t{2}, 1, "Vive init data error: ", Level::Info},
        {InitPacket(100000), uint16_t{ViveTrackerList::MaxTrackers}, ViveTrackerList::MaxTrackers,
         "Vive init data lists 100000 trackers; taking the first 64.", Level::Warning},
    };
    for (const Case& c : cases)
    {
        // A fresh list for each case, so that no count or ID of an earlier packet can pass for a
        // result of this one.
        ViveTrackerList trackers;
        TessalyTest::DrainLog();
        trackers.ProcessFrame(c.Packet.dump(), Origin);
        const auto lines = TessalyTest::DrainLog();
        bool said = false;
        // Level and text must match on the same line; other lines may be logged beside it.
        for (const LogEntry& line : lines)
            said = said || (line.Level == c.Level && line.Text.find(c.Line) != std::string::npos);
        EXPECT_TRUE(said) << c.Packet.dump();
        EXPECT_EQ(trackers.TrackerCount(), c.Count) << c.Packet.dump();
        size_t ids = 0;
        // IDs are numbered from zero without gaps, so the first index that has none equals their
        // number.
        while (trackers.TrackerID(static_cast<uint16_t>(ids)))
            ++ids;
        EXPECT_EQ(ids, c.Ids) << c.Packet.dump();
    }
}

TEST_F(ViveList, FramesThatAreNoPacketAreSkipped)
{
    struct Case
    {
        std::string Frame;
        const char* Line;
    };
    // 1e400 is well-formed but too large for a double, so the parser rejects it. The text "0" is
    // not the number 0 and names no packet type. The two cases without a line are valid JSON with
    // no "function" member, and those are passed over silently.
    const Case cases[] = {
        {"{\"function\":", ". Failed to parse Json: {\"function\":"},
        {"{\"function\":1e400}", ". Failed to parse Json: {\"function\":1e400}"},
        {"{\"function\":7}", "Unexpected packet function type."},
        {"{\"function\":\"0\"}", "Unexpected packet function type."},
        {"[1,2]", nullptr},
        {"{\"other\":1}", nullptr},
    };
    for (const Case& c : cases)
    {
        TessalyTest::DrainLog();
        EXPECT_FALSE(Trackers.ProcessFrame(c.Frame, Origin));
        const auto lines = TessalyTest::DrainLog();
        if (c.Line)
            EXPECT_TRUE(lines.size() == 1 && lines[0].Text.find(c.Line) != std::string::npos) << c.Frame;
        else
            EXPECT_TRUE(lines.empty()) << c.Frame;
        // A skipped frame does not count as contact with the service: the state stays as it was
        // before any packet.
        EXPECT_EQ(Trackers.GetLinkState(), ConnectionState::None);
    }
}

TEST_F(ViveList, TheHostsChoiceOfTrackerHoldsUntilTheNextInitPacket)
{
    EXPECT_FALSE(Trackers.SetActiveTrackerIndex(0)) << "no link yet";
    List(3);
    EXPECT_EQ(Trackers.TrackerCount(), uint16_t{3});
    EXPECT_EQ(Trackers.TrackerID(2), std::string("LHR-2"));
    EXPECT_FALSE(Trackers.TrackerID(3));
    EXPECT_FALSE(Trackers.ActiveTrackerIndex());
    // Valid indices end at 2 with three trackers. A refused choice leaves room for the valid one
    // that follows.
    EXPECT_FALSE(Trackers.SetActiveTrackerIndex(3));
    EXPECT_TRUE(Trackers.SetActiveTrackerIndex(1));
    // The host's choice connects the link at once, before any tracking packet has arrived.
    EXPECT_EQ(Trackers.GetLinkState(), ConnectionState::Connected);
    EXPECT_EQ(Trackers.ActiveTrackerIndex(), uint16_t{1});
    // Tracker 1 is read from the first packet on, with no window to wait for and no movement
    // needed.
    const std::optional<TrackerPose> sample = Track(1.0, {Transform(0, 0, 0), Transform(7, 0, 0), Transform(0, 0, 0)});
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->Position.x, 7.0f);

    List(2);
    EXPECT_FALSE(Trackers.ActiveTrackerIndex());
    EXPECT_EQ(Trackers.TrackerCount(), uint16_t{2});
}
