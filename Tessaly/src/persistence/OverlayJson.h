#pragma once

#include <nlohmann/json.hpp>

#include "Tessaly/Overlay.h"

// The composition overlays of a project, under the document's member "Overlays".
namespace Tessaly
{

// Every element is read and its problems logged, but only the first five are kept. An absent
// member gives no overlay and no line.
OverlayData GetOverlayDataFromJSON(const nlohmann::json& document);
// An array of the entries in use, null when there is none.
void OverlayDataToJSON(nlohmann::json& parent, const OverlayData& overlays);

}
