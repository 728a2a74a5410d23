/*
 * Turns one framed package from the tablet into calls on the core and its C API. Handle decodes
 * the type, drops some types while HUD interaction is disabled, checks the payload against
 * LayoutOf and then switches to the code that reads the fields in wire order through a single
 * CompanionPackageReader. Several handlers fetch the current settings struct, replace only the
 * fields the package carries and write the whole struct back, so the other fields keep their
 * values. Between packages the handler holds only references to the core, the pose and the two
 * joystick controllers.
 */
#include "devices/companion/CompanionPackageHandler.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/TrackApi.h"
#include "core/Log.h"
#include "core/Main.h"
#include "core/VectorMaths.h"
#include "devices/companion/CompanionPackageReader.h"
#include "devices/joysticks/ARKitJoystickController.h"

namespace Tessaly
{

namespace
{

using namespace Tessaly::API;

// Package types as the tablet numbers them.
enum PackageType : uint8_t
{
    Pose = 1,
    JoystickInput = 2,
    RecordToggle = 9,
    FocalLength = 11,
    PlaybackTime = 12,
    OutputFormatIndex = 13,
    MovementScaling = 14,
    ShotName = 15,
    JoystickInputSecondary = 18,
    LensPresetIndex = 19,
    PlaybackToggle = 21,
    ReviewedRecording = 25,
    OverlayEntryPackage = 26,
    OverlayRequest = 28,
    CameraParameter = 29,
    Rating = 32,
    AdditiveRecording = 34,
};

// Payload bytes each fixed layout needs after the frame byte.
constexpr size_t PoseLayout = 37;
constexpr size_t ValueLayout = 4;
constexpr size_t ScalingLayout = 12;
// Two Int32 and six floats: 8 + 24 = 32, in the order HandleOverlayEntry reads them.
constexpr size_t OverlayLayout = 32;
constexpr size_t CameraParameterLayout = 8;
// One byte for the preview switch and five for the channels, as HandleAdditiveRecording reads
// them.
constexpr size_t AdditiveLayout = 6;
// A primary joystick record with this many axes ends its package.
constexpr uint8_t PrimaryAxisLimit = 32;
// Zero-based, so this is the second custom property of a take.
constexpr uint32_t RatingPropertyIndex = 1;

void Log(LogLevel level, const std::string& line)
{
    TESSALY_LOG_AS("HandlePackage", level, line);
}

// Poses, joysticks, the record and playback toggles and the other types not listed here still pass
// while HUD interaction is disabled.
bool RefusedWhileHudDisabled(uint8_t type)
{
    switch (type)
    {
    case FocalLength:
    case PlaybackTime:
    case OutputFormatIndex:
    case MovementScaling:
    case ShotName:
    case LensPresetIndex:
    case ReviewedRecording:
        return true;
    default:
        return false;
    }
}

// The layout a type needs whole; 0 for a type whose payload may be empty or varies.
size_t LayoutOf(uint8_t type)
{
    switch (type)
    {
    case Pose:
        return PoseLayout;
    case FocalLength:
    case PlaybackTime:
    case OutputFormatIndex:
    case LensPresetIndex:
    case ReviewedRecording:
    case Rating:
        return ValueLayout;
    case MovementScaling:
        return ScalingLayout;
    case OverlayEntryPackage:
        return OverlayLayout;
    case CameraParameter:
        return CameraParameterLayout;
    case AdditiveRecording:
        return AdditiveLayout;
    // Joystick packages check their own length record by record, a shot name may have any length,
    // and the toggles and the overlay request read no payload. Unknown types also pass, so that
    // the switch in Handle can report them as unhandled.
    default:
        return 0;
    }
}

// Numbers from the network reach no setter unless they are finite.
bool AllFinite(uint8_t type, std::initializer_list<double> values)
{
    // Floats widen to double exactly, so NaN and infinity survive the conversion and are caught
    // here. The first bad value ends the check, which gives one warning per call.
    for (const double value : values)
        if (!std::isfinite(value))
        {
            Log(Level::Warning,
                "Ignored package of type " + std::to_string(type) + ": it holds a number that is not finite.");
            return false;
        }
    return true;
}

// Truncated toward zero and kept to its low byte, as a cast through a 32-bit integer would for
// the values such a cast can hold; any other value keeps its low byte too instead of overflowing.
uint8_t LowByteOfTruncated(float value)
{
    // The remainder is taken before the cast because a float can exceed the range of int64_t,
    // where the cast would be undefined. 258.7 truncates to 258 and gives 2; -1.5 truncates to -1
    // and gives 255. The value must be finite, which Handle has checked before
    // HandleCameraParameter gets it.
    return static_cast<uint8_t>(static_cast<int64_t>(std::fmod(std::trunc(static_cast<double>(value)), 256.0)) & 0xff);
}

}

CompanionPackageHandler::CompanionPackageHandler(Main& core, CompanionPose& pose, ARKitJoystickController& primary,
                                                 ARKitJoystickController& secondary)
    : Core(core), TabletPose(pose), JoysticksPrimary(primary), JoysticksSecondary(secondary)
{
}

void CompanionPackageHandler::Handle(std::span<const uint8_t> package)
{
    if (package.empty())
        return;
    // The subtraction is done as int and then cut to a byte: frame byte 135 gives 1, a pose, while
    // 133 wraps to 255 and ends in the default case.
    const auto type = static_cast<uint8_t>(package[0] - 134);
    // Tested before the length, so a refused package is dropped without a log line even when it is
    // also short.
    if (RefusedWhileHudDisabled(type) && Core.IsHudInteractionDisabled())
        return;
    CompanionPackageReader reader(package);
    // Only a minimum: a layout of 0 passes with an empty payload, and bytes beyond the layout are
    // left unread. After this check the fixed-layout handlers can read without testing Has again.
    if (const size_t layout = LayoutOf(type); !reader.Has(layout))
    {
        Log(Level::Warning, "Ignored package of type " + std::to_string(type) + ": " +
                                std::to_string(reader.Remaining()) + " bytes where its layout needs " +
                                std::to_string(layout) + ".");
        return;
    }

    switch (type)
    {
    case Pose:
        HandlePose(reader);
        break;
    case JoystickInput:
        HandleJoysticks(reader, JoysticksPrimary, false);
        break;
    case JoystickInputSecondary:
        HandleJoysticks(reader, JoysticksSecondary, true);
        break;
    case RecordToggle:
        HandleRecordToggle();
        break;
    case FocalLength:
        if (const float millimetres = reader.Float(); AllFinite(type, {millimetres}))
            CAM_SetFocalLength(millimetres);
        break;
    case PlaybackTime:
        if (const float seconds = reader.Float(); AllFinite(type, {seconds}))
            Core.SetCompanionAppTime(seconds);
        break;
    case OutputFormatIndex:
        HandleOutputFormatIndex(reader.Int32());
        break;
    case MovementScaling:
        HandleMovementScaling(reader);
        break;
    case ShotName:
        HandleShotName(reader);
        break;
    case LensPresetIndex:
        HandleLensPresetIndex(reader.Int32());
        break;
    case PlaybackToggle:
        HandlePlaybackToggle();
        break;
    case ReviewedRecording:
        Core.SetRecordingFromCompanion(reader.Int32());
        break;
    case OverlayEntryPackage:
        HandleOverlayEntry(reader);
        break;
    case OverlayRequest:
        Core.Project().RequestOverlaysForCompanion();
        break;
    case CameraParameter:
    {
        // The parameter number comes first on the wire, so it has to be read before the value.
        const int32_t parameter = reader.Int32();
        if (const float value = reader.Float(); AllFinite(type, {value}))
            HandleCameraParameter(parameter, value);
        break;
    }
    case Rating:
        HandleRating(reader.Int32());
        break;
    case AdditiveRecording:
        HandleAdditiveRecording(reader);
        break;
    default:
        Log(Level::Warning, "Unhandled package of type: " + std::to_string(type));
        break;
    }
}

void CompanionPackageHandler::HandlePose(CompanionPackageReader& reader)
{
    // The first payload byte is not used. With it the layout adds up to 1 + 12 + 16 + 8 = 37
    // bytes: position, rotation, timestamp.
    reader.Skip(1);
    Vector position;
    for (float* axis : {&position.x, &position.y, &position.z})
        *axis = reader.FloatBigEndian();
    Quaternion rotation;
    // The scalar part w comes first on the wire; this list sets the read order, whatever the
    // member order of Quaternion is.
    for (float* component : {&rotation.w, &rotation.x, &rotation.y, &rotation.z})
        *component = reader.FloatBigEndian();
    const double timestamp = reader.DoubleBigEndian();
    // Checked while the numbers are still in locals, so a bad package leaves the previous pose
    // untouched.
    if (!AllFinite(Pose, {position.x, position.y, position.z, rotation.w, rotation.x, rotation.y, rotation.z,
                          timestamp}))
        return;
    TabletPose = {timestamp, position, QuaternionToRotator(rotation)};

    // The pose reaches the camera in this call, not only with the next frame.
    if (Core.Global().GetTrackerSettings().TrackingMode != TrackerType::ARKit)
        return;
    // Without a connected ARKit tracker the pose is only stored in TabletPose, and no update is
    // forced.
    const Tracker* tracker = Core.GetTracker();
    if (tracker && tracker->GetTrackerType() == TrackerType::ARKit &&
        tracker->GetConnectionState() == ConnectionState::Connected)
        Core.UpdateActiveTracker();
}

void CompanionPackageHandler::HandleJoysticks(CompanionPackageReader& reader, ARKitJoystickController& target,
                                              bool single)
{
    // A record is a joystick number, a button count, one byte per button, an axis count and four
    // bytes per axis. Two buttons and three axes take 1 + 1 + 2 + 1 + 12 = 17 bytes. The body runs
    // before the end is tested, so an empty payload is reported as a record that ends early.
    do
    {
        if (!reader.Has(2))
        {
            Log(Level::Warning, "Ignored the rest of a joystick package: a record ends early.");
            return;
        }
        const uint8_t joystick = reader.U8();
        JoystickData data;
        data.Buttons.resize(reader.U8());
        // The extra byte is the axis count that follows the buttons, so both can be read after
        // this one check.
        if (!reader.Has(data.Buttons.size() + 1))
        {
            Log(Level::Warning, "Ignored the rest of a joystick package: a record ends early.");
            return;
        }
        for (size_t button = 0; button < data.Buttons.size(); ++button)
            data.Buttons[button] = reader.U8() == 1;
        const uint8_t axes = reader.U8();
        // The limit applies to primary packages only; 31 axes are accepted, 32 are not. Returning
        // drops this record and whatever follows it, while records before it have already been
        // delivered.
        if (!single && axes >= PrimaryAxisLimit)
        {
            Log(Level::Error, "Too many joystick axes!");
            return;
        }
        if (!reader.Has(size_t{4} * axes))
        {
            Log(Level::Warning, "Ignored the rest of a joystick package: a record ends early.");
            return;
        }
        data.Axes.resize(axes);
        for (float& axis : data.Axes)
            axis = reader.FloatBigEndian();
        // Runs before the delivery below, so the controller gets a record whole or not at all.
        for (const float axis : data.Axes)
            if (!AllFinite(single ? JoystickInputSecondary : JoystickInput, {axis}))
                return;
        target.ReceiveJoystickData(joystick, data);
    } while (!single && !reader.AtEnd());
}

void CompanionPackageHandler::HandleRecordToggle()
{
    // The package carries no wanted state: what it does depends on whether a recording runs when
    // it arrives.
    GlobalSettings& global = Core.Global();
    if (global.GetHUDSettings().SyncWithTakeRecorder != 0)
    {
        // The host starts or stops the take through Take Recorder.
        Fire(global.OnTakeRecorderTriggered);
        return;
    }
    if (Core.IsRecording())
        Core.StopRecording();
    else
        Core.StartRecording();
}

void CompanionPackageHandler::HandleOutputFormatIndex(int32_t index)
{
    CameraSettings selection;
    CAM_GetCameraSettings(&selection);
    // The index counts within the formats of the currently selected camera profile, so the profile
    // must be looked up first. An unknown profile or an index outside 0 to Count - 1 changes
    // nothing.
    const CameraProfile* camera = Core.Global().GetCameraProfile(selection.CameraProfile);
    if (!camera || index < 0 || index >= camera->OutputFormats.Count)
        return;
    selection.OutputFormat = camera->OutputFormats.Items[index];
    CAM_SetCameraSettings(&selection);
}

void CompanionPackageHandler::HandleMovementScaling(CompanionPackageReader& reader)
{
    const float x = reader.Float();
    const float y = reader.Float();
    const float z = reader.Float();
    if (!AllFinite(MovementScaling, {x, y, z}))
        return;
    ScalingSettings scaling;
    // Fetched first so that fields other than X, Y and Z go back unchanged.
    TRACK_GetScalingSettings(&scaling);
    scaling.X = x;
    scaling.Y = y;
    scaling.Z = z;
    TRACK_SetScalingSettings(&scaling);
}

void CompanionPackageHandler::HandleShotName(CompanionPackageReader& reader)
{
    // The name fills the rest of the package without a terminator. The std::string copy adds the
    // one c_str needs; a zero byte inside the name would end it there. An empty payload sets an
    // empty name.
    const std::span<const uint8_t> name = reader.Rest();
    RecordingSettings settings;
    REC_GetRecordingSettings(&settings);
    settings.RecordingName =
        String(std::string(reinterpret_cast<const char*>(name.data()), name.size()).c_str());
    REC_SetRecordingSettings(&settings, 1);
}

void CompanionPackageHandler::HandleLensPresetIndex(int32_t index)
{
    CameraSettings selection;
    CAM_GetCameraSettings(&selection);
    // Replaces only the lens in the fetched selection; the camera profile and output format are
    // written back as they were.
    PKG_GetLensIDByIndex(index, &selection.LensProfile);
    CAM_SetCameraSettings(&selection);
}

void CompanionPackageHandler::HandlePlaybackToggle()
{
    // Paused becomes Forward, and any other state becomes Paused, so playback in another direction
    // does not resume in that direction.
    Core.PlaybackState =
        Core.PlaybackState == PlaybackDirection::Paused ? PlaybackDirection::Forward : PlaybackDirection::Paused;
    Core.PlaybackStateChangedForEngine = true;
}

void CompanionPackageHandler::HandleOverlayEntry(CompanionPackageReader& reader)
{
    OverlayEntry entry;
    entry.Type = reader.Int32();
    // Any non-zero number is stored as 1.
    entry.Enabled = reader.Int32() != 0 ? 1 : 0;
    entry.Value1 = reader.Float();
    entry.Value2 = reader.Float();
    for (float* channel : {&entry.Tint.R, &entry.Tint.G, &entry.Tint.B, &entry.Tint.A})
        *channel = reader.Float();
    if (!AllFinite(OverlayEntryPackage,
                   {entry.Value1, entry.Value2, entry.Tint.R, entry.Tint.G, entry.Tint.B, entry.Tint.A}))
        return;
    // The type is the index into Entries below, so it must lie within the array before it is used.
    if (entry.Type < 0 || entry.Type >= OverlayData::MaxEntries)
    {
        Log(Level::Warning, "Ignored overlay entry of type " + std::to_string(entry.Type) + ": there is no such overlay.");
        return;
    }
    // Type 0 holds a whole number in Value1, and disabling it clears that number: 2.9 becomes 2
    // when enabled and 0 when disabled.
    if (entry.Type == 0)
        entry.Value1 = entry.Enabled ? std::trunc(entry.Value1) : 0.0f;
    // Works on a copy and hands it back through the setter with its source, replacing this one
    // entry and keeping the others.
    OverlayData overlays = Core.Project().GetOverlayData();
    overlays.Entries[entry.Type] = entry;
    Core.Project().SetOverlayData(overlays, ChangeSource::CompanionApp);
}

void CompanionPackageHandler::HandleCameraParameter(int32_t parameter, float value)
{
    // 1 sets the f-stop, 2 the focal length and 3 the focus method. Any other number is a focus
    // value whose meaning depends on the current method: the distance under FixedDistance, the
    // target offset under the remaining methods, and nothing but a warning under NoFocus.
    if (parameter == 1)
    {
        CAM_SetFStop(value);
        return;
    }
    if (parameter == 2)
    {
        CAM_SetFocalLength(value);
        return;
    }
    FocusSettings focus;
    CAM_GetFocusSettings(&focus);
    if (parameter == 3)
        focus.FocusMethod = LowByteOfTruncated(value);
    else if (focus.FocusMethod == FocusSettings::NoFocus)
    {
        Log(Level::Warning, "You are try to change the focus from the Companion App but the Focus Method is set to None. "
                            "Please use Manual or Tracking to see the changes");
        return;
    }
    else if (focus.FocusMethod == FocusSettings::FixedDistance)
        focus.FixedFocusDistance = value;
    else
        focus.FocusTargetOffset = value;
    CAM_SetFocusSettings(&focus);
}

// Only the rating itself is written: a take whose second property is another one keeps it.
void CompanionPackageHandler::HandleRating(int32_t rating)
{
    // An ID of 0 means no take is under review, so there is nothing to rate.
    const auto reviewed = static_cast<int32_t>(Core.ReviewRecordingID);
    if (reviewed == 0)
        return;
    CustomFbxProperty property;
    if (!REV_GetCustomPropertyFromIndex(reviewed, RatingPropertyIndex, &property))
        return;
    // The position alone does not prove that this is the rating, so the name is checked before the
    // value is overwritten.
    if (!(property.Name == "Rating"))
    {
        Log(Level::Error,
            std::string("Something went wrong, second custom property should be rating, found ") + property.Name.c_str());
        return;
    }
    // The property was fetched whole, so its name and other fields go back as read.
    property.IntValue = rating;
    REV_UpdateCustomPropertyValue(reviewed, &property, static_cast<int32_t>(ChangeSource::CompanionApp));
}

void CompanionPackageHandler::HandleAdditiveRecording(CompanionPackageReader& reader)
{
    const constexpr auto source = static_cast<int32_t>(ChangeSource::CompanionApp);
    // The first byte is the preview switch and must be read before the five channel bytes. Those
    // are stored as they came, in the order of the list below.
    MAIN_SetAdditiveRecordingInPreview(reader.U8() != 0, source);
    AdditiveRecordingSettings settings;
    for (uint8_t* keep : {&settings.Location, &settings.Rotation, &settings.FocusDistance, &settings.FocalLength,
                          &settings.FStop})
        *keep = reader.U8();
    MAIN_SetAdditiveRecordingSettings(&settings, source);
}

}
