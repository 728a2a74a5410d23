#include "persistence/ProjectRecordJson.h"

#include <utility>

#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"
#include "persistence/ProjectDocumentKeys.h"
#include "persistence/SmallRecordJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

// An asset identifier of the camera selection: its path and id, or the id alone in older files.
struct IdentifierKeys
{
    const char* Path;
    const char* Id;
    const char* Older;
};

constexpr IdentifierKeys LensKeys{"LensProfile_AssetPath", "LensProfile_ID", "LensPreset"};
constexpr IdentifierKeys CameraKeys{"CameraProfile_AssetPath", "CameraProfile_ID", "CameraProfile"};
constexpr char OutputFormatKey[] = "OutputFormat";
constexpr char OlderOutputFormatKey[] = "SensorPreset";

// The nested scene object shares its name with the section.
constexpr const char* SequenceKey = ProjectKey::MasterSequence;
constexpr char StartTimeKey[] = "MasterSequenceStartTime";
constexpr char EndTimeKey[] = "MasterSequenceEndTime";
constexpr char HasSequenceKey[] = "bHasMasterSequence";
constexpr char HasCustomOffsetKey[] = "bHasCustomFrameOffset";
constexpr char StartOffsetKey[] = "MasterSequenceStartOffset";
constexpr char OriginalSequenceKey[] = "OriginalMasterSequence";

constexpr char FocusMethodKey[] = "FocusMethod";
constexpr char FixedDistanceKey[] = "FixedFocusDistance";
constexpr char TargetOffsetKey[] = "FocusTargetOffset";
constexpr char FocusTargetKey[] = "FocusTarget";

constexpr char PlatformModeKey[] = "PlatformMode";
constexpr char PlatformTargetKey[] = "PlatformTarget";

// Only presence and null choose between a key and its older stand-in, whatever the value holds.
bool HoldsValue(const Json& section, const char* key)
{
    const Json* member = FindMember(section, key);
    return member != nullptr && !member->is_null();
}

void ReadIdentifier(const Json& section, const IdentifierKeys& keys, AssetIdentifier& identifier,
                    const ReadSite& site)
{
    if (!HoldsValue(section, keys.Path))
    {
        GuardedRead(section, keys.Older, identifier.ID, site);
        return;
    }
    GuardedRead(section, keys.Path, identifier.AssetPath, site);
    GuardedRead(section, keys.Id, identifier.ID, site);
}

void WriteIdentifier(Json& section, const IdentifierKeys& keys, const AssetIdentifier& identifier)
{
    section[keys.Path] = StringToJSON(identifier.AssetPath);
    section[keys.Id] = identifier.ID;
}

// A nested scene object is read whenever its key is there, whatever it holds.
void ReadSceneObject(const Json& section, const char* key, SceneObject& object)
{
    if (const Json* member = FindMember(section, key))
        LoadSceneObjFromJSN(object, *member);
}

}

CameraSettings GetCamSettingsfromJSN(const Json& value)
{
    CameraSettings camera{{1, String()}, 1, {1, String()}};
    const Json* section = FindMember(value, ProjectKey::Camera);
    if (section == nullptr)
        return camera;
    const ReadSite site = TESSALY_READ_SITE;
    ReadIdentifier(*section, LensKeys, camera.LensProfile, site);
    GuardedRead(*section, HoldsValue(*section, OutputFormatKey) ? OutputFormatKey : OlderOutputFormatKey,
                camera.OutputFormat, site);
    ReadIdentifier(*section, CameraKeys, camera.CameraProfile, site);
    return camera;
}

MasterSequenceSettings GetMasterSeqSettingsfromJSN(const Json& value)
{
    MasterSequenceSettings sequence;
    const Json* section = FindMember(value, ProjectKey::MasterSequence);
    if (section == nullptr)
        return sequence;
    ReadSceneObject(*section, SequenceKey, sequence.MasterSequence);
    TESSALY_READ(*section, StartTimeKey, sequence.MasterSequenceStartTime);
    TESSALY_READ(*section, EndTimeKey, sequence.MasterSequenceEndTime);
    TESSALY_READ(*section, HasSequenceKey, sequence.bHasMasterSequence);
    TESSALY_READ(*section, HasCustomOffsetKey, sequence.bHasCustomFrameOffset);
    TESSALY_READ(*section, StartOffsetKey, sequence.MasterSequenceStartOffset);
    TESSALY_READ(*section, OriginalSequenceKey, sequence.OriginalMasterSequence);
    return sequence;
}

FocusSettings GetFocusSettingsfromJSN(const Json& value)
{
    FocusSettings focus;
    const Json* section = FindMember(value, ProjectKey::Focus);
    if (section == nullptr)
        return focus;
    TESSALY_READ(*section, FocusMethodKey, focus.FocusMethod);
    TESSALY_READ(*section, FixedDistanceKey, focus.FixedFocusDistance);
    TESSALY_READ(*section, TargetOffsetKey, focus.FocusTargetOffset);
    ReadSceneObject(*section, FocusTargetKey, focus.FocusTarget);
    return focus;
}

PlatformSettings GetPlatformSettingsfromJSN(const Json& value)
{
    PlatformSettings platform;
    const Json* section = FindMember(value, ProjectKey::Platforming);
    if (section == nullptr)
        return platform;
    TESSALY_READ(*section, PlatformModeKey, platform.PlatformMode);
    ReadSceneObject(*section, PlatformTargetKey, platform.PlatformTarget);
    return platform;
}

void CamSettingsToJSON(Json& parent, const CameraSettings& camera)
{
    Json section = Json::object();
    WriteIdentifier(section, LensKeys, camera.LensProfile);
    section[OutputFormatKey] = camera.OutputFormat;
    WriteIdentifier(section, CameraKeys, camera.CameraProfile);
    SetMember(parent, ProjectKey::Camera, std::move(section));
}

void MasterSeqSettingsToJSON(Json& parent, const MasterSequenceSettings& sequence)
{
    SetMember(parent, ProjectKey::MasterSequence,
              {{SequenceKey, SceneObjToJSON(sequence.MasterSequence)},
               {StartTimeKey, sequence.MasterSequenceStartTime},
               {EndTimeKey, sequence.MasterSequenceEndTime},
               {HasSequenceKey, sequence.bHasMasterSequence},
               {HasCustomOffsetKey, sequence.bHasCustomFrameOffset},
               {StartOffsetKey, sequence.MasterSequenceStartOffset},
               {OriginalSequenceKey, StringToJSON(sequence.OriginalMasterSequence)}});
}

void FocusSettingsToJSON(Json& parent, const FocusSettings& focus)
{
    SetMember(parent, ProjectKey::Focus,
              {{FocusMethodKey, focus.FocusMethod},
               {FixedDistanceKey, FloatToJSON(focus.FixedFocusDistance)},
               {TargetOffsetKey, FloatToJSON(focus.FocusTargetOffset)},
               {FocusTargetKey, SceneObjToJSON(focus.FocusTarget)}});
}

void PlatformSettingsToJSON(Json& parent, const PlatformSettings& platform)
{
    SetMember(parent, ProjectKey::Platforming,
              {{PlatformModeKey, platform.PlatformMode}, {PlatformTargetKey, SceneObjToJSON(platform.PlatformTarget)}});
}

}
