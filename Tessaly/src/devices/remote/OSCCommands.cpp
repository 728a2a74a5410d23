#include <cmath>
#include <cstdio>

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/Log.h"
#include "core/Main.h"
#include "devices/remote/OSCController.h"
#include "devices/remote/OscCommandArguments.h"

namespace Tessaly
{

namespace
{

using namespace Tessaly::API;

enum Command : size_t
{
    StartRecording,
    StopRecording,
    SetShotName,
    SetShotVersion,
    SetFrameRate,
    SetLensPresetIndex,
    SetFocalLength,
    SetFocusDistance,
    SetFStop,
    ResetCameraToZero,
    ResetCameraRotationToZero,
    SetLocationToZero,
    SetMovementScaling,
    SetJoystickSpeed,
    SetUpOrientation,
    SetLocation,
    SetPlatformTarget,
    SetRecordingSpeed,
    SkipToFrameNumber,
    LockCameraLocation,
};

void Log(LogLevel level, const std::string& line)
{
    TESSALY_LOG_AS("ExecuteCommandForMessage", level, line);
}

// A set bit keeps that axis: it is set where the message says 0.
std::optional<int32_t> AxisMask(OscMessage& message)
{
    const std::optional<std::array<int32_t, 3>> axes = ReadArguments<3>(message, ReadInt32Argument);
    if (!axes)
        return std::nullopt;
    int32_t mask = 0;
    for (int32_t bit = 0; bit < 3; ++bit)
        if ((*axes)[bit] == 0)
            mask |= 1 << bit;
    return mask;
}

void ChangeZeroPosition(const Vector& position)
{
    Vector current;
    Quaternion rotation;
    TRACK_GetZeroTransform(&current, &rotation);
    TRACK_SetZeroTransform(&position, &rotation);
}

void ChangeRecordingSettings(const std::function<void(RecordingSettings&)>& change, bool renumberVersion)
{
    RecordingSettings settings;
    REC_GetRecordingSettings(&settings);
    change(settings);
    REC_SetRecordingSettings(&settings, renumberVersion ? 1 : 0);
}

void SetFrameRateByRate(float rate)
{
    const GlobalSettings& global = Main::Get().Global();
    for (int32_t index = 0; index < global.GetNumFrameRatePresets(); ++index)
    {
        const uint32_t id = global.GetFrameRateIDByIndex(index);
        const FrameRatePreset* preset = global.GetFrameRatePreset(id);
        if (preset == nullptr || preset->Denominator == 0)
            continue;
        const double presetRate = static_cast<double>(preset->Numerator) / static_cast<double>(preset->Denominator);
        if (std::abs(presetRate - static_cast<double>(rate)) < static_cast<double>(0.01f))
        {
            ChangeRecordingSettings([id](RecordingSettings& settings) { settings.FrameRatePreset = id; }, false);
            return;
        }
    }
    char printed[64];
    std::snprintf(printed, sizeof printed, "%f", static_cast<double>(rate));
    Log(Level::Error, std::string("Failed to find frame rate for rate: ") + printed);
}

void SetLensByIndex(int32_t index)
{
    const AssetIdentifier lens = Main::Get().Global().GetLensIDByIndex(index);
    if (lens.ID == 0)
    {
        Log(Level::Error, "Failed to find lens at index: " + std::to_string(index));
        return;
    }
    CameraSettings camera;
    CAM_GetCameraSettings(&camera);
    camera.LensProfile = lens;
    CAM_SetCameraSettings(&camera);
}

}

std::function<void()> OSCController::ExecuteCommandForMessage(std::string_view address, OscMessage& message)
{
    size_t command = 0;
    while (command < Addresses.size() && Addresses[command] != address)
        ++command;

    switch (command)
    {
    case StartRecording:
        Main::Get().StartRecording();
        break;
    case StopRecording:
        Main::Get().StopRecording();
        break;
    case SetShotName:
        if (const std::optional<std::string_view> text = ReadTextArgument(message))
        {
            const String name(std::string(*text).c_str());
            ChangeRecordingSettings([&](RecordingSettings& settings) { settings.RecordingName = name; }, true);
        }
        break;
    case SetShotVersion:
    {
        const std::optional<int32_t> version = ReadInt32Argument(message);
        if (!version)
            break;
        if (*version < 0 || *version > UINT16_MAX)
        {
            Log(Level::Warning, "Ignored " + std::string(address) + ": version " + std::to_string(*version) +
                                    " is outside 0 to 65535.");
            break;
        }
        ChangeRecordingSettings(
            [&](RecordingSettings& settings) { settings.Version = static_cast<uint16_t>(*version); }, false);
        break;
    }
    case SetFrameRate:
        if (const std::optional<float> rate = ReadFloatArgument(message))
            SetFrameRateByRate(*rate);
        break;
    case SetLensPresetIndex:
        if (const std::optional<int32_t> index = ReadInt32Argument(message))
            SetLensByIndex(*index);
        break;
    case SetFocalLength:
        if (const std::optional<float> millimetres = ReadFloatArgument(message))
            CAM_SetFocalLength(*millimetres);
        break;
    case SetFocusDistance:
        if (const std::optional<float> distance = ReadFloatArgument(message))
        {
            FocusSettings focus;
            CAM_GetFocusSettings(&focus);
            focus.FocusMethod = FocusSettings::FixedDistance;
            focus.FixedFocusDistance = *distance;
            CAM_SetFocusSettings(&focus);
        }
        break;
    case SetFStop:
        if (const std::optional<float> fStop = ReadFloatArgument(message))
            CAM_SetFStop(*fStop);
        break;
    case ResetCameraToZero:
    {
        const std::optional<int32_t> mask = AxisMask(message);
        if (!mask)
            break;
        if (OnSetZeroToZero)
            return [hook = OnSetZeroToZero, mask = *mask] { hook(mask); };
        TRACK_ClearAxisInputOffset();
        TRACK_ClearTrackingOffset(*mask);
        break;
    }
    case ResetCameraRotationToZero:
        if (const std::optional<int32_t> mask = AxisMask(message))
            TRACK_ResetRotation(*mask);
        break;
    case SetLocationToZero:
        ChangeZeroPosition(Vector{0.0f, 0.0f, 0.0f});
        break;
    case SetMovementScaling:
        if (const auto scale = ReadArguments<3>(message, ReadFloatArgument))
        {
            ScalingSettings scaling;
            TRACK_GetScalingSettings(&scaling);
            scaling.X = (*scale)[0];
            scaling.Y = (*scale)[1];
            scaling.Z = (*scale)[2];
            TRACK_SetScalingSettings(&scaling);
        }
        break;
    case SetJoystickSpeed:
        if (const std::optional<float> speed = ReadFloatArgument(message))
        {
            AxisInputSettings axis;
            TRACK_GetAxisInputSettings(&axis);
            axis.JoystickSpeed = *speed;
            TRACK_SetAxisInputSettings(&axis);
        }
        break;
    case SetUpOrientation:
        if (const std::optional<float> angle = ReadFloatArgument(message))
            TRACK_SetUpOrientation(&*angle);
        break;
    case SetLocation:
        if (const auto location = ReadArguments<3>(message, ReadFloatArgument))
            ChangeZeroPosition(Vector{(*location)[0], (*location)[1], (*location)[2]});
        break;
    case SetPlatformTarget:
    {
        const std::optional<std::string_view> name = ReadTextArgument(message);
        if (!name)
            break;
        PlatformSettings platform;
        TRACK_GetPlatformTarget(&platform);
        platform.PlatformTarget = SceneObject{};
        platform.PlatformTarget.Name = String(std::string(*name).c_str());
        TRACK_SetPlatformTarget(&platform);
        break;
    }
    case SetRecordingSpeed:
        if (const std::optional<float> speed = ReadFloatArgument(message))
            ChangeRecordingSettings([&](RecordingSettings& settings) { settings.RecordingSpeed = *speed; }, false);
        break;
    case SkipToFrameNumber:
    {
        const std::optional<int32_t> frame = ReadInt32Argument(message);
        if (frame && OnSkipToFrameNumber)
            return [hook = OnSkipToFrameNumber, frame = *frame] { hook(frame); };
        break;
    }
    case LockCameraLocation:
    {
        const std::optional<bool> locked = ReadLockArgument(message);
        if (!locked)
            break;
        const bool lock = *locked;
        AxisInputSettings axis;
        TRACK_GetAxisInputSettings(&axis);
        axis.LocationX = axis.LocationY = axis.LocationZ = lock ? 1 : 0;
        TRACK_SetAxisInputSettings(&axis);
        if (OnLockCameraLocation)
            return [hook = OnLockCameraLocation, lock] { hook(lock); };
        break;
    }
    default:
        break;
    }
    return {};
}

}
