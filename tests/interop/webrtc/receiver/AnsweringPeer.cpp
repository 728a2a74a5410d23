/*
 * Turns an offer into an answer and then counts the decoded frames. Start builds the threads and
 * the factory and must succeed before Answer is called. Answer hands the offer to the signalling
 * thread, where Replace drops the old connection and starts a new one; the finished answer leaves
 * through OnIceGatheringChange, and OnTrack hooks this object up to the video. Connection state
 * stays on the signalling thread, while the frame figures are atomics that Decoded reads from
 * elsewhere.
 */
#include "AnsweringPeer.h"

#include <cstdio>

#include <api/audio_codecs/builtin_audio_decoder_factory.h>
#include <api/audio_codecs/builtin_audio_encoder_factory.h>
#include <api/create_peerconnection_factory.h>
#include <api/jsep.h>
#include <api/make_ref_counted.h>
#include <api/set_local_description_observer_interface.h>
#include <api/set_remote_description_observer_interface.h>
#include <api/task_queue/default_task_queue_factory.h>
#include <api/video_codecs/builtin_video_decoder_factory.h>
#include <api/video_codecs/builtin_video_encoder_factory.h>
#include <modules/audio_device/include/audio_device.h>

namespace VantorReceiver
{

namespace
{

// Reports a failed step of the negotiation; success needs nothing, the next step follows from
// the connection's own callbacks.
class StepObserver : public webrtc::SetRemoteDescriptionObserverInterface,
                     public webrtc::SetLocalDescriptionObserverInterface
{
public:
    explicit StepObserver(const char* step) : Step(step) {}
    void OnSetRemoteDescriptionComplete(webrtc::RTCError error) override { Report(error); }
    void OnSetLocalDescriptionComplete(webrtc::RTCError error) override { Report(error); }

private:
    void Report(const webrtc::RTCError& error)
    {
        if (!error.ok())
            std::fprintf(stderr, "receiver: %s failed: %s\n", Step, error.message());
    }
    // Kept as a pointer, not a copy, so the text must outlive the observer; string literals do.
    const char* Step;
};

}

bool AnsweringPeer::Start(AnswerReady onAnswer, std::string& error)
{
    OnAnswer = std::move(onAnswer);
    // Only the network thread waits on sockets, so only it needs a socket server.
    NetworkThread = rtc::Thread::CreateWithSocketServer();
    WorkerThread = rtc::Thread::Create();
    SignalingThread = rtc::Thread::Create();
    if (!NetworkThread->Start() || !WorkerThread->Start() || !SignalingThread->Start())
    {
        error = "the library's threads did not start";
        return false;
    }
    // Only video is received; the audio parts are the library's silent stand-ins.
    rtc::scoped_refptr<webrtc::AudioDeviceModule> audio = WorkerThread->BlockingCall([] {
        // Static because the audio module gets a bare pointer to the factory, which must therefore
        // outlive it.
        static const std::unique_ptr<webrtc::TaskQueueFactory> queues = webrtc::CreateDefaultTaskQueueFactory();
        return webrtc::AudioDeviceModule::Create(webrtc::AudioDeviceModule::kDummyAudio, queues.get());
    });
    Factory = webrtc::CreatePeerConnectionFactory(
        NetworkThread.get(), WorkerThread.get(), SignalingThread.get(), audio, webrtc::CreateBuiltinAudioEncoderFactory(),
        webrtc::CreateBuiltinAudioDecoderFactory(), webrtc::CreateBuiltinVideoEncoderFactory(),
        webrtc::CreateBuiltinVideoDecoderFactory(), nullptr, nullptr);
    if (!Factory)
    {
        error = "the peer connection factory could not be created";
        return false;
    }
    // A machine with nothing but loopback still streams to itself.
    webrtc::PeerConnectionFactoryInterface::Options options;
    options.network_ignore_mask = 0;
    // Options count for connections created afterwards, so they are set before Start returns and
    // an offer can be answered.
    Factory->SetOptions(options);
    return true;
}

// Connection and Track belong to the signalling thread, so they are closed there, and the blocking
// call holds the destructor until that is done. The factory is released next, while its threads
// still exist; they go with the members.
AnsweringPeer::~AnsweringPeer()
{
    if (SignalingThread)
        SignalingThread->BlockingCall([this] { Close(); });
    Factory = nullptr;
}

// The offer is copied into the task, because the caller's string may be gone when it runs.
// Failures past this point are only printed, and no answer follows.
void AnsweringPeer::Answer(const std::string& offerSdp)
{
    SignalingThread->PostTask([this, offerSdp] { Replace(offerSdp); });
}

// The count is loaded before the size, and OnFrame stores them the other way round, so a count
// above zero comes with a size that has been set. The count runs on when a new offer replaces the
// connection.
DecodedVideo AnsweringPeer::Decoded() const
{
    return {Frames.load(), Width.load(), Height.load()};
}

// Runs on the signalling thread. The old connection is closed before the offer is parsed, so an
// offer that is not SDP leaves no connection at all.
void AnsweringPeer::Replace(const std::string& offerSdp)
{
    Close();
    webrtc::SdpParseError parseError;
    std::unique_ptr<webrtc::SessionDescriptionInterface> offer =
        webrtc::CreateSessionDescription(webrtc::SdpType::kOffer, offerSdp, &parseError);
    if (!offer)
    {
        std::fprintf(stderr, "receiver: the offer is not SDP: %s\n", parseError.description.c_str());
        return;
    }
    webrtc::PeerConnectionInterface::RTCConfiguration configuration;
    configuration.sdp_semantics = webrtc::SdpSemantics::kUnifiedPlan;
    // The connection keeps a bare pointer to this object as its observer, which is why the
    // destructor closes it.
    auto created = Factory->CreatePeerConnectionOrError(configuration, webrtc::PeerConnectionDependencies(this));
    if (!created.ok())
    {
        std::fprintf(stderr, "receiver: no peer connection: %s\n", created.error().message());
        return;
    }
    Connection = created.MoveValue();
    // Reset for each connection, before the local description is set and gathering can begin;
    // otherwise the second offer would get no answer.
    AnswerSent = false;
    // Neither call waits for its result: the connection queues them, so the answer is made after
    // the offer is applied. Setting the answer starts the gathering of candidates.
    Connection->SetRemoteDescription(std::move(offer), rtc::make_ref_counted<StepObserver>("setting the offer"));
    // With the offer in place this creates and sets the answer.
    Connection->SetLocalDescription(
        rtc::scoped_refptr<webrtc::SetLocalDescriptionObserverInterface>(rtc::make_ref_counted<StepObserver>("setting the answer")));
}

// The sink is removed first, so that no frame reaches this object from a track being dropped.
// Calling it again, or with no connection yet, does nothing.
void AnsweringPeer::Close()
{
    if (Track)
        Track->RemoveSink(this);
    Track = nullptr;
    if (Connection)
        Connection->Close();
    Connection = nullptr;
}

// The local description is read only at completion, when it holds the gathered candidates.
// AnswerSent keeps a second completion from sending a second answer for the same offer. OnAnswer
// is called on the signalling thread.
void AnsweringPeer::OnIceGatheringChange(webrtc::PeerConnectionInterface::IceGatheringState state)
{
    if (state != webrtc::PeerConnectionInterface::kIceGatheringComplete || AnswerSent || !Connection)
        return;
    const webrtc::SessionDescriptionInterface* answer = Connection->local_description();
    std::string sdp;
    if (!answer || !answer->ToString(&sdp))
        return;
    AnswerSent = true;
    OnAnswer(std::move(sdp));
}

void AnsweringPeer::OnTrack(rtc::scoped_refptr<webrtc::RtpTransceiverInterface> transceiver)
{
    rtc::scoped_refptr<webrtc::MediaStreamTrackInterface> track = transceiver->receiver()->track();
    if (!track || track->kind() != webrtc::MediaStreamTrackInterface::kVideoKind)
        return;
    // The newest video track wins; with the sink left on the old one, frames of both would be
    // counted together.
    if (Track)
        Track->RemoveSink(this);
    // The kind was checked above, which makes this downcast valid.
    Track = rtc::scoped_refptr<webrtc::VideoTrackInterface>(static_cast<webrtc::VideoTrackInterface*>(track.get()));
    Track->AddOrUpdateSink(this, rtc::VideoSinkWants());
}

// Called on a library thread, not the one that calls Decoded, hence the atomics.
void AnsweringPeer::OnFrame(const webrtc::VideoFrame& frame)
{
    Width = frame.width();
    Height = frame.height();
    ++Frames;
}

}
