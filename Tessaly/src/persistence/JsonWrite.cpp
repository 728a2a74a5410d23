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
    return document.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

}
