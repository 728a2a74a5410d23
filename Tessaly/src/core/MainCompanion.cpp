/*
 * Runs the companion link from start to shutdown, together with the video output that goes with
 * it: WebRTC or NDI, picked by the stored stream mode. The controller's existence is the state the
 * rest depends on; without one, packages are neither handled nor sent. Outgoing packages and
 * viewport images also need link state 2. A connecting client can start the ARKit tracker, and
 * losing the clients stops a running take.
 */
#include "core/Log.h"
#include "core/Main.h"
#include "devices/NdiOutputSlot.h"
#include "devices/companion/CompanionAppController.h"
#include "devices/webrtc/WebRTCOutputSlot.h"
#include "devices/companion/CompanionViewportImage.h"

namespace Tessaly
{

namespace
{

constexpr int32_t WebRtcStreamMode = 1;

}

bool Main::StartCompanionAppController()
{
    if (CompanionApp)
        return true;
    bool started = false;
    // Cleared before the new controller exists, so a greeting from an earlier link cannot let UI
    // packages out on this one.
    CompanionClientGreeted = false;
    CompanionApp = std::make_unique<CompanionAppController>(GlobalSettingsStore->GetCompanionAppSettings(),
                                                            GlobalSettingsStore->GetCompanionLinkAccess(), *this,
                                                            started);
    if (!started)
    {
        // The constructor reports failure through started, so the half-started object is dropped
        // here; otherwise the next call would return true at the first check.
        CompanionApp.reset();
        TESSALY_LOG(Level::Error, "Failed to start Companion App Controller.");
        return false;
    }
    const CompanionAppSettings& settings = GlobalSettingsStore->GetCompanionAppSettings();
    if (settings.StreamMode == WebRtcStreamMode)
        WebRTC::GetWebRTCOutput().Start({BinaryDirectory.c_str(), settings.Port});
    else
        GetNdiOutput().Start();
    return true;
}

void Main::ShutdownCompanionAppController()
{
    if (!CompanionApp)
    {
        TESSALY_LOG(Level::Warning, "Attempting to shut down companion app controller when one isn't present.");
        return;
    }
    // The ARKit tracker lives on the link's data.
    if (ActiveTracker && ActiveTracker->GetTrackerType() == TrackerType::ARKit)
        ShutdownTracker();
    CompanionApp.reset();
    TESSALY_LOG(Level::Info, "Shutting down companion app controller.");
    // NDI is asked to stop only when WebRTC's Stop returns false, so one call stops at most one of
    // the two outputs.
    if (WebRTC::GetWebRTCOutput().Stop())
        TESSALY_LOG(Level::Info, "Shutting down WebRTC controller.");
    else if (GetNdiOutput().Stop())
        TESSALY_LOG(Level::Info, "Shutting down NDI controller.");
}

CompanionAppController* Main::GetCompanionAppController()
{
    if (!CompanionApp)
        TESSALY_LOG(Level::Verbose, "Getting companion app controller without one active.");
    return CompanionApp.get();
}

uint8_t Main::GetCompanionAppConnectionState() const
{
    // Without a controller the state reads 0, the same as a link that reports 0.
    return CompanionApp ? CompanionApp->Network().GetLinkState() : 0;
}

void Main::SetCompanionAppSettings(const CompanionAppSettings& settings)
{
    GlobalSettingsStore->SetCompanionAppSettings(settings);
    if (CompanionAppController* controller = GetCompanionAppController())
        controller->Mode = GlobalSettingsStore->GetCompanionAppSettings().Mode;
}

int32_t Main::GetConfiguredStreamMode() const
{
    return GlobalSettingsStore->GetCompanionAppSettings().StreamMode;
}

void Main::OnCompanionClientConnected()
{
    CompanionClientGreeted = true;
    // A tracker that already exists is left running, whatever its type.
    if (GlobalSettingsStore->GetTrackerSettings().TrackingMode == TrackerType::ARKit && GetTracker() == nullptr)
        StartTracker();
}

// The hook where losing the last tablet stops a take that is past its pre-roll; takes are not
// recorded by this build yet, so there is nothing to stop.
// A take past its pre-roll does not outlive the last tablet; a pre-roll goes on.
void Main::OnCompanionClientsLost()
{
    if (IsRecording())
        StopRecording();
}

void Main::HandleCompanionPackages()
{
    if (!CompanionApp)
        return;
    // Drains the queue in one call: HandlePackage is repeated until it returns false.
    while (CompanionApp->HandlePackage())
    {
    }
}

void Main::SendCompanionUiPackages()
{
    // The peer counts a connection before its greeting is sent; the state never goes first.
    if (!CompanionApp || !CompanionClientGreeted || CompanionApp->Network().GetLinkState() != 2)
        return;
    // The first send after the flag is unset passes true; later ones pass false until something
    // clears UiPackagesSent.
    CompanionApp->SendUIPackagesIfRequired(!CompanionApp->UiPackagesSent);
    CompanionApp->UiPackagesSent = true;
}

bool Main::SendViewportImageBuffer(const ImageBuffer& image)
{
    if (!CompanionApp || CompanionApp->Network().GetLinkState() != 2)
        return false;
    return SendViewportJpeg(CompanionApp->Network(), image);
}

bool Main::TakePlaybackStateChange(uint8_t& state)
{
    state = static_cast<uint8_t>(PlaybackState);
    // Reading the flag also clears it, so a change is reported once; state is filled in either
    // way.
    return std::exchange(PlaybackStateChangedForCompanion, false);
}

}
