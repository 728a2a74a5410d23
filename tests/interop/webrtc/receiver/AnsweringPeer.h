#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <api/peer_connection_interface.h>
#include <api/video/video_frame.h>
#include <api/video/video_sink_interface.h>
#include <rtc_base/thread.h>

namespace VantorReceiver
{

// What the receiver has decoded so far.
struct DecodedVideo
{
    uint64_t Frames = 0;
    int Width = 0;
    int Height = 0;
};

// The viewer's side of the stream: answers each offer with a receive-only video connection and
// counts the frames its decoder hands over. The answer is given once every candidate is in it,
// since the signalling carries no candidates of its own.
class AnsweringPeer : private webrtc::PeerConnectionObserver, private rtc::VideoSinkInterface<webrtc::VideoFrame>
{
public:
    using AnswerReady = std::function<void(std::string sdp)>;

    // False with the reason in error when the library could not be set up.
    bool Start(AnswerReady onAnswer, std::string& error);
    // Closes the connection and the library's threads.
    ~AnsweringPeer() override;

    // A new offer replaces the connection of an earlier one.
    void Answer(const std::string& offerSdp);
    DecodedVideo Decoded() const;

private:
    void Replace(const std::string& offerSdp);
    void Close();

    void OnSignalingChange(webrtc::PeerConnectionInterface::SignalingState) override {}
    void OnDataChannel(rtc::scoped_refptr<webrtc::DataChannelInterface>) override {}
    void OnIceCandidate(const webrtc::IceCandidateInterface*) override {}
    void OnIceGatheringChange(webrtc::PeerConnectionInterface::IceGatheringState state) override;
    void OnTrack(rtc::scoped_refptr<webrtc::RtpTransceiverInterface> transceiver) override;
    void OnFrame(const webrtc::VideoFrame& frame) override;

    AnswerReady OnAnswer;
    std::unique_ptr<rtc::Thread> NetworkThread, WorkerThread, SignalingThread;
    rtc::scoped_refptr<webrtc::PeerConnectionFactoryInterface> Factory;
    // Touched on the signalling thread only.
    rtc::scoped_refptr<webrtc::PeerConnectionInterface> Connection;
    rtc::scoped_refptr<webrtc::VideoTrackInterface> Track;
    bool AnswerSent = false;

    std::atomic<uint64_t> Frames{0};
    std::atomic<int> Width{0}, Height{0};
};

}
