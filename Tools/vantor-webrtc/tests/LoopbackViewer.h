#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include <api/peer_connection_interface.h>
#include <api/video/video_frame.h>
#include <api/video/video_sink_interface.h>
#include <rtc_base/thread.h>

namespace Tessaly::WebRTC::Tests
{

// A viewer built on the same library with a factory and threads of its own: answers the
// streamer's offer (its candidates inside the answer) and counts the decoded frames of the
// expected size it receives.
class LoopbackViewer : public webrtc::PeerConnectionObserver, public rtc::VideoSinkInterface<webrtc::VideoFrame>
{
public:
    LoopbackViewer(int expectedWidth, int expectedHeight);
    ~LoopbackViewer() override;

    // The answer to the offer once the viewer has gathered its candidates; empty on failure.
    std::string Answer(const std::string& offerSdp);
    // True once at least `count` frames of the expected size have arrived in all.
    bool WaitForFrames(size_t count, std::chrono::seconds timeout = std::chrono::seconds(60)) const;
    size_t FramesReceived() const;
    void Close();

    void OnSignalingChange(webrtc::PeerConnectionInterface::SignalingState) override {}
    void OnDataChannel(rtc::scoped_refptr<webrtc::DataChannelInterface>) override {}
    void OnIceGatheringChange(webrtc::PeerConnectionInterface::IceGatheringState state) override;
    void OnIceCandidate(const webrtc::IceCandidateInterface*) override {}
    void OnTrack(rtc::scoped_refptr<webrtc::RtpTransceiverInterface> transceiver) override;
    void OnFrame(const webrtc::VideoFrame& frame) override;

private:
    bool SetDescription(bool local, webrtc::SdpType type, const std::string& sdp);

    std::unique_ptr<rtc::Thread> NetworkThread;
    std::unique_ptr<rtc::Thread> WorkerThread;
    std::unique_ptr<rtc::Thread> SignalingThread;
    rtc::scoped_refptr<webrtc::PeerConnectionFactoryInterface> Factory;
    rtc::scoped_refptr<webrtc::PeerConnectionInterface> Connection;
    rtc::scoped_refptr<webrtc::VideoTrackInterface> Track;

    mutable std::mutex Lock;
    mutable std::condition_variable Changed;
    bool GatheringComplete = false;
    const int ExpectedWidth;
    const int ExpectedHeight;
    size_t MatchingFrames = 0;
};

}
