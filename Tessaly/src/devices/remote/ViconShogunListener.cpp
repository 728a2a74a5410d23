/*
 * Turns capture datagrams into recording commands. Startup gives the UDP listener a handler that
 * runs on its receive thread; HandleDatagram parses the text there, takes the core lock and passes
 * the result to Follow, which renames the recording and starts or stops it. Follow itself takes no
 * lock.
 */
#include "devices/remote/ViconShogunListener.h"

#include <algorithm>

#include "core/CoreLock.h"
#include "core/Log.h"
#include "core/Main.h"

namespace Tessaly
{

bool ViconShogunListener::Startup(int32_t port, ListenOptions options)
{
    if (IsRunning())
    {
        TESSALY_LOG_AS("Startup", Level::Warning, "Vicon Shogun istener already running.");
        return false;
    }
    // Kept even when the start fails below, since Shutdown names this port in its log line.
    Port = port;
    // Copied before options is moved into the listener, for the message about a failed resolve.
    const std::string bindAddress = options.BindAddress;
    const UdpReceiveSocket::OpenResult opened =
        Listener.Start(port, std::move(options), [this](std::span<const uint8_t> datagram,
                                                         const std::atomic<bool>& running) {
            HandleDatagram(datagram, running);
        });
    switch (opened.Failed)
    {
    case UdpReceiveSocket::Failure::None:
        TESSALY_LOG_AS("Startup", Level::Info,
                       "Vicon Shogun Listener is now listening on port " + std::to_string(port));
        return true;
    case UdpReceiveSocket::Failure::Port:
        TESSALY_LOG_AS("Startup", Level::Error,
                       "[ViconShogunListener] Port " + std::to_string(port) + " is outside 0 to 65535.");
        break;
    case UdpReceiveSocket::Failure::Resolve:
        TESSALY_LOG_AS("Startup", Level::Error,
                       "[ViconShogunListener] Error resolving bind address \"" + bindAddress + "\"");
        break;
    case UdpReceiveSocket::Failure::Socket:
        TESSALY_LOG_AS("Startup", Level::Error, "[ViconShogunListener] Error creating socket");
        break;
    case UdpReceiveSocket::Failure::Bind:
        TESSALY_LOG_AS("Startup", Level::Error, "[ViconShogunListener] Error binding socket");
        break;
    }
    return false;
}

bool ViconShogunListener::Shutdown()
{
    TESSALY_LOG_AS("Shutdown", Level::Info, "Vicon Shogun Listener has stopped listening on port " + std::to_string(Port));
    int error = 0;
    // The result and the error are not reported: the listener closes its socket even when the wake
    // fails.
    Listener.Stop(error);
    return true;
}

void ViconShogunListener::HandleDatagram(std::span<const uint8_t> datagram, const std::atomic<bool>& running)
{
    // Without a zero byte the search stops at the datagram's end, so the text never runs into the
    // rest of the receive buffer.
    const auto end = std::find(datagram.begin(), datagram.end(), uint8_t{0});
    const std::string_view text(reinterpret_cast<const char*>(datagram.data()),
                                static_cast<size_t>(end - datagram.begin()));
    // Parsed before the lock is taken, so a datagram that is no capture message never waits for
    // the core.
    const std::optional<ShogunCapture> capture = ParseShogunMessage(text);
    if (!capture)
        return;
    const std::unique_lock<std::recursive_mutex> lock = LockCoreWhile(running);
    // The lock can come back not owned; the message is then dropped, as the core must not be
    // touched without it.
    if (lock.owns_lock())
        Follow(*capture);
}

// The name first, so a start records under it; a refused rename (while recording) still lets
// a stop stop the take.
void ViconShogunListener::Follow(const ShogunCapture& capture)
{
    Main& main = Main::Get();
    if (!capture.Name.empty())
    {
        RecordingSettings settings = main.Global().GetRecordingSettings();
        const String name(capture.Name.c_str());
        // An unchanged name skips the settings call, so a stop that repeats its start's name goes
        // straight to StopRecording.
        if (settings.RecordingName != name)
        {
            settings.RecordingName = name;
            main.SetRecordingSettings(settings, true);
        }
    }
    if (capture.Kind == ShogunCapture::Event::Start)
        main.StartRecording();
    else
        main.StopRecording();
}

}
