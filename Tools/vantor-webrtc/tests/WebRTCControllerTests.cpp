/*
 * Drives a WebRTCController over a real local WebSocket and reads the outcome from three sides:
 * the messages SignallingTestServer receives, the log lines Logs captures and the peer counts the
 * callback reports. A typical test calls Start, sends a request, takes the offer with NextOffer
 * and may have a LoopbackViewer answer it; Connect bundles the steps after Start. Work on the
 * signalling thread can lag behind the test, so a test waits for an offer or a log line, or calls
 * Settle, before it checks that something did not happen.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FramePump.h"
#include "LogCapture.h"
#include "LoopbackViewer.h"
#include "OfferSummary.h"
#include "PeerConnectionFactory.h"
#include "ProcessLog.h"
#include "SignallingTestServer.h"
#include "WebRTCController.h"

namespace Tessaly::WebRTC::Tests
{
namespace
{
constexpr int FrameWidth = 640;
constexpr int FrameHeight = 480;

std::string AnswerMessage(const std::string& id, const std::string& sdp)
{
    return nlohmann::json{{"type", "answer"}, {"id", id}, {"sdp", sdp}}.dump();
}

class ProcessWebRTCControllerTest : public testing::Test
{
protected:
    void Start(size_t maxPeers = 8)
    {
        Controller = std::make_unique<WebRTCController>(WebRTCController::Options{Server.StreamerUrl(), maxPeers}, [this](uint32_t count) {
            std::lock_guard lock(CountLock);
            PeerCounts.push_back(count);
        });
        // Requests sent before the connection stands would be dropped by the server.
        ASSERT_EQ(Server.WaitForConnection(), "/VantorServer");
    }

    // The next offer the streamer sent.
    OfferMessage NextOffer()
    {
        // A failed wait or unreadable text is recorded as a failure and gives an empty message, so
        // the test goes on.
        const std::optional<std::string> text = Server.NextMessage();
        if (!text)
        {
            ADD_FAILURE() << "no offer arrived\n" << Logs.All();
            return {};
        }
        const std::optional<OfferMessage> offer = ReadOfferMessage(*text);
        EXPECT_TRUE(offer) << *text;
        return offer.value_or(OfferMessage{});
    }

    // Lets the signalling thread finish what the messages so far started.
    static void Settle()
    {
        // Each pass returns after the tasks queued before it; three passes also cover tasks that
        // those tasks post, two levels deep. Delayed tasks aren't waited for.
        for (int pass = 0; pass < 3; ++pass)
            GetSignalingThread()->BlockingCall([] {});
    }

    std::vector<uint32_t> Counts()
    {
        std::lock_guard lock(CountLock);
        return PeerCounts;
    }

    // A viewer that has answered the offer for `id`.
    std::unique_ptr<LoopbackViewer> Connect(const std::string& id)
    {
        Server.SendRequest(id);
        const OfferMessage offer = NextOffer();
        EXPECT_EQ(offer.Id, id);
        auto viewer = std::make_unique<LoopbackViewer>(FrameWidth, FrameHeight);
        const std::string answer = viewer->Answer(offer.Sdp);
        EXPECT_FALSE(answer.empty());
        Server.SendAnswer(id, answer);
        return viewer;
    }

    // The pump reaches Controller through this, so it has to be gone before the fixture's members
    // are; a local of the test body is.
    FramePump Pump() const
    {
        return FramePump([this](const webrtc::VideoFrame& frame) { Controller->SendFrame(frame); }, FrameWidth, FrameHeight);
    }

    // Order matters: Controller, declared last, is destroyed first, while the server, the lock and
    // the counts its callback uses still exist.
    LogCapture Logs;
    SignallingTestServer Server;
    std::mutex CountLock;
    std::vector<uint32_t> PeerCounts;
    std::unique_ptr<WebRTCController> Controller;
};

TEST_F(ProcessWebRTCControllerTest, ConnectsToTheStreamerPathOnceTheServerListens)
{
    const uint16_t port = SignallingTestServer::FreePort();
    const std::string url = "ws://127.0.0.1:" + std::to_string(port) + "/VantorServer";
    WebRTCController controller({url, 8}, nullptr);
    // A server still starting is retried without an error.
    ASSERT_TRUE(Logs.WaitFor(LogLevel::Info, "WebSocket not connected yet (Connection refused); retrying.")) << Logs.All();
    SignallingTestServer lateServer(port);
    EXPECT_EQ(lateServer.WaitForConnection(), "/VantorServer");
    EXPECT_TRUE(Logs.WaitFor(LogLevel::Info, "Connection established"));
    // Logged for the first attempt but not for the retries.
    EXPECT_EQ(Logs.Count("Connecting to " + url), 1u);
    // Counted before lateServer goes out of scope, since a dropped connection is logged as an
    // error.
    EXPECT_EQ(Logs.Count("WebSocket Error"), 0u) << Logs.All();
}

TEST_F(ProcessWebRTCControllerTest, ReportsAnErrorOnceWhenNoConnectionComesWithinTheRetryTimeAndForADrop)
{
    const uint16_t port = SignallingTestServer::FreePort();
    WebRTCController controller({"ws://127.0.0.1:" + std::to_string(port) + "/VantorServer", 8, std::chrono::seconds(1)}, nullptr);
    ASSERT_TRUE(Logs.WaitFor(LogLevel::Info, "WebSocket not connected yet (Connection refused); retrying.")) << Logs.All();
    EXPECT_EQ(Logs.Count("WebSocket Error"), 0u) << Logs.All();
    const std::string missing = "WebSocket Error: Connection refused (no connection within 1 s; still trying)";
    ASSERT_TRUE(Logs.WaitFor(LogLevel::Error, missing, std::chrono::seconds(10))) << Logs.All();
    // Still trying, below error level.
    EXPECT_TRUE(Logs.WaitForCount("retrying.", Logs.Count("retrying.") + 1, std::chrono::seconds(10))) << Logs.All();
    EXPECT_EQ(Logs.Count("WebSocket Error"), 1u) << Logs.All();

    {
        // The inner scope ends the server as soon as the client is connected, which drops the
        // connection.
        SignallingTestServer lateServer(port);
        ASSERT_EQ(lateServer.WaitForConnection(), "/VantorServer");
    }
    // The server gone, the dropped connection is an error at once.
    EXPECT_TRUE(Logs.WaitForCount("WebSocket Error", 2, std::chrono::seconds(5))) << Logs.All();
    // The missing text contains "WebSocket Error" too, so two errors in total with one of this
    // kind means the drop has a text of its own.
    EXPECT_EQ(Logs.Count(missing), 1u) << Logs.All();
}

TEST_F(ProcessWebRTCControllerTest, OffersOneSendOnlyVp9VideoSectionAndMakesOnePeerPerClient)
{
    Start();
    Server.SendRequest("1");
    // A repeated request must not give a second offer: the next one has to be for client 2.
    Server.SendRequest("1");
    Server.SendRequest("2");
    const OfferMessage first = NextOffer();
    const OfferMessage second = NextOffer();
    EXPECT_EQ(first.Id, "1");
    EXPECT_EQ(second.Id, "2");
    // This needs the count to be reported before the offer is sent, as nothing else is waited for.
    EXPECT_EQ(Counts(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(Logs.Count("Add transceiver for video track Vantor-track"), 2u);

    const OfferSummary offer = SummariseOffer(first.Sdp);
    ASSERT_TRUE(offer.Parsed) << first.Sdp;
    EXPECT_EQ(offer.VideoSections, 1);
    EXPECT_EQ(offer.OtherSections, 0);
    EXPECT_TRUE(offer.VideoSendOnly);
    EXPECT_TRUE(offer.VideoCodecs.contains("VP9"));
    std::set<std::string> others = offer.VideoCodecs;
    others.erase("VP9");
    for (const char* repair : {"rtx", "red", "ulpfec"})
        others.erase(repair);
    // The message is evaluated on failure only, so begin() isn't dereferenced on an empty set.
    EXPECT_TRUE(others.empty()) << *others.begin();
    EXPECT_EQ(offer.StreamIds, std::vector<std::string>{"VantorStream"});
    EXPECT_EQ(offer.TrackIds, std::vector<std::string>{"Vantor-track"});
    // Signalling carries no candidates of their own: the offer has the streamer's.
    EXPECT_NE(first.Sdp.find(" typ host"), std::string::npos) << first.Sdp;
}

TEST_F(ProcessWebRTCControllerTest, IgnoresMalformedMessagesAndUnusableAnswers)
{
    Start();
    Server.SendRequest("1");
    const OfferMessage offer = NextOffer();

    // In turn: broken or non-object JSON, ids and types that are missing or not strings, a type
    // that isn't handled, answers without a string sdp, and an answer for a client that has no
    // peer.
    const std::vector<std::string> ignored = {
        "{",
        "[1,2]",
        R"("request")",
        R"({"type":"request","id":7})",
        R"({"id":"9"})",
        R"({"type":1,"id":"9"})",
        R"({"type":"request"})",
        R"({"type":"candidate","id":"1"})",
        R"({"type":"answer","id":"1"})",
        R"({"type":"answer","id":"1","sdp":5})",
        R"({"type":"answer","id":"1","sdp":null})",
        R"({"type":"answer","id":"2","sdp":"v=0"})",
    };
    // Called directly, so no message can still be on its way through the socket when Settle runs.
    for (const std::string& message : ignored)
        Controller->OnWebSocketMessage(message);
    Settle();
    EXPECT_EQ(Counts(), std::vector<uint32_t>{1});
    EXPECT_EQ(Logs.Count("RemoteSessionDescription OnFailure"), 0u);
    EXPECT_EQ(Logs.Count("Set remote description"), 0u);

    // A refused description leaves the peer waiting for an answer, so the proper one below still
    // succeeds.
    Controller->OnWebSocketMessage(AnswerMessage("1", "not a description"));
    EXPECT_TRUE(Logs.WaitFor(LogLevel::Error, "RemoteSessionDescription OnFailure: Can't parse received session description "
                                              "message. SdpParseError line "));

    LoopbackViewer viewer(FrameWidth, FrameHeight);
    const std::string answer = viewer.Answer(offer.Sdp);
    ASSERT_FALSE(answer.empty());
    Controller->OnWebSocketMessage(AnswerMessage("1", answer));
    EXPECT_TRUE(Logs.WaitFor(LogLevel::Info, "Set remote description succeeded"));
    // A second answer is dropped without being applied: it adds neither a success nor a failure to
    // the log.
    Controller->OnWebSocketMessage(AnswerMessage("1", answer));
    Settle();
    EXPECT_EQ(Logs.Count("Set remote description"), 1u);
    EXPECT_EQ(Logs.Count("OnFailure"), 1u);
}

TEST_F(ProcessWebRTCControllerTest, ViewerReceivesDecodedFramesOfThePushedSize)
{
    Start();
    const std::unique_ptr<LoopbackViewer> viewer = Connect("1");
    const FramePump pump = Pump();
    EXPECT_TRUE(viewer->WaitForFrames(20)) << Logs.All();
}

TEST_F(ProcessWebRTCControllerTest, RemovesAClientOnceAndDestroysItAfterTheCallingTask)
{
    Start();
    Server.SendRequest("1");
    NextOffer();
    const std::string closed = "Closed the connection of client 1.";
    size_t closedInsideTheTask = 0;
    // Inside one signalling task, as when a connection's own callback asks for the removal;
    // destroying the peer right there would pull it away under the running callback.
    GetSignalingThread()->BlockingCall([&] {
        Controller->RemoveClientPeerConnection("1");
        closedInsideTheTask = Logs.Count(closed);
    });
    EXPECT_EQ(closedInsideTheTask, 0u);
    Settle();
    EXPECT_EQ(Logs.Count(closed), 1u);
    EXPECT_EQ(Counts(), (std::vector<uint32_t>{1, 0}));
    EXPECT_EQ(Logs.Count("does not exist"), 0u);

    Controller->RemoveClientPeerConnection("1");
    EXPECT_TRUE(Logs.WaitFor(LogLevel::Warning, "Client: 1 does not exist!"));
}

TEST_F(ProcessWebRTCControllerTest, RefusesClientsPastTheCap)
{
    Start(2);
    for (const std::string id : {"1", "2", "3"})
        Server.SendRequest(id);
    EXPECT_TRUE(Logs.WaitFor(LogLevel::Warning, "Refused client 3: the stream already serves 2 clients."));
    EXPECT_EQ(NextOffer().Id, "1");
    EXPECT_EQ(NextOffer().Id, "2");
    Settle();
    // The refused client adds no report: with a cap of 2 the history stops at 2.
    EXPECT_EQ(Counts(), (std::vector<uint32_t>{1, 2}));
}

TEST_F(ProcessWebRTCControllerTest, SharedTrackKeepsServingTheOthersWhenAClientLeaves)
{
    Start();
    const std::unique_ptr<LoopbackViewer> leaving = Connect("1");
    const std::unique_ptr<LoopbackViewer> staying = Connect("2");
    const FramePump pump = Pump();
    ASSERT_TRUE(leaving->WaitForFrames(10)) << Logs.All();
    ASSERT_TRUE(staying->WaitForFrames(10)) << Logs.All();

    // Its ICE connection ends on the streamer's side: the client is removed by its own callback.
    leaving->Close();
    ASSERT_TRUE(Logs.WaitFor(LogLevel::Info, "Closed the connection of client 1.", std::chrono::seconds(60))) << Logs.All();
    // Taken after client 1 has gone, so the further 20 frames are counted from when client 2 is
    // alone.
    const size_t before = staying->FramesReceived();
    EXPECT_TRUE(staying->WaitForFrames(before + 20)) << Logs.All();

    // The last client gone, the next one gets a new source and track.
    staying->Close();
    ASSERT_TRUE(Logs.WaitFor(LogLevel::Info, "Closed the connection of client 2.", std::chrono::seconds(60))) << Logs.All();
    const std::unique_ptr<LoopbackViewer> next = Connect("3");
    EXPECT_TRUE(next->WaitForFrames(10)) << Logs.All();
    // Two clients join (1, 2), both leave (1, 0) and the third joins (1).
    EXPECT_EQ(Counts(), (std::vector<uint32_t>{1, 2, 1, 0, 1}));
    EXPECT_EQ(Logs.Count("does not exist"), 0u);
    EXPECT_EQ(Logs.Count("Add transceiver for video track Vantor-track"), 3u);
}

TEST_F(ProcessWebRTCControllerTest, ShutdownClosesTheSignallingConnectionNormally)
{
    Start();
    Server.SendRequest("1");
    NextOffer();
    // Destroying the controller is the shutdown. 1000 is the WebSocket code for a normal closure,
    // and the client still connected is reported as gone with a last count of 0.
    Controller.reset();
    EXPECT_EQ(Server.WaitForClose(), 1000);
    EXPECT_EQ(Counts(), (std::vector<uint32_t>{1, 0}));
}

}
}
