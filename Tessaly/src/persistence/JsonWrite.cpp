#include "persistence/JsonWrite.h"

#include <utility>

namespace Tessaly
{

nlohmann::json FloatToJSON(float value)
{
    return static_cast<double>(value);
}

nlohmann::json StringToJSON(const String& text)
{
    return text.c_str();
}

void SetMember(nlohmann::json& object, const char* key, nlohmann::json value)
{
    if (!object.is_object())
        object = nlohmann::json::object();
    object[key] = std::move(value);
}

std::string DumpDocument(const nlohmann::json& document)
{
    // Names and paths are the user's bytes: the replace handler keeps the dump from throwing on them.
    // Serialised into a string that starts large: grown from nothing, a settings document of
    // several hundred kilobytes spends most of its time being copied into ever larger buffers.
    std::string text;
    text.reserve(64 << 10);
    nlohmann::detail::serializer<nlohmann::json> serializer(nlohmann::detail::output_adapter<char>(text), ' ',
                                                            nlohmann::json::error_handler_t::replace);
    serializer.dump(document, true, false, 4);
    return text;
}

}
