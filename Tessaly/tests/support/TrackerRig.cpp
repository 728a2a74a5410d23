/*
 * Polls conditions against a 20-second limit, and builds on that to collect tracker samples across
 * updates.
 */
#include "support/TrackerRig.h"

#include <chrono>
#include <thread>

#include "StandInNet.h"

namespace TessalyTest
{

namespace
{

constexpr std::chrono::seconds GiveUpAfter{20};
constexpr std::chrono::milliseconds PollPeriod{1};

}

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + GiveUpAfter;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(PollPeriod);
    }
    return true;
}

std::vector<Tessaly::TrackerPose> TakeReports(Tessaly::Tracker& tracker, size_t count)
{
    std::vector<Tessaly::TrackerPose> reports;
    // The result is ignored: on a timeout the caller gets the samples that did come. An update can
    // add several, so the list may also exceed count.
    WaitUntil([&] {
        tracker.Update();
        reports.insert(reports.end(), tracker.ReportedSamples().begin(), tracker.ReportedSamples().end());
        // Cleared after copying, so no sample is taken twice.
        tracker.ClearReportedSamples();
        return reports.size() >= count;
    });
    return reports;
}

uint16_t UnusedUdpPort()
{
    return StandInNet::LocalPort(StandInNet::BindUdp(0).Get());
}

}
