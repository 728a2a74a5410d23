/*
 * Turns signalling text into messages and descriptions into JSON, without throwing on malformed
 * text.
 */
#include "SignallingMessage.h"

#include <nlohmann/json.hpp>

namespace Tessaly::WebRTC
{
namespace
{
const std::string* StringAt(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return nullptr;
    // Points into `object`, so it is valid only while the document lives; the caller copies the
    // text out.
    return found->get_ptr<const std::string*>();
}
}

std::optional<SignallingMessage> ParseSignallingMessage(const std::string& text)
{
    // With exceptions off, bad text gives a discarded value, which is not an object either.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object())
        return std::nullopt;
    const std::string* id = StringAt(document, "id");
    const std::string* type = StringAt(document, "type");
    if (!id || !type)
        return std::nullopt;
    SignallingMessage message{*id, *type, std::nullopt};
    if (const std::string* sdp = StringAt(document, "sdp"))
        message.Sdp = *sdp;
    return message;
}

// Invalid UTF-8 in a value becomes U+FFFD; dump would throw by default.
std::string BuildDescriptionMessage(const std::string& id, const std::string& sdp, const std::string& type)
{
    // nlohmann's object keeps its keys sorted, which gives "id", "sdp", "type".
    return nlohmann::json{{"id", id}, {"sdp", sdp}, {"type", type}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}
