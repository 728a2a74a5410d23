#pragma once

#include <cstddef>
#include <cstdint>

#include "Tessaly/String.h"

// One user property of a take, written into its exported FBX files. Field order and widths
// are part of the C API.
namespace Tessaly
{

struct CustomFbxProperty
{
    // The values of Type.
    static constexpr uint8_t IntType = 0;
    static constexpr uint8_t FloatType = 1;
    static constexpr uint8_t StringType = 2;

    String Name = "New Property";
    uint8_t Type = IntType;
    int32_t IntValue = 0;
    float FloatValue = 0.0f;
    String StringValue;
    int32_t IsVisibleInGUI = 1;

    bool operator==(const CustomFbxProperty& other) const = default;
};

static_assert(sizeof(CustomFbxProperty) == 56);
static_assert(offsetof(CustomFbxProperty, Name) == 0 && offsetof(CustomFbxProperty, Type) == 16 &&
              offsetof(CustomFbxProperty, IntValue) == 20 && offsetof(CustomFbxProperty, FloatValue) == 24 &&
              offsetof(CustomFbxProperty, StringValue) == 32 && offsetof(CustomFbxProperty, IsVisibleInGUI) == 48);

}
