#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <api/peer_connection_interface.h>
#include <api/task_queue/pending_task_safety_flag.h>
#include <api/units/time_delta.h>

#include "SessionDescriptionObserver.h"

namespace Tessaly::WebRTC
{

// One client's connection. Its callbacks run on the signalling thread; it must be destroyed
// there too, and never inside one of its own callbacks.
class WebRTCPeerConnection : public webrtc::PeerConnectionObserver
{
public:
    // Called when the ICE connection fails, disconnects or closes.
    using IceEndedHandler = std::function<void(const std::string& clientId)>;

    // Null (and the error logged) when the factory or the connection cannot be made.
    static std::unique_ptr<WebRTCPeerConnection> Create(const webrtc::PeerConnectionInterface::RTCConfiguration& configuration,
                                                        std::string clientId, IceEndedHandler onIceEnded);
    ~WebRTCPeerConnection() override;

    // Each observer serves once: handed to the library by the call that uses it, then the
    // wrapper no longer holds it (a second call of the same kind is ignored).
    void CreateOffer();
    void SetLocalDescription(std::string sdp, std::string type);
    void SetRemoteDescription(std::string sdp, std::string type);
    // Calls `ready` once, on the signalling thread, when ICE gathering has completed, so that the
    // local description carries the candidates. When gathering has not completed within the
    // timeout, says so in a log line and calls it with the candidates gathered so far.
    void WhenGatheringEnds(std::function<void()> ready, webrtc::TimeDelta timeout);

    webrtc::PeerConnectionInterface* GetPeerConnection() const { return PeerConnection.get(); }
    const std::string& GetClientId() const { return ClientId; }

    rtc::scoped_refptr<CreateDescriptionObserver> CreateOfferObserver;
    rtc::scoped_refptr<SetDescriptionObserver> SetLocalObserver;
    rtc::scoped_refptr<SetDescriptionObserver> SetRemoteObserver;
    webrtc::PeerConnectionInterface::RTCOfferAnswerOptions OfferOptions;

    void OnSignalingChange(webrtc::PeerConnectionInterface::SignalingState) override {}
    void OnDataChannel(rtc::scoped_refptr<webrtc::DataChannelInterface>) override {}
    void OnIceGatheringChange(webrtc::PeerConnectionInterface::IceGatheringState state) override;
    // Candidates travel inside the descriptions, not as messages of their own.
    void OnIceCandidate(const webrtc::IceCandidateInterface*) override {}
    void OnIceConnectionChange(webrtc::PeerConnectionInterface::IceConnectionState state) override;

private:
    WebRTCPeerConnection(std::string clientId, IceEndedHandler onIceEnded);

    // nullptr and the failure logged when the text is empty or does not parse.
    static std::unique_ptr<webrtc::SessionDescriptionInterface> ParseDescription(const std::string& sdp, const std::string& type,
                                                                               const char* failurePrefix);
    void EndGatheringWait();

    rtc::scoped_refptr<webrtc::PeerConnectionInterface> PeerConnection;
    std::string ClientId;
    IceEndedHandler OnIceEnded;
    // Closing the connection while it is destroyed raises the closed state: not a removal.
    std::atomic<bool> Destroying = false;
    std::function<void()> OnGatheringEnded;
    // Cancels a pending gathering time-out when the connection goes.
    webrtc::ScopedTaskSafetyDetached GatheringWaitSafety;
};

}
