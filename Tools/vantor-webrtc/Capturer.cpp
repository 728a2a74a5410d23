/*
 * Makes the frame source and the video track on first need, then offers that same track to each
 * connection through a transceiver of its own. The lock covers only the making of the two; it is
 * free again before the connection is touched.
 */
#include "Capturer.h"

#include "PeerConnectionFactory.h"
#include "ProcessLog.h"
#include "WebRTCPeerConnection.h"

namespace Tessaly::WebRTC
{
namespace
{
constexpr const char* TrackLabel = "Vantor-track";
constexpr const char* StreamId = "VantorStream";
constexpr double MaxFramerate = 60.0;
}

Capturer::Capturer(std::mutex& sharedSourceLock) : SharedSourceLock(sharedSourceLock) {}

void Capturer::CaptureAndAddTracks(WebRTCPeerConnection& connection)
{
    // Set even when video is off or no track comes of it, so it does not prove that a track
    // exists.
    CaptureStarted = true;
    if (!CaptureVideo)
        return;
    if (const rtc::scoped_refptr<webrtc::VideoTrackInterface> track = StartCaptureImpl())
        AddTrack(connection, track);
}

rtc::scoped_refptr<webrtc::VideoTrackInterface> Capturer::StartCaptureImpl()
{
    // The caller must not hold this lock already, as std::mutex cannot be locked twice by one
    // thread.
    std::lock_guard lock(SharedSourceLock);
    if (!SharedSource)
        SharedSource = rtc::make_ref_counted<ImageBufferVideoSourceAdapter>();
    // If making the track fails, the source stays, and the next call tries again for the track
    // alone.
    if (!SharedTrack)
    {
        if (const rtc::scoped_refptr<webrtc::PeerConnectionFactoryInterface> factory = GetPeerConnectionFactory())
            SharedTrack = factory->CreateVideoTrack(TrackLabel, SharedSource.get());
        if (!SharedTrack)
            Log(LogLevel::Error, "Could not create video track");
    }
    return SharedTrack;
}

void Capturer::ReleaseSharedSource()
{
    // Drops only the references held here; a sender that still holds the track keeps it alive.
    SharedTrack = nullptr;
    SharedSource = nullptr;
}

void Capturer::AddTrack(WebRTCPeerConnection& connection, const rtc::scoped_refptr<webrtc::VideoTrackInterface>& track)
{
    webrtc::RtpTransceiverInit settings;
    settings.direction = webrtc::RtpTransceiverDirection::kSendOnly;
    settings.stream_ids = {StreamId};
    webrtc::RtpEncodingParameters encoding;
    // The limits are copied now, so changing the fields later affects only connections added
    // afterwards.
    encoding.max_bitrate_bps = MaxBitrateBps;
    encoding.min_bitrate_bps = MinBitrateBps;
    encoding.max_framerate = MaxFramerate;
    encoding.network_priority = webrtc::Priority::kHigh;
    settings.send_encodings = {encoding};

    const std::string name = track->kind() + " track " + track->id();
    const auto transceiver = connection.GetPeerConnection()->AddTransceiver(track, settings);
    // A failure is only logged; the caller does not learn of it.
    if (!transceiver.ok())
        Log(LogLevel::Error, "Couldn't add transceiver for " + name + " : " + transceiver.error().message());
    else
        Log(LogLevel::Info, "Add transceiver for " + name);
}

}
