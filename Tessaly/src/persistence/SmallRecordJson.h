#pragma once

#include <nlohmann/json.hpp>

#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/SceneRecords.h"

// The small records that several files share, each with the one reader and writer all of them use.
namespace Tessaly
{

// From the member "AxisLockSettings" of the value; all flags 0 when it is absent.
AxisLockSettings GetAxisLockSettingsFromJSON(const nlohmann::json& value);
void AxisLockSettingsToJSON(nlohmann::json& object, const AxisLockSettings& locks);

// From the member "Recording" of the value; the record's defaults when it is absent.
RecordingSettings GetRecordingSettingsFromJSON(const nlohmann::json& value);
void RecordingSettingsToJSON(nlohmann::json& object, const RecordingSettings& settings);

// Fills from the scene object's own JSON object; what cannot be read keeps the caller's value.
void LoadSceneObjFromJSN(SceneObject& object, const nlohmann::json& value);
nlohmann::json SceneObjToJSON(const SceneObject& object);

}
