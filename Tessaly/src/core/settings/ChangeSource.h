#pragma once

#include <cstdint>

namespace Tessaly
{

// Who made a change to a setting, which decides who is told of it and whether it is saved.
// The numbers are those the C API takes.
enum class ChangeSource : int32_t
{
    SettingsFile = 0, // a settings file being loaded
    Host = 1,         // the engine, through the C API
    CompanionApp = 2,
};

}
