/*
 * Plays the remote end of a stream inside the test process. Answer applies the offer, creates and
 * applies an answer, waits for gathering and returns the finished text; OnTrack then attaches this
 * object as the video sink and OnFrame counts frames. Library callbacks arrive on other threads,
 * so GatheringComplete and MatchingFrames are shared under Lock and announced through Changed. The
 * blocking calls belong on the test's thread, not on SignalingThread, which has to stay free to
 * deliver the results they wait for.
 */
#include "LoopbackViewer.h"

#include <future>

#include <api/audio_codecs/builtin_audio_decoder_factory.h>
#include <api/audio_codecs/builtin_audio_encoder_factory.h>
#include <api/create_peerconnection_factory.h>
#include <api/video_codecs/builtin_video_decoder_factory.h>
#include <api/video_codecs/builtin_video_encoder_factory.h>

#include "SessionDescriptionObserver.h"

namespace Tessaly::WebRTC::Tests
{
namespace
{
constexpr auto DescriptionTimeout = std::chrono::seconds(30);

// Wires the failure slot to a promise of false; the caller adds a success slot that sets true. The
// slots share ownership of the promise, so a result that arrives after the caller has timed out
// still has somewhere to go.
template <class Observer>
std::shared_ptr<std::promise<bool>> Expect(Observer& observer)
{
    auto done = std::make_shared<std::promise<bool>>();
    observer.OnFailureSlot = [done](const std::string&) { done->set_value(false); };
    return done;
}
}

LoopbackViewer::LoopbackViewer(int expectedWidth, int expectedHeight)
    : NetworkThread(rtc::Thread::CreateWithSocketServer()), WorkerThread(rtc::Thread::Create()), SignalingThread(rtc::Thread::Create()),
      ExpectedWidth(expectedWidth), ExpectedHeight(expectedHeight)
{
    NetworkThread->Start();
    WorkerThread->Start();
    SignalingThread->Start();
    Factory = webrtc::CreatePeerConnectionFactory(NetworkThread.get(), WorkerThread.get(), SignalingThread.get(), nullptr,
                                                  webrtc::CreateBuiltinAudioEncoderFactory(), webrtc::CreateBuiltinAudioDecoderFactory(),
                                                  webrtc::CreateBuiltinVideoEncoderFactory(), webrtc::CreateBuiltinVideoDecoderFactory(),
                                                  nullptr, nullptr);
    webrtc::PeerConnectionInterface::RTCConfiguration configuration;
    configuration.sdp_semantics = webrtc::SdpSemantics::kUnifiedPlan;
    if (Factory)
    {
        // This object is registered as the observer. If the factory or the connection cannot be
        // made, Connection stays null and Answer returns an empty string.
        auto created = Factory->CreatePeerConnectionOrError(configuration, webrtc::PeerConnectionDependencies(this));
        if (created.ok())
            Connection = created.MoveValue();
    }
}

LoopbackViewer::~LoopbackViewer()
{
    Close();
    // OnTrack sets Track on the signalling thread, so it is released there too. The sink is
    // removed first because the track holds only a bare pointer to this viewer.
    SignalingThread->BlockingCall([this] {
        if (Track)
            Track->RemoveSink(this);
        Track = nullptr;
    });
    // The connection goes before its factory, and both before the threads, which are members and
    // still run at this point because calls on the connection are carried out there.
    Connection = nullptr;
    Factory = nullptr;
}

void LoopbackViewer::Close()
{
    if (Connection)
        Connection->Close();
}

// Turns the library's asynchronous call into a blocking one: true on success, false on a parse
// error, a reported failure or a time-out.
bool LoopbackViewer::SetDescription(bool local, webrtc::SdpType type, const std::string& sdp)
{
    std::unique_ptr<webrtc::SessionDescriptionInterface> description = webrtc::CreateSessionDescription(type, sdp);
    if (!description)
        return false;
    auto observer = rtc::make_ref_counted<SetDescriptionObserver>();
    auto done = Expect(*observer);
    observer->OnSuccessSlot = [done] { done->set_value(true); };
    if (local)
        Connection->SetLocalDescription(observer.get(), description.release());
    else
        Connection->SetRemoteDescription(observer.get(), description.release());
    // The observer may already have fired; the promise keeps the value until the future is taken.
    auto result = done->get_future();
    // get() is reached only when the result is ready, so a time-out returns false instead of
    // blocking on.
    return result.wait_for(DescriptionTimeout) == std::future_status::ready && result.get();
}

std::string LoopbackViewer::Answer(const std::string& offerSdp)
{
    if (!Connection || !SetDescription(false, webrtc::SdpType::kOffer, offerSdp))
        return {};
    auto observer = rtc::make_ref_counted<CreateDescriptionObserver>();
    auto done = Expect(*observer);
    // Shared with the success slot, so a callback after a time-out does not write into a string
    // that has gone.
    auto answer = std::make_shared<std::string>();
    observer->OnSuccessSlot = [done, answer](const std::string&, const std::string& sdp) {
        *answer = sdp;
        // Set after the text is stored: the waiting thread reads `answer` as soon as the promise
        // is fulfilled.
        done->set_value(true);
    };
    Connection->CreateAnswer(observer.get(), webrtc::PeerConnectionInterface::RTCOfferAnswerOptions());
    auto created = done->get_future();
    if (created.wait_for(DescriptionTimeout) != std::future_status::ready || !created.get())
        return {};
    // Applying the answer locally is what starts gathering, so it has to come before the wait
    // below.
    if (!SetDescription(true, webrtc::SdpType::kAnswer, *answer))
        return {};
    {
        std::unique_lock lock(Lock);
        if (!Changed.wait_for(lock, DescriptionTimeout, [this] { return GatheringComplete; }))
            return {};
    }
    // Reads the description back from the connection because the text in `answer` was made before
    // gathering and lacks the candidates. The pointer belongs to the connection, so it is used on
    // the signalling thread.
    return SignalingThread->BlockingCall([this] {
        std::string sdp;
        Connection->local_description()->ToString(&sdp);
        return sdp;
    });
}

void LoopbackViewer::OnIceGatheringChange(webrtc::PeerConnectionInterface::IceGatheringState state)
{
    if (state != webrtc::PeerConnectionInterface::kIceGatheringComplete)
        return;
    {
        std::lock_guard lock(Lock);
        GatheringComplete = true;
    }
    Changed.notify_all();
}

void LoopbackViewer::OnTrack(rtc::scoped_refptr<webrtc::RtpTransceiverInterface> transceiver)
{
    rtc::scoped_refptr<webrtc::MediaStreamTrackInterface> track = transceiver->receiver()->track();
    if (track->kind() != webrtc::MediaStreamTrackInterface::kVideoKind)
        return;
    // The kind check above makes this cast valid. The member keeps the track alive while the sink
    // is attached.
    Track = rtc::scoped_refptr<webrtc::VideoTrackInterface>(static_cast<webrtc::VideoTrackInterface*>(track.get()));
    Track->AddOrUpdateSink(this, rtc::VideoSinkWants());
}

void LoopbackViewer::OnFrame(const webrtc::VideoFrame& frame)
{
    {
        std::lock_guard lock(Lock);
        // A frame scaled down on the way is not counted: with 640 by 360 expected, one of 320 by
        // 180 only wakes the waiters, which test the count and sleep again.
        if (frame.width() == ExpectedWidth && frame.height() == ExpectedHeight)
            ++MatchingFrames;
    }
    Changed.notify_all();
}

bool LoopbackViewer::WaitForFrames(size_t count, std::chrono::seconds timeout) const
{
    std::unique_lock lock(Lock);
    // The count runs over the viewer's whole life. To wait for new frames, add to
    // FramesReceived(): after 12 frames, a count of 13 waits for one more.
    return Changed.wait_for(lock, timeout, [&] { return MatchingFrames >= count; });
}

size_t LoopbackViewer::FramesReceived() const
{
    std::lock_guard lock(Lock);
    return MatchingFrames;
}

}
