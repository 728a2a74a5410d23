#pragma once

#include <api/peer_connection_interface.h>
#include <rtc_base/thread.h>

namespace Tessaly::WebRTC
{

// The process-wide signalling thread ("WebRTCSignalingThread") and peer-connection factory:
// made by the first connection or video track, kept until DestroyPeerConnectionFactory.

// The factory, made first when there is none; null when the library gives none (every later
// call tries again).
rtc::scoped_refptr<webrtc::PeerConnectionFactoryInterface> GetPeerConnectionFactory();

// The thread every connection callback runs on; null before the factory exists.
rtc::Thread* GetSignalingThread();

// Drops the factory, then stops its signalling thread after the tasks already posted to it.
// Everything made by the factory must be gone first.
void DestroyPeerConnectionFactory();

}
