#pragma once

#include <cstdint>
#include <mutex>

#include <api/media_stream_interface.h>

#include "ImageBufferVideoSourceAdapter.h"

namespace Tessaly::WebRTC
{

class WebRTCPeerConnection;

// Attaches the viewport track to each client's connection. All clients share one source and one
// track, so every client receives the frames; they are released only when the last client goes.
// Runs on the signalling thread; the shared references change under the lock given, which the
// frame hand-over holds while it reads them.
class Capturer
{
public:
    explicit Capturer(std::mutex& sharedSourceLock);

    // Adds the shared track to the connection (made first when there is none) as a send-only
    // transceiver in stream "VantorStream" with this capturer's encoding limits.
    void CaptureAndAddTracks(WebRTCPeerConnection& connection);
    // The shared track, with the source behind it made first when there is none; null when the
    // library gives no track.
    rtc::scoped_refptr<webrtc::VideoTrackInterface> StartCaptureImpl();
    // With the lock held: drops the shared source and track; the next capture makes them anew.
    void ReleaseSharedSource();

    // With the lock held: the source frames go to, or null.
    ImageBufferVideoSourceAdapter* GetSharedSource() const { return SharedSource.get(); }

    bool CaptureStarted = false;
    bool CaptureVideo = true;
    int32_t MaxBitrateBps = 4'000'000;
    int32_t MinBitrateBps = 1'000'000;
    int32_t StartBitrateBps = 2'000'000;

private:
    void AddTrack(WebRTCPeerConnection& connection, const rtc::scoped_refptr<webrtc::VideoTrackInterface>& track);

    std::mutex& SharedSourceLock;
    rtc::scoped_refptr<ImageBufferVideoSourceAdapter> SharedSource;
    rtc::scoped_refptr<webrtc::VideoTrackInterface> SharedTrack;
};

}
