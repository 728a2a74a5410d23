/*
 * Reads and writes three small records through tables that pair each JSON key with a record
 * member. The same table serves both directions, so what is written under a key is looked up under
 * that key again. Axis locks and recording settings sit under a key of their own in a larger
 * object, while a scene object is the JSON value itself.
 */
#include "persistence/SmallRecordJson.h"

#include "persistence/RecordMembersJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

constexpr char AxisLockKey[] = "AxisLockSettings";
// Renaming a key here changes reader and writer together, and values in files already saved under
// the old name are then no longer found.
constexpr RecordMember<AxisLockSettings> AxisLockMembers[] = {
    {"LocationX", &AxisLockSettings::LocationX},         {"LocationY", &AxisLockSettings::LocationY},
    {"LocationZ", &AxisLockSettings::LocationZ},         {"RotationYaw", &AxisLockSettings::RotationYaw},
    {"RotationPitch", &AxisLockSettings::RotationPitch}, {"RotationRoll", &AxisLockSettings::RotationRoll},
};

constexpr char RecordingKey[] = "Recording";
constexpr RecordMember<RecordingSettings> RecordingMembers[] = {
    {"RecordingSpeed", &RecordingSettings::RecordingSpeed},
    {"FrameRatePreset", &RecordingSettings::FrameRatePreset},
    {"RecordingName", &RecordingSettings::RecordingName},
    {"PreRollSeconds", &RecordingSettings::PreRollSeconds},
    {"Version", &RecordingSettings::Version},
    {"AppendVersionNumber", BooleanByte<RecordingSettings>{&RecordingSettings::AppendVersionNumber}},
};

// Older files lack "Scene".
constexpr RecordMember<SceneObject> SceneObjectMembers[] = {
    {"Asset", &SceneObject::Asset},           {"Name", &SceneObject::Name},
    {"NameID", &SceneObject::NameID},         {"SubName", &SceneObject::SubName},
    {"SubSubName", &SceneObject::SubSubName}, {"Scene", &SceneObject::Scene, Presence::Optional},
};

}

AxisLockSettings GetAxisLockSettingsFromJSON(const Json& value)
{
    // Reading starts from a default record, which is what the caller gets where the document
    // supplies nothing.
    AxisLockSettings locks;
    ReadMemberObject(value, AxisLockKey, locks, AxisLockMembers, TESSALY_READ_SITE);
    return locks;
}

void AxisLockSettingsToJSON(Json& object, const AxisLockSettings& locks)
{
    WriteMemberObject(object, AxisLockKey, locks, AxisLockMembers);
}

RecordingSettings GetRecordingSettingsFromJSON(const Json& value)
{
    RecordingSettings settings;
    ReadMemberObject(value, RecordingKey, settings, RecordingMembers, TESSALY_READ_SITE);
    return settings;
}

void RecordingSettingsToJSON(Json& object, const RecordingSettings& settings)
{
    WriteMemberObject(object, RecordingKey, settings, RecordingMembers);
}

void LoadSceneObjFromJSN(SceneObject& object, const Json& value)
{
    // Fills the caller's object in place and looks for no enclosing key: the caller finds the
    // right value first, as the snapshot reader does with "SceneLocation".
    ReadMembers(value, object, SceneObjectMembers, TESSALY_READ_SITE);
}

Json SceneObjToJSON(const SceneObject& object)
{
    return MembersToJSON(object, SceneObjectMembers);
}

}
