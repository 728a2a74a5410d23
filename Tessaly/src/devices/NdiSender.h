#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "NdiRuntime.h"
#include "Tessaly/ImageBuffer.h"
#include "Tessaly/String.h"
#include "Tessaly/ViewportSize.h"
#include "devices/StreamedViewportSize.h"

namespace Tessaly
{

// The NDI source through which the viewport goes out to the companion app's receivers.
// It is created and closed on the game thread and fed on the render thread; its own lock
// keeps a send from overlapping the destruction of its send instance.
class NdiSender
{
public:
    // Initialises the runtime and creates the source; without a runtime the sender has no
    // send instance and sends nothing.
    NdiSender();
    ~NdiSender();

    NdiSender(const NdiSender&) = delete;
    NdiSender& operator=(const NdiSender&) = delete;

    // False without pixels or without a send instance. The runtime reads the caller's pixels
    // until the next send, a flush or the destruction of the send instance: the caller keeps
    // them unchanged until then.
    bool SendVideo(const ImageBuffer& image);
    // Hands the runtime a null frame, which returns once it has let go of the last frame.
    // Nothing without a send instance.
    void FlushVideo();
    void SetTimecode(int64_t timecode);
    int32_t GetNumberOfConnections() const; // -1 without a send instance

    // Stores the size, and marks it changed when either value differs.
    void SetViewportSize(ViewportSize size) { StreamedSize.Set(size); }
    ViewportSize GetViewportSize() const { return StreamedSize.Get(); }
    // Whether the size changed since the last call.
    bool TakeSizeChanged() { return StreamedSize.TakeChanged(); }

    // The name the runtime gave the source; empty without a send instance.
    const String& GetSourceName() const { return SourceName; }

    // Destroys the send instance only; the sender stays, without one.
    void DestroySendInstance();
    // Destroys the send instance and lets go of the runtime. Waits for a send in progress.
    void Close();

private:
    // Caller holds Lock.
    void DestroySendInstanceLocked();

    mutable std::mutex Lock;
    StreamedViewportSize StreamedSize;
    NdiVideoFrame VideoFrame;
    NdiSendHandle SendInstance = nullptr;
    const char* SourceNameRequested = "Vantor NDI Source";
    String SourceName; // written only by the constructor
    bool RuntimeHeld = true; // NDIlib_destroy is owed even when initialising failed
};

}
