#pragma once

#include <nlohmann/json.hpp>

#include "Tessaly/ProjectRecords.h"

// The project records that the settings, snapshot and take files share. Each reader takes the
// enclosing object, looks its own section up and returns a new record: an absent section gives
// the record's defaults without a line, a present one logs every key it cannot read. Each writer
// replaces its section in the parent.
namespace Tessaly
{

// Lens 1, output format 1 and camera 1 without a section. Older files name the equipment by
// "LensPreset", "SensorPreset" and "CameraProfile".
CameraSettings GetCamSettingsfromJSN(const nlohmann::json& value);
MasterSequenceSettings GetMasterSeqSettingsfromJSN(const nlohmann::json& value);
FocusSettings GetFocusSettingsfromJSN(const nlohmann::json& value);
PlatformSettings GetPlatformSettingsfromJSN(const nlohmann::json& value);

void CamSettingsToJSON(nlohmann::json& parent, const CameraSettings& camera);
void MasterSeqSettingsToJSON(nlohmann::json& parent, const MasterSequenceSettings& sequence);
void FocusSettingsToJSON(nlohmann::json& parent, const FocusSettings& focus);
void PlatformSettingsToJSON(nlohmann::json& parent, const PlatformSettings& platform);

}
