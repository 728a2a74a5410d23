#pragma once

#include <nlohmann/json.hpp>

// The document part of a take file: everything of the take but its keyframes.
namespace Tessaly
{

class GlobalSettings;
class Recording;

nlohmann::json RecordingToJSON(const Recording& take);

// False when the document cannot be a take: no object, a required time or id missing or not a
// number, or a value that must be an object holding something else. Every other member that
// cannot be read logs its line and keeps the take's value. The per-user output formats name a
// missing output-format id.
bool RecordingFromJSON(const nlohmann::json& document, Recording& take, const GlobalSettings& global);

}
