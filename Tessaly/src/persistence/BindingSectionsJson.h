#pragma once

#include <nlohmann/json.hpp>

#include "persistence/JsonRead.h"

// The joystick sections of the per-user settings document: the camera and action bindings of
// a binding manager, as arrays in list order, and its joystick identity-to-id pairs.
// Each is null without an element. A successful load replaces every binding, whether the
// document holds any or not; the camera bindings' section is read first and does the clearing.
namespace Tessaly
{

class BindingManager;

void WriteCameraBindingPackage(nlohmann::json& document, const char* key, const BindingManager& bindings);
void ReadCameraBindingPackage(const nlohmann::json& document, const char* key, BindingManager& bindings,
                              const ReadSite& site);

void WriteActionBindingPackage(nlohmann::json& document, const char* key, const BindingManager& bindings);
void ReadActionBindingPackage(const nlohmann::json& document, const char* key, BindingManager& bindings,
                              const ReadSite& site);

// An element without a readable identity and id names no pair and is skipped.
void WriteJoystickPackage(nlohmann::json& document, const char* key, const BindingManager& bindings);
void ReadJoystickPackage(const nlohmann::json& document, const char* key, BindingManager& bindings,
                         const ReadSite& site);

}
