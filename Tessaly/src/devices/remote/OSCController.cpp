#include "devices/remote/OSCController.h"

#include "core/CoreLock.h"
#include "core/Log.h"

namespace Tessaly
{

namespace
{

constexpr std::array<std::string_view, OSCController::CommandCount> CommandAddresses = {
    "/vantor_startrecording",
    "/vantor_stoprecording",
    "/vantor_setshotname",
    "/vantor_setshotversion",
    "/vantor_setframerate",
    "/vantor_setlenspresetindex",
    "/vantor_setfocallength",
    "/vantor_setfocusdistance",
    "/vantor_setfstop",
    "/vantor_resetcameratozero",
    "/vantor_resetcamerarotationtozero",
    "/vantor_setlocationtozero",
    "/vantor_setmovementscaling",
    "/vantor_setjoystickspeed",
    "/vantor_setuporientation",
    "/vantor_setlocation",
    "/vantor_setplatformtarget",
    "/vantor_setrecordingspeed",
    "/vantor_skiptoframenumber",
    "/vantor_lockcameralocation",
};

}

OSCController::OSCController() : Addresses(CommandAddresses) {}

OSCController::~OSCController()
{
    Shutdown();
}

bool OSCController::Startup(int32_t port, ListenOptions options)
{
    if (IsRunning())
    {
        TESSALY_LOG_AS("Startup", Level::Warning, "OSC Server already running.");
        return false;
    }
    const std::string bindAddress = options.BindAddress;
    const UdpReceiveSocket::OpenResult opened =
        Listener.Start(port, std::move(options), [this](std::span<const uint8_t> datagram,
                                                         const std::atomic<bool>& running) {
            HandleDatagram(datagram, running);
        });
    switch (opened.Failed)
    {
    case UdpReceiveSocket::Failure::None:
        TESSALY_LOG_AS("Startup", Level::Info, "OSC is now listening on port " + std::to_string(port));
        TESSALY_LOG_AS("Startup", Level::Info, "OSC Listener started successful.");
        return true;
    case UdpReceiveSocket::Failure::Port:
        TESSALY_LOG_AS("Startup", Level::Error, "OSC port " + std::to_string(port) + " is outside 0 to 65535.");
        break;
    case UdpReceiveSocket::Failure::Resolve:
        TESSALY_LOG_AS("Startup", Level::Error,
                       "getaddrinfo failed with error: " + std::to_string(opened.Error) + " for address \"" +
                           bindAddress + "\" and port " + std::to_string(port));
        break;
    case UdpReceiveSocket::Failure::Socket:
        TESSALY_LOG_AS("Startup", Level::Error, "socket failed with error: " + std::to_string(opened.Error));
        break;
    case UdpReceiveSocket::Failure::Bind:
        TESSALY_LOG_AS("Startup", Level::Error, "bind failed with error: " + std::to_string(opened.Error));
        break;
    }
    return false;
}

bool OSCController::Shutdown()
{
    if (!IsRunning())
        return false;
    int error = 0;
    if (Listener.Stop(error))
        return true;
    TESSALY_LOG_AS("Shutdown", Level::Error, "shutdown failed with error: " + std::to_string(error));
    return false;
}

void OSCController::HandleDatagram(std::span<const uint8_t> datagram, const std::atomic<bool>& running)
{
    if (IsOscBundle(datagram))
    {
        ForEachBundleMessage(datagram, [](OscMessage& message) {
            TESSALY_LOG_AS("HandleDatagram", Level::Info, EscapeControlCharacters(message.PrintedForm()));
        });
        return;
    }
    std::optional<OscMessage> message = OscMessage::Parse(datagram);
    if (!message)
        return;
    const std::string_view address = message->Address();
    bool known = false;
    for (const std::string_view command : Addresses)
        known = known || command == address;
    if (!known)
        return;
    std::function<void()> hook;
    {
        std::unique_lock<std::recursive_mutex> lock = LockCoreWhile(running);
        if (!lock.owns_lock())
            return;
        hook = ExecuteCommandForMessage(address, *message);
    }
    if (hook)
        hook();
}

}
