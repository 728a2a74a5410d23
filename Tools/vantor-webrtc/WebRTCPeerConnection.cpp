/*
 * Carries one client's peer connection through the offer and answer exchange. Create builds the
 * connection with this object as its observer. The usual path is then CreateOffer,
 * SetLocalDescription, WhenGatheringEnds to hold the local description back until its candidates
 * are in, and SetRemoteDescription with the client's answer. Each description step hands over an
 * observer that is moved out of its member on use. Destroying is raised before the connection
 * closes and silences the ICE callbacks from then on.
 */
#include "WebRTCPeerConnection.h"

#include <utility>

#include "PeerConnectionFactory.h"
#include "ProcessLog.h"

namespace Tessaly::WebRTC
{

WebRTCPeerConnection::WebRTCPeerConnection(std::string clientId, IceEndedHandler onIceEnded)
    : ClientId(std::move(clientId)), OnIceEnded(std::move(onIceEnded))
{
}

std::unique_ptr<WebRTCPeerConnection> WebRTCPeerConnection::Create(const webrtc::PeerConnectionInterface::RTCConfiguration& configuration,
                                                                   std::string clientId, IceEndedHandler onIceEnded)
{
    const rtc::scoped_refptr<webrtc::PeerConnectionFactoryInterface> factory = GetPeerConnectionFactory();
    if (!factory)
        return nullptr;
    // The constructor is private, so make_unique cannot be used. The wrapper has to exist before
    // the connection because the library keeps its address as the observer; held by unique_ptr, it
    // keeps that address when ownership moves to the caller.
    std::unique_ptr<WebRTCPeerConnection> wrapper(new WebRTCPeerConnection(std::move(clientId), std::move(onIceEnded)));
    webrtc::RTCErrorOr<rtc::scoped_refptr<webrtc::PeerConnectionInterface>> connection =
        factory->CreatePeerConnectionOrError(configuration, webrtc::PeerConnectionDependencies(wrapper.get()));
    if (!connection.ok())
    {
        Log(LogLevel::Error, std::string("Could not create peerconnection : ") + connection.error().message());
        // The wrapper is destroyed here with PeerConnection still null, which is why the
        // destructor tests it.
        return nullptr;
    }
    wrapper->PeerConnection = connection.MoveValue();
    wrapper->CreateOfferObserver = rtc::make_ref_counted<CreateDescriptionObserver>();
    wrapper->SetLocalObserver = rtc::make_ref_counted<SetDescriptionObserver>();
    wrapper->SetRemoteObserver = rtc::make_ref_counted<SetDescriptionObserver>();
    return wrapper;
}

WebRTCPeerConnection::~WebRTCPeerConnection()
{
    // Must come before Close(), which can raise ICE state changes on this half-destroyed object;
    // the callbacks test the flag and return.
    Destroying = true;
    // Closed before the last reference goes: whoever else holds the connection, it no longer
    // calls this observer.
    if (PeerConnection)
        PeerConnection->Close();
}

void WebRTCPeerConnection::CreateOffer()
{
    rtc::Thread* signalingThread = GetSignalingThread();
    if (!signalingThread || !CreateOfferObserver)
        return;
    // The task captures its own references and a copy of the options instead of `this`, so it may
    // run after the wrapper has gone. Changes to OfferOptions after this call have no effect on
    // the offer.
    signalingThread->PostTask([connection = PeerConnection, observer = std::move(CreateOfferObserver), options = OfferOptions] {
        connection->CreateOffer(observer.get(), options);
    });
}

std::unique_ptr<webrtc::SessionDescriptionInterface> WebRTCPeerConnection::ParseDescription(const std::string& sdp, const std::string& type,
                                                                                          const char* failurePrefix)
{
    std::string error;
    std::unique_ptr<webrtc::SessionDescriptionInterface> description;
    if (type.empty() || sdp.empty())
        error = "Wrong input parameter, type or sdp missing";
    else
    {
        webrtc::SdpParseError parseError;
        // Gives null for a type the library does not know as well as for text that does not parse.
        description.reset(webrtc::CreateSessionDescription(type, sdp, &parseError));
        if (!description)
            error = "Can't parse received session description message. SdpParseError line " + parseError.line + " : " +
                    parseError.description;
    }
    if (!error.empty())
        Log(LogLevel::Error, failurePrefix + error);
    return description;
}

void WebRTCPeerConnection::SetLocalDescription(std::string sdp, std::string type)
{
    std::unique_ptr<webrtc::SessionDescriptionInterface> description = ParseDescription(sdp, type, "LocalSessionDescription OnFailure: ");
    if (!description || !SetLocalObserver)
        return;
    // Reached only with a parsed description, so a parse failure leaves the observer in place for
    // another attempt. The local reference keeps the observer alive through the call, and
    // release() passes ownership of the description to the connection.
    const rtc::scoped_refptr<SetDescriptionObserver> observer = std::move(SetLocalObserver);
    PeerConnection->SetLocalDescription(observer.get(), description.release());
}

void WebRTCPeerConnection::SetRemoteDescription(std::string sdp, std::string type)
{
    // Same order as SetLocalDescription but with its own observer, so applying one side does not
    // use up the other.
    std::unique_ptr<webrtc::SessionDescriptionInterface> description = ParseDescription(sdp, type, "RemoteSessionDescription OnFailure: ");
    if (!description || !SetRemoteObserver)
        return;
    const rtc::scoped_refptr<SetDescriptionObserver> observer = std::move(SetRemoteObserver);
    PeerConnection->SetRemoteDescription(observer.get(), description.release());
}

void WebRTCPeerConnection::WhenGatheringEnds(std::function<void()> ready, webrtc::TimeDelta timeout)
{
    // Stored before the state is tested because EndGatheringWait takes the callback from this
    // member. If gathering is already complete, no further change would announce it, so `ready`
    // runs inside this call.
    OnGatheringEnded = std::move(ready);
    if (PeerConnection->ice_gathering_state() == webrtc::PeerConnectionInterface::kIceGatheringComplete)
        return EndGatheringWait();
    // The delayed task stays queued when gathering completes first; it then finds OnGatheringEnded
    // empty and returns without a warning.
    auto timedOut = [this, timeout] {
        if (!OnGatheringEnded || Destroying)
            return;
        Log(LogLevel::Warning, "ICE gathering of client " + ClientId + " did not complete within " + std::to_string(timeout.ms()) +
                                   " ms: its description goes out with the candidates gathered so far.");
        EndGatheringWait();
    };
    // The lambda holds a bare `this`; SafeTask skips it once GatheringWaitSafety has been
    // destroyed.
    GetSignalingThread()->PostDelayedTask(webrtc::SafeTask(GatheringWaitSafety.flag(), std::move(timedOut)), timeout);
}

void WebRTCPeerConnection::OnIceGatheringChange(webrtc::PeerConnectionInterface::IceGatheringState state)
{
    if (state == webrtc::PeerConnectionInterface::kIceGatheringComplete && !Destroying)
        EndGatheringWait();
}

void WebRTCPeerConnection::EndGatheringWait()
{
    // Once: whichever of completion and the time-out comes second finds nothing to call.
    if (const std::function<void()> ready = std::exchange(OnGatheringEnded, nullptr))
        ready();
}

void WebRTCPeerConnection::OnIceConnectionChange(webrtc::PeerConnectionInterface::IceConnectionState state)
{
    using State = webrtc::PeerConnectionInterface::IceConnectionState;
    if (Destroying)
        return;
    // A disconnect counts as the end, just like a failure. One connection can pass through several
    // of these states, for example disconnected and then failed, so the handler must cope with an
    // id it has already been given.
    if ((state == State::kIceConnectionFailed || state == State::kIceConnectionDisconnected || state == State::kIceConnectionClosed) &&
        OnIceEnded)
        OnIceEnded(ClientId);
}

}
