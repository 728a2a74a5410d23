/*
 * Runs the real WebRTC process as a child and plays both its neighbours: SignallingTestServer
 * takes its WebSocket connection, CoreSide reads its control channel. SetUp creates the ring and
 * the channel, starts the child with them and returns once it has reported ready. The streaming
 * test then writes frames into the ring, announces the slots over the channel and watches what a
 * viewer receives. Reading the channel is also what fills Logs and PeerCounts, so a check on those
 * sees just the messages polled so far.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "LoopbackViewer.h"
#include "OfferSummary.h"
#include "ProcessLog.h"
#include "SignallingTestServer.h"
#include "devices/webrtc/link/ControlChannel.h"
#include "devices/webrtc/link/FrameRing.h"

extern char** environ;

namespace Tessaly::WebRTC::Tests
{
namespace
{
constexpr uint32_t FrameWidth = 640;
constexpr uint32_t FrameHeight = 480;

// The WebRTC process as the core starts it: its end of the channel as descriptor 3, the ring as 4.
class WebRTCProcessChild
{
public:
    WebRTCProcessChild(const std::string& url, int channelDescriptor, int ringDescriptor)
    {
        // Out of the way of 3 and 4 first, so neither dup2 overwrites the other's source.
        const int channel = fcntl(channelDescriptor, F_DUPFD_CLOEXEC, 10);
        const int ring = fcntl(ringDescriptor, F_DUPFD_CLOEXEC, 10);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // dup2 clears close-on-exec on its target, so 3 and 4 survive into the program while the
        // copies from 10 up are closed there.
        posix_spawn_file_actions_adddup2(&actions, channel, 3);
        posix_spawn_file_actions_adddup2(&actions, ring, 4);
        const std::string program = VANTOR_WEBRTC_PROCESS;
        std::vector<std::string> arguments = {program, "--signalling", url, "--max-peers", "2"};
        std::vector<char*> argv;
        // argv points into these strings, so arguments must not change until posix_spawn has
        // returned.
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&Pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The child has its own copies by now; one kept here would hold its end of the channel
        // open after it has ended.
        close(channel);
        close(ring);
    }

    ~WebRTCProcessChild()
    {
        // Still set when a test stops before calling Wait; waiting after the kill reaps the child.
        if (Pid > 0)
        {
            kill(Pid, SIGKILL);
            Wait();
        }
    }

    bool Started() const { return Pid > 0; }

    // Its exit status, or -1 when it did not exit normally.
    int Wait()
    {
        int status = 0;
        const pid_t ended = waitpid(Pid, &status, 0);
        // Cleared so that the destructor doesn't signal a process that has already been reaped and
        // whose id may be in use again.
        Pid = -1;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t Pid = -1;
};

// Plays the core's side of the channel: collects what the process reports.
class CoreSide
{
public:
    explicit CoreSide(ControlChannel& channel) : Channel(channel) {}

    // Reads until a message satisfies `wanted`; false when the channel closes or time runs out.
    template <class Wanted>
    bool ReadUntil(Wanted wanted, std::chrono::seconds timeout = std::chrono::seconds(30))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // Waits in slices of 100 ms, so a quiet channel can't hold the loop far past the deadline.
        // Messages that aren't wanted are still recorded by Poll.
        while (std::chrono::steady_clock::now() < deadline)
            if (const std::optional<ControlMessage> message = Poll(std::chrono::milliseconds(100)); message && wanted(*message))
                return true;
        return false;
    }

    std::optional<ControlMessage> Poll(std::chrono::milliseconds timeout)
    {
        bool closed = false;
        std::optional<ControlMessage> message = Channel.Receive(timeout, closed);
        Closed = Closed || closed;
        if (message)
            Record(*message);
        return message;
    }

    bool Logged(uint8_t level, const std::string& text) const
    {
        for (const LogMessage& line : Logs)
            if (line.Level == level && line.Text.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::string AllLogs() const
    {
        std::string all;
        for (const LogMessage& line : Logs)
            all += std::to_string(line.Level) + " " + line.Text + "\n";
        return all;
    }

    std::vector<uint32_t> PeerCounts;
    bool Closed = false;

private:
    void Record(const ControlMessage& message)
    {
        if (const auto* log = std::get_if<LogMessage>(&message))
            Logs.push_back(*log);
        else if (const auto* peers = std::get_if<PeersMessage>(&message))
            PeerCounts.push_back(peers->Count);
    }

    ControlChannel& Channel;
    std::vector<LogMessage> Logs;
};

bool IsReady(const ControlMessage& message)
{
    return std::holds_alternative<ReadyMessage>(message);
}

// A BGRA frame with a bar that moves with `index`.
std::vector<uint8_t> BgraFrame(uint32_t index)
{
    std::vector<uint8_t> pixels(size_t{FrameWidth} * FrameHeight * 4, 0x20);
    // Moves 8 pixels a frame and starts again after 80: index 79 gives 632, where the 16-pixel bar
    // is cut off at the right edge, 640.
    const uint32_t bar = (index * 8) % FrameWidth;
    for (uint32_t y = 0; y < FrameHeight; ++y)
        for (uint32_t x = bar; x < std::min(bar + 16, FrameWidth); ++x)
            std::fill_n(pixels.begin() + (y * FrameWidth + x) * 4, 4, 0xF0);
    return pixels;
}

struct WebRTCProcessTest : testing::Test
{
    void SetUp() override
    {
        std::string error;
        Ring = FrameRing::Create(size_t{FrameWidth} * FrameHeight * 4, error);
        ASSERT_TRUE(Ring) << error;
        auto [core, child] = ControlChannel::CreatePair(error);
        ASSERT_TRUE(core.IsOpen()) << error;
        Channel = std::move(core);
        Process = std::make_unique<WebRTCProcessChild>(Server.StreamerUrl(), child, Ring->Descriptor());
        close(child);
        ASSERT_TRUE(Process->Started());
        ASSERT_TRUE(Core.ReadUntil(IsReady)) << Core.AllLogs();
    }

    SignallingTestServer Server;
    std::unique_ptr<FrameRing> Ring;
    ControlChannel Channel;
    // Core refers to the Channel object itself, so it also sees the channel that SetUp moves in
    // later.
    CoreSide Core{Channel};
    // Declared last, so a child still running is killed before the channel, ring and server go.
    std::unique_ptr<WebRTCProcessChild> Process;
};

TEST_F(WebRTCProcessTest, StreamsRingFramesToAViewerAndStopsOnShutdown)
{
    // SetUp read up to the ready message, so this line has to have been reported before it.
    EXPECT_TRUE(Core.Logged(LogLevel::Info, "Connecting to " + Server.StreamerUrl()));
    ASSERT_EQ(Server.WaitForConnection(), "/VantorServer");
    Server.SendRequest("1");
    const std::optional<std::string> text = Server.NextMessage();
    ASSERT_TRUE(text) << Core.AllLogs();
    const std::optional<OfferMessage> offer = ReadOfferMessage(*text);
    ASSERT_TRUE(offer) << *text;
    LoopbackViewer viewer(FrameWidth, FrameHeight);
    const std::string answer = viewer.Answer(offer->Sdp);
    ASSERT_FALSE(answer.empty());
    Server.SendAnswer("1", answer);

    // Frames go in as the core sends them: into a free slot, then announced.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (uint32_t index = 0; viewer.FramesReceived() < 20 && std::chrono::steady_clock::now() < deadline; ++index)
    {
        const std::vector<uint8_t> pixels = BgraFrame(index);
        const FrameDescription frame{FrameWidth, FrameHeight, 0, 3, int64_t{index} * 33'333};
        // When Write returns no slot, the frame is skipped and nothing is announced; the next pass
        // tries a new one.
        if (const std::optional<uint32_t> slot = Ring->Write(frame, pixels.data()))
            Channel.Send(FrameReadyMessage{*slot});
        // Paces the loop at up to 33 ms a frame, and takes in the log lines and counts the process
        // sends meanwhile.
        Core.Poll(std::chrono::milliseconds(33));
    }
    EXPECT_GE(viewer.FramesReceived(), 20u) << Core.AllLogs();
    EXPECT_TRUE(Core.Logged(LogLevel::Info, "Add transceiver for video track Vantor-track"));

    ASSERT_TRUE(Channel.Send(ShutdownMessage{}));
    EXPECT_EQ(Server.WaitForClose(), 1000);
    EXPECT_EQ(Process->Wait(), 0);
    // The last messages may still lie unread in the channel after the exit, so it is read to its
    // end before the counts are compared.
    while (!Core.Closed)
        Core.Poll(std::chrono::milliseconds(100));
    EXPECT_EQ(Core.PeerCounts, (std::vector<uint32_t>{1, 0}));
}

TEST_F(WebRTCProcessTest, EndsWhenTheCoreGoesAway)
{
    // Without an established connection there would be no close code to wait for.
    ASSERT_TRUE(Core.ReadUntil([](const ControlMessage& message) {
        const auto* log = std::get_if<LogMessage>(&message);
        return log && log->Text == "Connection established";
    })) << Core.AllLogs();
    // Gives up the core's end without a shutdown message; the process must then end by itself in
    // the same way, with code 1000 and status 0.
    Channel = ControlChannel();
    EXPECT_EQ(Server.WaitForClose(), 1000);
    EXPECT_EQ(Process->Wait(), 0);
}

}
}
