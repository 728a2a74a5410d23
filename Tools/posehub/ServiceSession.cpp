/*
 * Runs one client's session on the calling thread, using the wait before each frame to read
 * commands. Received bytes pass through CommandReader and the JSON parser into Session, whose
 * rate, clock origin and end flag the sending loop reads back. Since reading and sending take
 * turns on one thread, that state needs no lock.
 */
#include "ServiceSession.h"

#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "CommandReader.h"
#include "StandInNet.h"

namespace PoseHub
{

namespace
{

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

constexpr double MaxFrameRate = 1000.0;

std::string Framed(const Json& packet)
{
    return "%" + packet.dump() + "&";
}

std::string InitPacket(size_t trackerCount)
{
    Json ids = Json::array();
    for (size_t i = 0; i < trackerCount; ++i)
    {
        char id[32];
        // Tracker 0 becomes LHR-SIM0000. Even a 20-digit index needs just 28 bytes with the
        // closing null.
        std::snprintf(id, sizeof id, "LHR-SIM%04zu", i);
        ids.push_back({{"id", id}});
    }
    return Framed({{"function", 0}, {"trackerCount", trackerCount}, {"trackerID", ids}});
}

std::string TrackingPacket(double seconds, const std::vector<TrackerPose>& poses)
{
    Json trackers = Json::array();
    for (const TrackerPose& pose : poses)
        trackers.push_back({{"transform",
                             {{"Tx", pose.Position[0]},
                              {"Ty", pose.Position[1]},
                              {"Tz", pose.Position[2]},
                              {"Rx", pose.Rotation[0]},
                              {"Ry", pose.Rotation[1]},
                              {"Rz", pose.Rotation[2]},
                              {"Rw", pose.Rotation[3]}}}});
    return Framed({{"function", 1}, {"timing", {{"ts", seconds}}}, {"trackers", trackers}});
}

struct Session
{
    const PoseSource& Poses;
    double FrameRate;
    // Frames flow before any Start, so until one arrives the stream's time counts from the
    // creation of the session.
    Clock::time_point Origin = Clock::now();
    bool Ended = false;

    // A rate that is not a positive number (or above MaxFrameRate) keeps the current one; what is
    // not a command is ignored.
    void Take(const Json& command)
    {
        // Reading a value of the wrong type throws, for example when frameRate is a string.
        // TakeCommand reads all it needs before it changes a field, so a command dropped here
        // leaves the session as it was.
        try
        {
            TakeCommand(command);
        }
        catch (const Json::exception&)
        {
        }
    }

    void TakeCommand(const Json& command)
    {
        // Text that failed to parse arrives as a discarded value, which is no object either.
        if (!command.is_object())
            return;
        const std::string name = command.value("command", "");
        if (name == "End")
        {
            Ended = true;
            return;
        }
        if (name != "Start")
            return;
        // A Start without frameRate gets an empty object, so the numerator is 0 and the rate
        // stays, but the clock still restarts.
        const Json rate = command.value("frameRate", Json::object());
        const double numerator = rate.value("numerator", 0.0);
        const double denominator = rate.value("denominator", 1.0);
        // 30000 over 1001 gives about 29.97 frames a second.
        if (numerator > 0.0 && denominator > 0.0 && numerator / denominator <= MaxFrameRate)
            FrameRate = numerator / denominator;
        Origin = Clock::now();
        std::printf("posehub: Start at %g frames a second\n", FrameRate);
        std::fflush(stdout);
    }
};

}

SessionEnd ServeClient(int client, const PoseSource& poses, double frameRate)
{
    const std::string init = InitPacket(poses.TrackerCount());
    if (!StandInNet::SendAll(client, init.data(), init.size()))
        return SessionEnd::ClientGone;
    Session session{poses, frameRate};
    CommandReader commands;
    StandInNet::Wakeup never;
    auto next = Clock::now();
    char bytes[4096];
    for (;;)
    {
        // Counts from the previous due time, not from now, so small delays do not add up and lower
        // the average rate. A Start read during the wait changes the period from the following
        // frame on, as this due time is already set.
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / session.FrameRate));
        for (auto now = Clock::now(); now < next; now = Clock::now())
        {
            // Rounded up, so that 0.4 ms left waits 1 ms; rounded down it would be 0 and the loop
            // would spin until the frame is due.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now);
            if (StandInNet::WaitReadable(client, never, wait) != StandInNet::WaitResult::Readable)
                continue;
            const ssize_t size = ::recv(client, bytes, sizeof bytes, 0);
            // 0 means the client closed its side and a negative size an error; both end the
            // session.
            if (size <= 0)
                return SessionEnd::ClientGone;
            commands.Append(std::string_view(bytes, static_cast<size_t>(size)));
            std::string text;
            // One read may bring several commands or just a part of one, so this takes as many as
            // are complete.
            while (commands.Next(text))
                session.Take(Json::parse(text, nullptr, false));
            if (session.Ended)
                return SessionEnd::EndCommand;
        }
        // Taken when the frame is really sent, and used for both the poses and "ts", so the two
        // agree even if the frame is late.
        const double seconds = std::chrono::duration<double>(Clock::now() - session.Origin).count();
        const std::string packet = TrackingPacket(seconds, poses.PosesAt(seconds));
        if (!StandInNet::SendAll(client, packet.data(), packet.size()))
            return SessionEnd::ClientGone;
    }
}

}
