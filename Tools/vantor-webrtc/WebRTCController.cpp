/*
 * Serves one video stream to several WebRTC clients, each with its own connection, set up over the
 * signalling socket. A "request" message creates the connection, adds the tracks and makes an
 * offer; once the wait for candidates ends the offer is queued to the server, and the client's
 * "answer" completes the exchange. Messages arrive on the socket's thread and are posted to the
 * signalling thread, where connections are created and destroyed. PeerLock guards the client map,
 * which SendFrame and HasClients also read.
 */
#include "WebRTCController.h"

#include "PeerConnectionFactory.h"
#include "ProcessLog.h"
#include "SignallingMessage.h"

namespace Tessaly::WebRTC
{
namespace
{
// Signalling carries no candidates of their own, so the offer waits for them; host candidates
// come within milliseconds, so this only ends a wait that would otherwise never end.
constexpr webrtc::TimeDelta OfferGatheringTimeout = webrtc::TimeDelta::Seconds(5);
}

WebRTCController::WebRTCController(Options options, PeerCountHandler onPeerCountChanged)
    : Settings(std::move(options)), OnPeerCountChanged(std::move(onPeerCountChanged))
{
    Log(LogLevel::Info, "Connecting to " + Settings.SignallingUrl);
    WebSocket = std::make_unique<SignallingClient>(
        Settings.SignallingUrl,
        SignallingClient::Callbacks{
            [this](const std::string& text) { OnWebSocketMessage(text); },
            [] { Log(LogLevel::Info, "Connection established"); },
            [](const std::string& reason) { Log(LogLevel::Info, "WebSocket not connected yet (" + reason + "); retrying."); },
            [](const std::string& reason) { Log(LogLevel::Error, "WebSocket Error: " + reason); }},
        Settings.SignallingRetryTime);
    WebSocket->Start();
}

// The order matters. Serving goes false first, so that message tasks already posted do nothing;
// the socket's thread is then joined, so no new ones come from it. The clients are destroyed on
// the signalling thread, and only then can the factory go, which must outlive everything it made.
WebRTCController::~WebRTCController()
{
    {
        std::lock_guard lock(PeerLock);
        Serving = false;
    }
    WebSocket.reset();
    if (rtc::Thread* signalingThread = GetSignalingThread())
        signalingThread->BlockingCall([this] { DestroyAllClients(); });
    DestroyPeerConnectionFactory();
}

void WebRTCController::OnWebSocketMessage(const std::string& text)
{
    std::optional<SignallingMessage> message = ParseSignallingMessage(text);
    if (!message || (message->Type != "request" && message->Type != "answer"))
        return;
    // Comes before GetSignalingThread, whose thread does not exist until the factory does.
    if (!GetPeerConnectionFactory())
        return;
    GetSignalingThread()->PostTask([this, message = std::move(*message)] {
        if (!Serving)
            return;
        if (message.Type == "request")
            HandleRequest(message.Id);
        else if (message.Sdp)
            HandleAnswer(message.Id, *message.Sdp);
    });
}

void WebRTCController::HandleRequest(const std::string& id)
{
    {
        std::lock_guard lock(PeerLock);
        // A repeated request from a connected client is ignored, even when the stream is full.
        // With MaxPeers at 8, a new id is refused while eight are connected.
        if (ClientPeers.contains(id))
            return;
        if (ClientPeers.size() >= Settings.MaxPeers)
        {
            Log(LogLevel::Warning,
                "Refused client " + id + ": the stream already serves " + std::to_string(ClientPeers.size()) + " clients.");
            return;
        }
    }
    // The lock can be released between the check above and the insertion below: only this method
    // adds clients, and it runs only on the signalling thread.
    std::unique_ptr<WebRTCPeerConnection> created = CreateClientPeerConnection(id);
    if (!created)
        return;
    // In the map before its offer exists: the offer's callbacks find the connection by its id.
    WebRTCPeerConnection* connection = created.get();
    {
        std::lock_guard lock(PeerLock);
        ClientPeers.emplace(id, std::move(created));
        ReportPeerCount();
    }
    connection->CreateOffer();
}

std::unique_ptr<WebRTCPeerConnection> WebRTCController::CreateClientPeerConnection(std::string id)
{
    webrtc::PeerConnectionInterface::RTCConfiguration configuration(webrtc::PeerConnectionInterface::RTCConfigurationType::kAggressive);
    configuration.combined_audio_video_bwe = true;
    configuration.set_cpu_adaptation(false);
    configuration.sdp_semantics = webrtc::SdpSemantics::kUnifiedPlan;

    std::unique_ptr<WebRTCPeerConnection> connection =
        WebRTCPeerConnection::Create(configuration, id, [this](const std::string& clientId) { RemoveClientPeerConnection(clientId); });
    if (!connection)
        return nullptr;
    // The tracks must be there before CreateOffer, or the offer would not describe them.
    VideoCapturer.CaptureAndAddTracks(*connection);

    // The slot keeps the id and looks the connection up, since it may be removed before the slot
    // runs.
    connection->CreateOfferObserver->OnSuccessSlot = [this, id](const std::string& type, const std::string& sdp) {
        WebRTCPeerConnection* offered = nullptr;
        {
            std::lock_guard lock(PeerLock);
            offered = FindClient(id);
        }
        // Called outside the lock: setting a description may call the connection's observer back.
        if (offered)
            offered->SetLocalDescription(sdp, type);
    };
    connection->CreateOfferObserver->OnFailureSlot = [](const std::string& error) {
        Log(LogLevel::Error, "pc.createOffer() | Error: " + error);
    };
    connection->SetLocalObserver->OnSuccessSlot = [this, id] { OnLocalDescriptionSet(id); };
    connection->SetRemoteObserver->OnSuccessSlot = [] { Log(LogLevel::Info, "Set remote description succeeded"); };
    connection->SetRemoteObserver->OnFailureSlot = [](const std::string& error) {
        Log(LogLevel::Error, "Set remote description failed : " + error);
    };

    // The client is asked for no media: the stream goes one way.
    connection->OfferOptions.offer_to_receive_audio = 0;
    connection->OfferOptions.offer_to_receive_video = 0;
    webrtc::BitrateSettings bitrates;
    bitrates.min_bitrate_bps = VideoCapturer.MinBitrateBps;
    bitrates.start_bitrate_bps = VideoCapturer.StartBitrateBps;
    bitrates.max_bitrate_bps = VideoCapturer.MaxBitrateBps;
    connection->GetPeerConnection()->SetBitrate(bitrates);
    return connection;
}

void WebRTCController::OnLocalDescriptionSet(const std::string& id)
{
    WebRTCPeerConnection* connection = nullptr;
    {
        std::lock_guard lock(PeerLock);
        connection = FindClient(id);
    }
    // Outside the lock: with gathering already complete the offer is sent from this call.
    if (connection)
        connection->WhenGatheringEnds([this, id] { SendLocalDescription(id); }, OfferGatheringTimeout);
}

void WebRTCController::SendLocalDescription(const std::string& id)
{
    std::lock_guard lock(PeerLock);
    // Checked under the lock that the destructor takes to clear Serving before it resets
    // WebSocket, so QueueMessage below can't meet a destroyed socket.
    if (!Serving)
    {
        Log(LogLevel::Error, "WebSocket is closed, can not send SDP");
        return;
    }
    const WebRTCPeerConnection* connection = FindClient(id);
    if (!connection)
        return;
    // Read back from the connection, not kept from the offer, because this copy holds the
    // candidates gathered since. After a timeout it holds those found so far.
    const webrtc::SessionDescriptionInterface* description = connection->GetPeerConnection()->local_description();
    if (!description)
        return;
    std::string sdp;
    description->ToString(&sdp);
    QueueMessage(BuildDescriptionMessage(id, sdp, description->type()));
}

void WebRTCController::HandleAnswer(const std::string& id, const std::string& sdp)
{
    WebRTCPeerConnection* connection = nullptr;
    {
        std::lock_guard lock(PeerLock);
        connection = FindClient(id);
    }
    if (connection)
        connection->SetRemoteDescription(sdp, "answer");
}

void WebRTCController::RemoveClientPeerConnection(const std::string& id)
{
    std::unique_ptr<WebRTCPeerConnection> removed;
    {
        std::lock_guard lock(PeerLock);
        const auto found = ClientPeers.find(id);
        if (found == ClientPeers.end())
        {
            Log(LogLevel::Warning, "Client: " + id + " does not exist!");
            return;
        }
        removed = std::move(found->second);
        ClientPeers.erase(found);
        ReportPeerCount();
        if (ClientPeers.empty() && VideoCapturer.CaptureStarted)
            VideoCapturer.ReleaseSharedSource();
    }
    // Never inside the connection's own callback: destroyed by the signalling thread's next task.
    GetSignalingThread()->PostTask([removed = std::move(removed), id]() mutable {
        removed.reset();
        Log(LogLevel::Info, "Closed the connection of client " + id + ".");
    });
}

void WebRTCController::DestroyAllClients()
{
    // Swapped out and destroyed after the lock is released, since a connection that closes may
    // call back into a method that takes PeerLock.
    std::unordered_map<std::string, std::unique_ptr<WebRTCPeerConnection>> clients;
    {
        std::lock_guard lock(PeerLock);
        clients.swap(ClientPeers);
        if (!clients.empty())
            ReportPeerCount();
        VideoCapturer.ReleaseSharedSource();
    }
    clients.clear();
}

void WebRTCController::QueueMessage(const std::string& text)
{
    WebSocket->QueueMessage(text);
}

bool WebRTCController::HasClients() const
{
    std::lock_guard lock(PeerLock);
    return !ClientPeers.empty();
}

void WebRTCController::SendFrame(const webrtc::VideoFrame& frame)
{
    // Held through PushFrame, so the source can't be released by a leaving client in the middle of
    // a frame.
    std::lock_guard lock(PeerLock);
    if (ClientPeers.empty())
        return;
    if (ImageBufferVideoSourceAdapter* source = VideoCapturer.GetSharedSource())
        source->PushFrame(frame);
}

// The caller must hold PeerLock. The pointer stays usable after the lock is released only on the
// signalling thread, where connections are destroyed.
WebRTCPeerConnection* WebRTCController::FindClient(const std::string& id) const
{
    const auto found = ClientPeers.find(id);
    return found == ClientPeers.end() ? nullptr : found->second.get();
}

// Called with PeerLock held, so counts reach the handler in the order the map changes. The handler
// should be brief, as SendFrame waits for the lock meanwhile.
void WebRTCController::ReportPeerCount()
{
    if (OnPeerCountChanged)
        OnPeerCountChanged(static_cast<uint32_t>(ClientPeers.size()));
}

}
