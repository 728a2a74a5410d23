/*
 * Runs the link to the tracker service from start to end. Startup connects, launching the service
 * program first when nothing listens, and then starts a thread that receives bytes, cuts them into
 * frames, hands these to the list and queues the poses that come back. A Startup that fails may
 * leave the program running, so the caller has to follow it with Shutdown. The receive thread
 * shares the connection, the list and the Stopping flag with the thread that calls Startup and
 * Shutdown.
 */
#include "devices/trackers/vive/ViveTrackerNetworkManager.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Log.h"
#include "devices/trackers/QueuedPoseTracker.h"
#include "devices/trackers/vive/ViveFrameReader.h"

namespace Tessaly::Vive
{

namespace
{

// A service that has just been started may take this long to listen.
constexpr std::chrono::seconds ServiceReadyTimeout{5};
// At 10 ms between tries, the five seconds allow about 500 attempts at most.
constexpr std::chrono::milliseconds ServiceReadyPoll{10};
constexpr size_t ReceiveChunkBytes = 64 * 1024;

// Pairs that begin with a string become object members, so this gives
// {"command":"Start","frameRate":{"denominator":1,"numerator":120}}.
std::string StartCommand()
{
    return nlohmann::json{{"command", "Start"},
                          {"frameRate",
                           {{"denominator", ViveTrackerNetworkManager::FrameRateDenominator},
                            {"numerator", ViveTrackerNetworkManager::FrameRateNumerator}}}}
        .dump();
}

std::string EndCommand()
{
    return nlohmann::json{{"command", "End"}}.dump();
}

}

ViveTrackerNetworkManager::ViveTrackerNetworkManager(QueuedPoseTracker& samples, std::filesystem::path serviceFolder)
    : Samples(samples), ServiceFolder(std::move(serviceFolder))
{
}

ViveTrackerNetworkManager::~ViveTrackerNetworkManager()
{
    Shutdown();
}

bool ViveTrackerNetworkManager::Startup()
{
    // Cleared for a start after an earlier Shutdown; left set, it would silence the receive
    // thread's error lines.
    Stopping = false;
    if (Connection.Connect())
    {
        TESSALY_LOG(Level::Info, "A Vive Tracker Server is already running");
        // A service found running is sent no Start command; only one started here is.
        List.SetLinkState(ConnectionState::Connected);
    }
    else
    {
        const std::filesystem::path program = ServiceFolder / ServiceProgram;
        TESSALY_LOG(Level::Info, "\"" + program.string() + "\" -d 0");
        std::string reason;
        if (!Service.Start(program, {"-d", "0"}, reason))
        {
            TESSALY_LOG(Level::Error, "Startup of Vive Tracker Service process failed...");
            return false;
        }
        TESSALY_LOG(Level::Info, "Vive Tracker Service Started.");
        if (!ConnectToStartedService())
        {
            TESSALY_LOG(Level::Error, "Startup of Vive Tracker Service socket failed...");
            return false;
        }
        // Set before the receive thread exists, so it cannot overwrite a state that the first
        // packets bring.
        List.SetLinkState(ConnectionState::NotConnected);
        int error = 0;
        if (!Connection.Send(StartCommand(), error))
        {
            TESSALY_LOG(Level::Error, "Send failed with error: " + std::to_string(error));
            // With the connection closed, the Shutdown that follows skips the End command and goes
            // straight to ending the program.
            Connection.Close();
            return false;
        }
        TESSALY_LOG(Level::Info, "Vive Tracker service initialized to " +
                                     std::to_string(FrameRateNumerator / FrameRateDenominator) +
                                     " FPS, jam-synced to start timecode.");
    }
    ReceiveThread = std::thread([this] { AsyncUpdateTrackerData(); });
    TESSALY_LOG(Level::Info, "Vive Tracker management thread started successful.");
    return true;
}

bool ViveTrackerNetworkManager::ConnectToStartedService()
{
    const auto deadline = std::chrono::steady_clock::now() + ServiceReadyTimeout;
    while (!Connection.Connect())
    {
        // A program that has already exited will not listen any more, so the wait ends early
        // instead of using up the timeout.
        if (!Service.IsRunning() || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(ServiceReadyPoll);
    }
    return true;
}

// The socket is shut down, which ends the receive thread's read, before the join; it is closed
// only after, so the thread never reads from a closed or reused descriptor.
void ViveTrackerNetworkManager::Shutdown()
{
    if (Connection.IsOpen())
    {
        TESSALY_LOG(Level::Info, "Sending End Command to Vive Tracker Service.");
        // Set before End goes out: the service may close its end before Send returns, and the
        // receive thread must take that close as the expected end, not as an error.
        Stopping = true;
        int error = 0;
        Connection.Send(EndCommand(), error);
        if (!Connection.ShutdownBoth(error))
        {
            TESSALY_LOG(Level::Info, "Failed to send End command: Failed with error: " + std::to_string(error));
            Service.End(std::chrono::milliseconds(0));
        }
    }
    if (ReceiveThread.joinable())
        ReceiveThread.join();
    Connection.Close();
    // A service that heard End ends by itself; one that does not is ended.
    Service.End();
    // The receive thread sets this as it ends, but after a failed Startup there was no such
    // thread.
    List.SetLinkState(ConnectionState::None);
    List.Reset();
}

void ViveTrackerNetworkManager::AsyncUpdateTrackerData()
{
    // Local to the thread, so half a frame left from one connection never runs into the next.
    ViveFrameReader reader;
    std::string chunk(ReceiveChunkBytes, '\0');
    std::string frame;
    for (;;)
    {
        int error = 0;
        const ssize_t received = Connection.Receive(chunk.data(), chunk.size(), error);
        // Zero is a close by the service and a negative value an error. Both end the loop, and
        // once Stopping is set neither is logged.
        if (received <= 0)
        {
            if (!Stopping && received < 0)
                TESSALY_LOG_AS("GetViveLatestPacket", Level::Error, "Socket error: " + std::to_string(error));
            else if (!Stopping)
                TESSALY_LOG_AS("GetViveLatestPacket", Level::Error, "No data on socket.");
            break;
        }
        reader.Append(std::string_view(chunk.data(), static_cast<size_t>(received)));
        // One read can complete several frames or none. All complete ones are taken before the
        // next Receive, which may block and would leave them waiting.
        while (reader.Next(frame))
            if (const std::optional<TrackerPose> sample = List.ProcessFrame(frame, std::chrono::steady_clock::now()))
                Samples.Enqueue(*sample);
    }
    // Lets others see a lost link at once, though the socket stays open and the thread unjoined
    // until Shutdown.
    List.SetLinkState(ConnectionState::None);
}

}
