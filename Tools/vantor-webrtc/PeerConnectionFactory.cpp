/*
 * Keeps one WebRTC factory for the process, with the signalling thread it runs on, both guarded by
 * one lock. The first request makes the pair and later ones share it. Destruction moves both out
 * under the lock and takes them down after it, so a later request builds a new pair.
 */
#include "PeerConnectionFactory.h"

#include <mutex>

#include <api/audio_codecs/audio_decoder_factory_template.h>
#include <api/audio_codecs/audio_encoder_factory_template.h>
#include <api/audio_codecs/opus/audio_decoder_opus.h>
#include <api/audio_codecs/opus/audio_encoder_opus.h>
#include <api/create_peerconnection_factory.h>
#include <media/engine/internal_decoder_factory.h>
#include <modules/audio_processing/include/audio_processing.h>

#include "ProcessLog.h"
#include "VideoEncoderFactory.h"

namespace Tessaly::WebRTC
{
namespace
{
std::mutex FactoryLock;
std::unique_ptr<rtc::Thread> SignalingThread;
rtc::scoped_refptr<webrtc::PeerConnectionFactoryInterface> Factory;

rtc::scoped_refptr<webrtc::AudioProcessing> CreateAudioProcessing()
{
    rtc::scoped_refptr<webrtc::AudioProcessing> processing = webrtc::AudioProcessingBuilder().Create();
    if (!processing)
        return nullptr;
    // Starting from the current configuration leaves the other settings as they are.
    webrtc::AudioProcessing::Config config = processing->GetConfig();
    config.pipeline.multi_channel_render = true;
    config.pipeline.multi_channel_capture = true;
    processing->ApplyConfig(config);
    return processing;
}

// With FactoryLock held. Replaces an earlier thread and factory.
void CreatePeerConnectionFactory()
{
    SignalingThread = rtc::Thread::Create();
    // The name has to be set before the thread starts.
    SignalingThread->SetName("WebRTCSignalingThread", nullptr);
    SignalingThread->Start();
    // The null network and worker threads make WebRTC create its own; only the signalling thread
    // is owned here.
    Factory = webrtc::CreatePeerConnectionFactory(
        nullptr, nullptr, SignalingThread.get(), nullptr, webrtc::CreateAudioEncoderFactory<webrtc::AudioEncoderOpus>(),
        webrtc::CreateAudioDecoderFactory<webrtc::AudioDecoderOpus>(), std::make_unique<FVideoEncoderFactory>(),
        std::make_unique<webrtc::InternalDecoderFactory>(), nullptr, CreateAudioProcessing());
    // Factory stays null, so the next request tries again with a new thread.
    if (!Factory)
        Log(LogLevel::Error, "Could not create WebRTC PeerConnectionFactory.");
}
}

rtc::scoped_refptr<webrtc::PeerConnectionFactoryInterface> GetPeerConnectionFactory()
{
    std::lock_guard lock(FactoryLock);
    if (!Factory)
        CreatePeerConnectionFactory();
    return Factory;
}

// Null before the first factory request and after destruction. The thread stays owned here, so the
// pointer must not be used once DestroyPeerConnectionFactory has run.
rtc::Thread* GetSignalingThread()
{
    std::lock_guard lock(FactoryLock);
    return SignalingThread.get();
}

void DestroyPeerConnectionFactory()
{
    std::unique_ptr<rtc::Thread> thread;
    rtc::scoped_refptr<webrtc::PeerConnectionFactoryInterface> factory;
    {
        std::lock_guard lock(FactoryLock);
        thread = std::move(SignalingThread);
        factory = std::move(Factory);
    }
    // Outside the lock: tasks still queued on the thread may ask for it.
    factory = nullptr;
    // Null when nothing was made or it is already destroyed, so a second call does nothing.
    if (thread)
    {
        // The empty task returns once the tasks queued before it have run, so those are finished
        // before the thread stops.
        thread->BlockingCall([] {});
        thread->Stop();
    }
}

}
