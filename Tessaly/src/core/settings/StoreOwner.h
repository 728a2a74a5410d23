#pragma once

#include <cstdint>
#include <optional>

class String;

namespace Tessaly
{

struct AxisInputSettings;
struct CameraSettings;

// The channels of an additive take, in the order the settings list their modes.
enum class AdditiveChannel : uint8_t
{
    Location,
    Rotation,
    FocusDistance,
    FocalLength,
    FStop,
};

// What the two settings stores need to know of, or ask of, the object that owns
// them. Kept this narrow so the stores stay testable on their own.
class StoreOwner
{
public:
    virtual ~StoreOwner() = default;

    // A multi-user client records, or the core's take is past its pre-roll.
    virtual bool IsRecording() const = 0;

    // The project's camera selection, which decides what equipment is in use.
    virtual const CameraSettings& EquippedCamera() const = 0;

    // Camera state tracking re-bases every axis whose lock flag changes.
    virtual void RebaseAxisLocks(const AxisInputSettings& previous, const AxisInputSettings& next) = 0;

    virtual bool IsAdditiveInPreview() const = 0;
    virtual bool IsAdditiveActive() const = 0;
    // A channel mode changed while previewing: the additive state toggles it.
    virtual void ApplyAdditiveChannelChange(AdditiveChannel channel) = 0;
    // The companion link sends the additive settings to the tablet again.
    virtual void MarkAdditiveSettingsForCompanion() = 0;

    // While an additive take records, it follows the new focus method.
    virtual void SetRecordingTakeFocusMethod(uint8_t focusMethod) = 0;

    // The highest version among the project's takes made with this recording
    // name; nothing when no take has it.
    virtual std::optional<uint16_t> HighestTakeVersion(const String& recordingName) const = 0;
};

}
