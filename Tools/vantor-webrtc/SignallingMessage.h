#pragma once

#include <optional>
#include <string>

namespace Tessaly::WebRTC
{

// A message from the signalling server: "id" and "type" always, "sdp" when present as a string.
struct SignallingMessage
{
    std::string Id;
    std::string Type;
    std::optional<std::string> Sdp;
};

// nullopt for text that is not JSON, or whose "id" or "type" is missing or not a string.
std::optional<SignallingMessage> ParseSignallingMessage(const std::string& text);

// The streamer's description for one client: compact, keys "id", "sdp", "type" in that order.
std::string BuildDescriptionMessage(const std::string& id, const std::string& sdp, const std::string& type);

}
