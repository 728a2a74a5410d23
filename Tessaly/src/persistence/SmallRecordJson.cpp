#include "persistence/SmallRecordJson.h"

#include <span>
#include <utility>

#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

struct AxisLockMember
{
    const char* Key;
    int32_t AxisLockSettings::*Flag;
};

constexpr char AxisLockKey[] = "AxisLockSettings";
constexpr AxisLockMember AxisLockMembers[] = {
    {"LocationX", &AxisLockSettings::LocationX},         {"LocationY", &AxisLockSettings::LocationY},
    {"LocationZ", &AxisLockSettings::LocationZ},         {"RotationYaw", &AxisLockSettings::RotationYaw},
    {"RotationPitch", &AxisLockSettings::RotationPitch}, {"RotationRoll", &AxisLockSettings::RotationRoll},
};

constexpr char RecordingKey[] = "Recording";
constexpr char RecordingSpeedKey[] = "RecordingSpeed";
constexpr char FrameRatePresetKey[] = "FrameRatePreset";
constexpr char RecordingNameKey[] = "RecordingName";
constexpr char PreRollSecondsKey[] = "PreRollSeconds";
constexpr char VersionKey[] = "Version";
constexpr char AppendVersionNumberKey[] = "AppendVersionNumber";

struct SceneObjectMember
{
    const char* Key;
    String SceneObject::*Text;
};

// "Scene" comes last: older files lack it, so it is read only when present.
constexpr SceneObjectMember SceneObjectMembers[] = {
    {"Asset", &SceneObject::Asset},           {"Name", &SceneObject::Name},
    {"NameID", &SceneObject::NameID},         {"SubName", &SceneObject::SubName},
    {"SubSubName", &SceneObject::SubSubName}, {"Scene", &SceneObject::Scene},
};
constexpr std::span<const SceneObjectMember> AlwaysReadSceneMembers(SceneObjectMembers, 5);
constexpr const SceneObjectMember& SceneMember = SceneObjectMembers[5];

}

AxisLockSettings GetAxisLockSettingsFromJSON(const Json& value)
{
    AxisLockSettings locks;
    if (const Json* member = FindMember(value, AxisLockKey))
        for (const AxisLockMember& lock : AxisLockMembers)
            TESSALY_READ(*member, lock.Key, locks.*lock.Flag);
    return locks;
}

void AxisLockSettingsToJSON(Json& object, const AxisLockSettings& locks)
{
    Json member = Json::object();
    for (const AxisLockMember& lock : AxisLockMembers)
        member[lock.Key] = locks.*lock.Flag;
    SetMember(object, AxisLockKey, std::move(member));
}

RecordingSettings GetRecordingSettingsFromJSON(const Json& value)
{
    RecordingSettings settings;
    const Json* member = FindMember(value, RecordingKey);
    if (member == nullptr)
        return settings;
    TESSALY_READ(*member, RecordingSpeedKey, settings.RecordingSpeed);
    TESSALY_READ(*member, FrameRatePresetKey, settings.FrameRatePreset);
    TESSALY_READ(*member, RecordingNameKey, settings.RecordingName);
    TESSALY_READ(*member, PreRollSecondsKey, settings.PreRollSeconds);
    TESSALY_READ(*member, VersionKey, settings.Version);
    bool append = settings.AppendVersionNumber != 0;
    if (TESSALY_READ(*member, AppendVersionNumberKey, append))
        settings.AppendVersionNumber = append ? 1 : 0;
    return settings;
}

void RecordingSettingsToJSON(Json& object, const RecordingSettings& settings)
{
    SetMember(object, RecordingKey,
              {{RecordingSpeedKey, FloatToJSON(settings.RecordingSpeed)},
               {FrameRatePresetKey, settings.FrameRatePreset},
               {RecordingNameKey, StringToJSON(settings.RecordingName)},
               {PreRollSecondsKey, FloatToJSON(settings.PreRollSeconds)},
               {VersionKey, settings.Version},
               {AppendVersionNumberKey, settings.AppendVersionNumber != 0}});
}

void LoadSceneObjFromJSN(SceneObject& object, const Json& value)
{
    for (const SceneObjectMember& member : AlwaysReadSceneMembers)
        TESSALY_READ(value, member.Key, object.*member.Text);
    if (HasMember(value, SceneMember.Key))
        TESSALY_READ(value, SceneMember.Key, object.*SceneMember.Text);
}

Json SceneObjToJSON(const SceneObject& object)
{
    Json result = Json::object();
    for (const SceneObjectMember& member : SceneObjectMembers)
        result[member.Key] = StringToJSON(object.*member.Text);
    return result;
}

}
