/*
 * Checks that WhenGatheringEnds calls back once per wait, either when ICE gathering completes or
 * when its time-out passes. GatheringConnection chains the steps: Offer creates an offer, its
 * observer sets it as the local description, and that success starts the wait, whose callback
 * stores the SDP and counts the call. The callbacks run on the signalling thread and the test
 * reads from its own, so Calls and Sdp are shared under Lock. SilentStunServer supplies the case
 * that can't complete.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "LogCapture.h"
#include "PeerConnectionFactory.h"
#include "ProcessLog.h"
#include "WebRTCPeerConnection.h"

namespace Tessaly::WebRTC::Tests
{
namespace
{
constexpr webrtc::TimeDelta GatheringTestTimeout = webrtc::TimeDelta::Seconds(1);
// Has to match GatheringTestTimeout, 1 s being 1000 ms, or the log counts below stay at 0.
constexpr const char* GatheringTimedOut = "did not complete within 1000 ms";

// A STUN server that never answers: gathering its server-reflexive candidate never completes.
class SilentStunServer
{
public:
    SilentStunServer() : Socket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        // The port stays 0 for bind, so the system picks a free one and getsockname reads it back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (bind(Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            getsockname(Socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            Port = ntohs(address.sin_port);
    }
    ~SilentStunServer() { close(Socket); }

    std::string Url() const { return "stun:127.0.0.1:" + std::to_string(Port); }

private:
    int Socket;
    uint16_t Port = 0;
};

// One connection offering a video section, its local description set by the test.
class GatheringConnection
{
public:
    explicit GatheringConnection(const std::vector<std::string>& stunUrls)
    {
        webrtc::PeerConnectionInterface::RTCConfiguration configuration;
        configuration.sdp_semantics = webrtc::SdpSemantics::kUnifiedPlan;
        // Without a STUN server there are just host candidates, which need no outside reply.
        if (!stunUrls.empty())
        {
            webrtc::PeerConnectionInterface::IceServer server;
            server.urls = stunUrls;
            configuration.servers.push_back(server);
        }
        Connection = WebRTCPeerConnection::Create(configuration, "7", nullptr);
        if (!Connection)
            return;
        // The offer needs a media section; without one there is nothing to gather candidates for.
        Connection->GetPeerConnection()->AddTransceiver(cricket::MEDIA_TYPE_VIDEO);
        // Both slots are filled before Offer is called. The description has to be applied before
        // the wait, as that is what starts gathering.
        Connection->CreateOfferObserver->OnSuccessSlot = [this](const std::string& type, const std::string& sdp) {
            Connection->SetLocalDescription(sdp, type);
        };
        Connection->SetLocalObserver->OnSuccessSlot = [this] { WaitForGathering(); };
    }

    ~GatheringConnection()
    {
        // Destroyed where its callbacks run.
        GetSignalingThread()->BlockingCall([this] { Connection.reset(); });
    }

    bool Created() const { return Connection != nullptr; }
    void Offer() { Connection->CreateOffer(); }

    // On the signalling thread.
    void WaitForGathering()
    {
        Connection->WhenGatheringEnds(
            [this] {
                std::string sdp;
                // Read back from the connection, because the text CreateOffer gave has none of the
                // candidates gathered since.
                Connection->GetPeerConnection()->local_description()->ToString(&sdp);
                {
                    std::lock_guard lock(Lock);
                    ++Calls;
                    Sdp = sdp;
                }
                Called.notify_all();
            },
            GatheringTestTimeout);
    }

    // The number of calls once there were at least `count`, or after 30 s.
    int WaitForCalls(int count)
    {
        std::unique_lock lock(Lock);
        // The count is returned even after a timeout, so the caller's comparison fails with the
        // real number.
        Called.wait_for(lock, std::chrono::seconds(30), [&] { return Calls >= count; });
        return Calls;
    }

    int CallsSoFar()
    {
        std::lock_guard lock(Lock);
        return Calls;
    }

    std::string LastSdp()
    {
        std::lock_guard lock(Lock);
        return Sdp;
    }

private:
    std::unique_ptr<WebRTCPeerConnection> Connection;
    std::mutex Lock;
    std::condition_variable Called;
    int Calls = 0;
    std::string Sdp;
};

class ProcessWebRTCPeerConnectionTest : public testing::Test
{
protected:
    void TearDown() override { DestroyPeerConnectionFactory(); }

    LogCapture Logs;
};

TEST_F(ProcessWebRTCPeerConnectionTest, HandsOverTheDescriptionOnceGatheringEndsOrTimesOut)
{
    const SilentStunServer silentServer;
    struct Case
    {
        const char* Name;
        std::vector<std::string> StunUrls;
        bool TimesOut;
    };
    for (const Case& test : {Case{"host candidates only", {}, false}, Case{"an unanswered STUN server", {silentServer.Url()}, true}})
    {
        SCOPED_TRACE(test.Name);
        // Logs spans both cases, so each case looks at the increase.
        const size_t timeOutsBefore = Logs.Count(GatheringTimedOut);
        GatheringConnection connection(test.StunUrls);
        ASSERT_TRUE(connection.Created());
        const auto start = std::chrono::steady_clock::now();
        connection.Offer();
        ASSERT_EQ(connection.WaitForCalls(1), 1) << Logs.All();
        const auto waited = std::chrono::steady_clock::now() - start;
        // Compared both ways: host candidates must finish in under 1000 ms, the silent server must
        // take at least that long.
        EXPECT_EQ(waited >= std::chrono::milliseconds(GatheringTestTimeout.ms()), test.TimesOut);
        EXPECT_EQ(Logs.Count(GatheringTimedOut) - timeOutsBefore, test.TimesOut ? 1u : 0u) << Logs.All();
        EXPECT_NE(connection.LastSdp().find(" typ host"), std::string::npos) << connection.LastSdp();

        // Neither the time-out after a completion nor a completion after the time-out calls again.
        std::this_thread::sleep_for(std::chrono::milliseconds(GatheringTestTimeout.ms() * 3 / 2));
        // A further 1500 ms (1000 * 3 / 2) have gone by, enough for the timer of a wait that
        // completed early to run out.
        EXPECT_EQ(connection.CallsSoFar(), 1);
        EXPECT_EQ(Logs.Count(GatheringTimedOut) - timeOutsBefore, test.TimesOut ? 1u : 0u) << Logs.All();

        // A wait that begins after gathering ended is over at once.
        if (!test.TimesOut)
        {
            // The callback has to run inside this call: the count is read right after it, with no
            // wait.
            GetSignalingThread()->BlockingCall([&] { connection.WaitForGathering(); });
            EXPECT_EQ(connection.CallsSoFar(), 2);
        }
    }
}

}
}
