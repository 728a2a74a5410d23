/*
 * Converts the camera, master sequence, focus and platform records to and from their sections of
 * an enclosing JSON object. The last three each have one member table that reader and writer both
 * walk, so a new member is one new row. The camera is converted by hand, through pairs of current
 * keys with an older key to fall back on. Each reader starts from a record holding its defaults
 * and overwrites what the section supplies. Each writer builds the whole section before it goes
 * into the parent.
 */
#include "persistence/ProjectRecordJson.h"

#include <utility>

#include "persistence/CustomMembersJson.h"
#include "persistence/JsonRead.h"
#include "persistence/JsonWrite.h"
#include "persistence/ProjectDocumentKeys.h"
#include "persistence/RecordMembersJson.h"
#include "persistence/SmallRecordJson.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

// An asset identifier of the camera selection: its path and id, or the id alone in older files.
// The camera section has no member table: which keys an identifier is read from depends on what
// the file holds.
struct IdentifierKeys
{
    // Decides the form: when this key is absent or null, the older key is read instead.
    const char* Path;
    const char* Id;
    // Gives the id alone, so the asset path keeps its starting value.
    const char* Older;
};

constexpr IdentifierKeys LensKeys{"LensProfile_AssetPath", "LensProfile_ID", "LensPreset"};
constexpr IdentifierKeys CameraKeys{"CameraProfile_AssetPath", "CameraProfile_ID", "CameraProfile"};
constexpr char OutputFormatKey[] = "OutputFormat";
// Read only when "OutputFormat" is absent or null, and not written back.
constexpr char OlderOutputFormatKey[] = "SensorPreset";

// Logged under the scene object reader's own name.
void ReadSceneObject(SceneObject& object, const char* key, const Json& section)
{
    // A missing key leaves the object as it was, with no line logged here.
    if (const Json* member = FindMember(section, key))
        LoadSceneObjFromJSN(object, *member);
}

void WriteSceneObject(Json& section, const char* key, const SceneObject& object)
{
    SetMember(section, key, SceneObjToJSON(object));
}

using Sequence = MasterSequenceSettings;
// The nested scene object shares its name with the section.
constexpr RecordMember<Sequence> SequenceMembers[] = {
    {ProjectKey::MasterSequence, OwnForm<&Sequence::MasterSequence, ReadSceneObject, WriteSceneObject>()},
    {"MasterSequenceStartTime", &Sequence::MasterSequenceStartTime},
    {"MasterSequenceEndTime", &Sequence::MasterSequenceEndTime},
    {"bHasMasterSequence", &Sequence::bHasMasterSequence},
    {"bHasCustomFrameOffset", &Sequence::bHasCustomFrameOffset},
    {"MasterSequenceStartOffset", &Sequence::MasterSequenceStartOffset},
    {"OriginalMasterSequence", &Sequence::OriginalMasterSequence},
};

// Renaming a key in a table changes both directions at once, so files already written would lose
// that value on loading.
constexpr RecordMember<FocusSettings> FocusMembers[] = {
    {"FocusMethod", &FocusSettings::FocusMethod},
    {"FixedFocusDistance", &FocusSettings::FixedFocusDistance},
    {"FocusTargetOffset", &FocusSettings::FocusTargetOffset},
    {"FocusTarget", OwnForm<&FocusSettings::FocusTarget, ReadSceneObject, WriteSceneObject>()},
};

constexpr RecordMember<PlatformSettings> PlatformMembers[] = {
    {"PlatformMode", &PlatformSettings::PlatformMode},
    {"PlatformTarget", OwnForm<&PlatformSettings::PlatformTarget, ReadSceneObject, WriteSceneObject>()},
};

// Only presence and null choose between a key and its older stand-in, whatever the value holds.
bool HoldsValue(const Json& section, const char* key)
{
    // An empty string or a zero still counts as a value; only absence and null send the reader to
    // the older key.
    const Json* member = FindMember(section, key);
    return member != nullptr && !member->is_null();
}

// The path key alone chooses. A section holding only "LensPreset": 7 gives ID 7 and leaves the
// path alone. With "LensProfile_ID": 4 but no path, the 4 is not looked at and "LensPreset" is
// read.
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

// Writes the current pair of keys only, so saving a record read from an older file moves it to the
// newer form.
void WriteIdentifier(Json& section, const IdentifierKeys& keys, const AssetIdentifier& identifier)
{
    section[keys.Path] = StringToJSON(identifier.AssetPath);
    section[keys.Id] = identifier.ID;
}

}

CameraSettings GetCamSettingsfromJSN(const Json& value)
{
    // The values are matched by position, and they also stand for each key that cannot be read.
    CameraSettings camera{{1, String()}, 1, {1, String()}};
    const Json* section = FindMember(value, ProjectKey::Camera);
    if (section == nullptr)
        return camera;
    const ReadSite site = TESSALY_READ_SITE;
    ReadIdentifier(*section, LensKeys, camera.LensProfile, site);
    // With "OutputFormat" null and "SensorPreset" 3 the format becomes 3; with neither key it
    // stays 1.
    GuardedRead(*section, HoldsValue(*section, OutputFormatKey) ? OutputFormatKey : OlderOutputFormatKey,
                camera.OutputFormat, site);
    ReadIdentifier(*section, CameraKeys, camera.CameraProfile, site);
    return camera;
}

MasterSequenceSettings GetMasterSeqSettingsfromJSN(const Json& value)
{
    MasterSequenceSettings sequence;
    // Takes the enclosing object, not the section: the lookup happens inside, and a missing
    // section leaves the defaults.
    ReadMemberObject(value, ProjectKey::MasterSequence, sequence, SequenceMembers, TESSALY_READ_SITE);
    return sequence;
}

FocusSettings GetFocusSettingsfromJSN(const Json& value)
{
    FocusSettings focus;
    ReadMemberObject(value, ProjectKey::Focus, focus, FocusMembers, TESSALY_READ_SITE);
    return focus;
}

PlatformSettings GetPlatformSettingsfromJSN(const Json& value)
{
    PlatformSettings platform;
    ReadMemberObject(value, ProjectKey::Platforming, platform, PlatformMembers, TESSALY_READ_SITE);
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
    WriteMemberObject(parent, ProjectKey::MasterSequence, sequence, SequenceMembers);
}

void FocusSettingsToJSON(Json& parent, const FocusSettings& focus)
{
    WriteMemberObject(parent, ProjectKey::Focus, focus, FocusMembers);
}

void PlatformSettingsToJSON(Json& parent, const PlatformSettings& platform)
{
    WriteMemberObject(parent, ProjectKey::Platforming, platform, PlatformMembers);
}

}
