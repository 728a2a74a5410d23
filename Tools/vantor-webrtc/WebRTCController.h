#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include <api/video/video_frame.h>

#include "Capturer.h"
#include "SignallingClient.h"
#include "WebRTCPeerConnection.h"

namespace Tessaly::WebRTC
{

// The streamer: one connection per signalling client, all fed by one shared viewport track.
// Signalling messages are handled on the signalling thread, which is also where connections
// are made, called back and destroyed; frames come from any thread.
class WebRTCController
{
public:
    struct Options
    {
        std::string SignallingUrl;
        size_t MaxPeers = 8;
        // How long failed connection attempts are retries before the first is an error: long
        // enough for the signalling server started with the process to come up.
        std::chrono::milliseconds SignallingRetryTime = std::chrono::seconds(10);
    };
    // Told the number of clients whenever it changes.
    using PeerCountHandler = std::function<void(uint32_t count)>;

    WebRTCController(Options options, PeerCountHandler onPeerCountChanged);
    // Closes the signalling connection (normal closure), destroys every connection, releases the
    // shared source and track and the factory.
    ~WebRTCController();

    WebRTCController(const WebRTCController&) = delete;
    WebRTCController& operator=(const WebRTCController&) = delete;

    void OnWebSocketMessage(const std::string& text);
    // Takes a client out; its connection is destroyed by a later task of the signalling thread,
    // so this may be called from that connection's own callbacks.
    void RemoveClientPeerConnection(const std::string& id);
    void QueueMessage(const std::string& text);

    bool HasClients() const;
    // Hands a frame to the shared source, only while at least one client is connected.
    void SendFrame(const webrtc::VideoFrame& frame);

private:
    void HandleRequest(const std::string& id);
    void HandleAnswer(const std::string& id, const std::string& sdp);
    std::unique_ptr<WebRTCPeerConnection> CreateClientPeerConnection(std::string id);
    // Waits for the connection's candidates, then sends its offer.
    void OnLocalDescriptionSet(const std::string& id);
    void SendLocalDescription(const std::string& id);
    // With PeerLock held.
    WebRTCPeerConnection* FindClient(const std::string& id) const;
    void ReportPeerCount();
    // On the signalling thread, at shutdown.
    void DestroyAllClients();

    const Options Settings;
    const PeerCountHandler OnPeerCountChanged;
    mutable std::mutex PeerLock;
    Capturer VideoCapturer{PeerLock};
    std::unordered_map<std::string, std::unique_ptr<WebRTCPeerConnection>> ClientPeers;
    // Cleared first at shutdown: from then on no message is handled and no description sent.
    std::atomic<bool> Serving = true;
    std::unique_ptr<SignallingClient> WebSocket;
};

}
