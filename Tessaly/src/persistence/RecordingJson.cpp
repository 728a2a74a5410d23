/*
 * Turns a take into its JSON document and fills a take from such a document. Both directions work
 * from the same member tables and the same keys, so what RecordingToJSON writes is what
 * RecordingFromJSON looks for. Reading has two kinds of trouble: a missing required number, or
 * another kind of value where an object belongs, ends it with false, while lesser trouble leaves a
 * field alone or gives it a default. Fields are filled as they are read, so after false the take
 * can hold a mix of old and new values and should be dropped.
 */
#include "persistence/RecordingJson.h"

#include <bit>
#include <string>
#include <utility>

#include "core/settings/GlobalSettings.h"
#include "persistence/CameraProfileJson.h"
#include "persistence/EquipmentMembersJson.h"
#include "persistence/LensPackageJson.h"
#include "persistence/ProjectRecordJson.h"
#include "persistence/SmallRecordJson.h"
#include "takes/Recording.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

// Each row pairs a key in the file with a field. The same table serves MembersToJSON and
// ReadMembers, so changing a key here also stops existing files from delivering that field.
constexpr RecordMember<SmoothingSettings> SmoothingMembers[] = {
    {"Position", &SmoothingSettings::Position},
    {"Rotation", &SmoothingSettings::Rotation},
    {"FocalLength", &SmoothingSettings::FocalLength},
    {"FocusDistance", &SmoothingSettings::FocusDistance},
    {"FStop", &SmoothingSettings::FStop},
};

constexpr RecordMember<SceneInfo> SceneMembers[] = {
    {"SceneName", &SceneInfo::SceneName},
    {"SceneID", &SceneInfo::SceneID},
};

constexpr RecordMember<CustomFbxProperty> PropertyMembers[] = {
    {"Name", &CustomFbxProperty::Name},
    {"Type", &CustomFbxProperty::Type},
    {"IntValue", &CustomFbxProperty::IntValue},
    {"FloatValue", &CustomFbxProperty::FloatValue},
    {"StringValue", &CustomFbxProperty::StringValue},
    {"IsVisibleInGUI", BinaryFlag<CustomFbxProperty>{&CustomFbxProperty::IsVisibleInGUI}},
};

// The sub-frame's float bits as a signed integer, so the file keeps them exactly.
constexpr CustomMember<Timecode> SubFramesMember{
    [](Json& object, const char* key, const Timecode& timecode) {
        // The cast copies the bit pattern and does not round: a SubFrames of 0.5f has the bits
        // 0x3F000000 and is written as 1056964608.
        SetMember(object, key, std::bit_cast<int32_t>(timecode.SubFrames));
    },
    [](const Json& object, const char* key, Timecode& timecode, const ReadSite& site) {
        // Starts from the current value and is cast back only after a successful read, so a failed
        // read leaves SubFrames as it was.
        auto bits = std::bit_cast<int32_t>(timecode.SubFrames);
        if (GuardedRead(object, key, bits, site))
            timecode.SubFrames = std::bit_cast<float>(bits);
    }};

constexpr CustomMember<Timecode> DropFrameMember{
    [](Json& object, const char* key, const Timecode& timecode) { SetMember(object, key, timecode.DropFrameFormat); },
    [](const Json& object, const char* key, Timecode& timecode, const ReadSite& site) {
        GuardedRead(object, key, timecode.DropFrameFormat, site);
    }};

// Used for both the initial timecode and the initial tracking timecode. The last two rows go
// through their own write and read functions instead of a plain member pointer.
constexpr RecordMember<Timecode> TimecodeMembers[] = {
    {"Hours", &Timecode::Hours},
    {"Minutes", &Timecode::Minutes},
    {"Seconds", &Timecode::Seconds},
    {"Frames", &Timecode::Frames},
    {"SubFrames", SubFramesMember},
    {"DropFrameFormat", DropFrameMember},
};

// Upper bound for the levels taken from a document; RecordingFromJSON passes over the elements
// after that.
constexpr size_t MaxLevels = 16;

// Lists without elements are written as null.
template <typename Range, typename Write>
Json ListOrNull(const Range& elements, Write write)
{
    // A default-constructed Json is null, and the first push_back turns it into an array. An empty
    // range never gets there and so stays null, which ReadObjectList accepts as an empty list.
    Json list;
    for (const auto& element : elements)
        list.push_back(write(element));
    return list;
}

Json CheckpointToJSON(const ShotTrackingCheckpoint& checkpoint)
{
    // A braced list of pairs that each start with a string becomes a JSON object, not an array of
    // arrays.
    return {{"Checkpoint_SnapshotName", checkpoint.SnapshotName},
            {"Checkpoint_SnapshotLevel", checkpoint.SnapshotLevel},
            {"Checkpoint_NumAssetChanges", checkpoint.NumAssetChanges},
            {"Checkpoint_CheckpointIdentifier", checkpoint.CheckpointIdentifier}};
}

ReadSite Site()
{
    return TESSALY_READ_SITE_TAGGED("Recording");
}

// The member when it is there; refused when it is there but neither an object nor null.
struct ObjectMember
{
    const Json* Value = nullptr;
    bool Refused = false;
};

// Tells three cases apart: a null Value means the key is absent, Refused means the value is of the
// wrong kind, and anything else is an object or JSON null for the caller to read.
ObjectMember FindObject(const Json& document, const char* key)
{
    const Json* value = FindMember(document, key);
    if (value == nullptr)
        return {};
    return {value, !value->is_object() && !value->is_null()};
}

// Every element of a list member that is there, in order; false when one is no object.
template <typename Read>
bool ReadObjectList(const Json& document, const char* key, Read read)
{
    // An absent or null list counts as read with no elements, which matches what ListOrNull writes
    // for an empty one.
    const Json* list = FindMember(document, key);
    if (list == nullptr || list->is_null())
        return true;
    bool readable = true;
    // The callback cannot end the loop, so after the first element that is no object the flag
    // makes it skip the others. Elements before that one have already been passed to read.
    ForEachListElement(*list, [&](const Json& element) {
        if (!readable)
            return;
        readable = element.is_object();
        if (readable)
            read(element);
    });
    return readable;
}

bool ReadTime(const Json& document, const char* key, double& time)
{
    // A string such as "12.5" is refused, not converted. The kind is checked before get, which
    // would throw on a value that is no number.
    const Json* value = FindMember(document, key);
    if (value == nullptr || !value->is_number())
        return false;
    time = value->get<double>();
    return true;
}

bool ReadId(const Json& document, uint32_t& id)
{
    // Unlike the times, the id may also be a boolean. The conversion itself is left to
    // GuardedRead, whose failure refuses the take as well.
    const Json* value = FindMember(document, "ID");
    if (value == nullptr || !(value->is_number() || value->is_boolean()))
        return false;
    return GuardedRead(document, "ID", id, Site());
}

// Old takes wrote the date without leading zeros: 2023/1/5 reads as 2023/01/05.
String NormaliseDate(const String& date)
{
    // Year, month and day as text, filled in the order in which they appear.
    std::string parts[3];
    size_t part = 0;
    bool inPart = false;
    for (const char* c = date.c_str(); *c != '\0'; ++c)
    {
        if (*c == '/')
        {
            // Only a slash that ends a non-empty part moves on, so leading and doubled slashes are
            // skipped: 2023//1/5 splits like 2023/1/5.
            if (inPart)
                ++part;
            inPart = false;
            // A slash after the third part ends the loop. Without this the next character would be
            // stored past the end of parts.
            if (part == 3)
                break;
            continue;
        }
        inPart = true;
        parts[part] += *c;
    }
    // Starts at 1 because the year is not padded. Only single characters get a zero: 1 becomes 01,
    // while 12 and an empty part stay as they are.
    for (size_t i = 1; i < 3; ++i)
        if (parts[i].size() == 1)
            parts[i] = "0" + parts[i];
    return (parts[0] + "/" + parts[1] + "/" + parts[2]).c_str();
}

void ReadCheckpoint(const Json& object, ShotTrackingCheckpoint& checkpoint, const ReadSite& site)
{
    // The two texts are read into Strings first and then copied whether or not the read succeeded,
    // so they are overwritten in any case. The two fields read in place are not.
    String name;
    String level;
    GuardedRead(object, "Checkpoint_SnapshotName", name, site);
    GuardedRead(object, "Checkpoint_SnapshotLevel", level, site);
    GuardedRead(object, "Checkpoint_NumAssetChanges", checkpoint.NumAssetChanges, site);
    GuardedRead(object, "Checkpoint_CheckpointIdentifier", checkpoint.CheckpointIdentifier, site);
    CopyText256(checkpoint.SnapshotName, name.c_str());
    CopyText256(checkpoint.SnapshotLevel, level.c_str());
}

}

Json RecordingToJSON(const Recording& take)
{
    // nlohmann::json sorts its keys, so the order of the assignments below does not show in the
    // file.
    Json document = Json::object();
    document["AdditiveRecording"] = {{"AddedPlatformLocation", take.AddedPlatformLocation},
                                     {"AddedPlatformRotation", take.AddedPlatformRotation},
                                     {"KeptPlatformLocation", take.KeptPlatformLocation},
                                     {"KeptPlatformRotation", take.KeptPlatformRotation}};
    document["Camera"] = CameraProfileToJSON(take.Camera);
    // The take's own exposure, never the live camera's: re-saving a take must not change it.
    document["CameraISO"] = take.Exposure.ISO;
    document["CameraShutterSpeed"] = FloatToJSON(take.Exposure.ShutterSpeed);
    document["DepthOfFieldFstop"] = FloatToJSON(take.Exposure.NDFilterStrength);
    document["CustomProperties"] = ListOrNull(take.CustomProperties, [](const CustomFbxProperty& property) {
        return MembersToJSON(property, Members<CustomFbxProperty>(PropertyMembers));
    });
    // Braces refuse a narrowing conversion at compile time, so a wider type for these fields would
    // be noticed here.
    document["ExposureMode"] = uint32_t{take.ExposureMode};
    document["FocusMethod"] = uint32_t{take.FocusMethod};
    document["FrameRate"] = MembersToJSON(take.FrameRate, Members<FrameRatePreset>(PresetMembers));
    document["ID"] = take.ID;
    document["InitialTimecode"] = MembersToJSON(take.InitialTimecode, Members<Timecode>(TimecodeMembers));
    document["InitialTrackingTimecode"] =
        MembersToJSON(take.InitialTrackingTimecode, Members<Timecode>(TimecodeMembers));
    document["LastTime"] = take.LastTime;
    document["LastTimeTracking"] = take.LastTimeTracking;
    document["LastTrackingTimeStamp"] = take.LastTrackingTimeStamp;
    LensProfileToJSON(document, "Lens", take.Lens);
    document["Levels"] = ListOrNull(UsedElements(take.Levels.Levels), SceneObjToJSON);
    MasterSeqSettingsToJSON(document, take.GetMasterSequence());
    PlatformSettingsToJSON(document, take.Platform);
    RecordingSettingsToJSON(document, take.Settings);
    document["Sensor"] = MembersToJSON(take.OutputFormat, Members<OutputFormat>(FormatMembers));
    const std::span<const SceneInfo> scenes = UsedElements(take.ShotTracking.Scenes);
    document["ShotTracking"] = ListOrNull(
        scenes, [](const SceneInfo& scene) { return MembersToJSON(scene, Members<SceneInfo>(SceneMembers)); });
    // The checkpoint is written only along with at least one scene. When the key is absent, the
    // reader leaves the take's checkpoint alone.
    if (!scenes.empty())
        document["ShotTracking_Snapshot"] = CheckpointToJSON(take.ShotTracking.Checkpoint);
    document["Smoothing"] = MembersToJSON(take.Smoothing, Members<SmoothingSettings>(SmoothingMembers));
    document["Timestamp"] = take.Timestamp;
    return document;
}

bool RecordingFromJSON(const Json& document, Recording& take, const GlobalSettings& global)
{
    const ReadSite site = Site();
    // The required members come first and stop at the first failure, so a document that is no take
    // is turned down before the optional parts are read.
    if (!document.is_object() || !ReadId(document, take.ID) ||
        !ReadTime(document, "LastTrackingTimeStamp", take.LastTrackingTimeStamp) ||
        !ReadTime(document, "LastTimeTracking", take.LastTimeTracking) ||
        !ReadTime(document, "LastTime", take.LastTime))
        return false;
    GuardedRead(document, "CameraShutterSpeed", take.Exposure.ShutterSpeed, site);
    GuardedRead(document, "CameraISO", take.Exposure.ISO, site);
    GuardedRead(document, "DepthOfFieldFstop", take.Exposure.NDFilterStrength, site);
    GuardedRead(document, "Timestamp", take.Timestamp, site);
    // These two do not keep their former value when the read fails, but fall back to 0.
    for (auto [key, field] : {std::pair{"ExposureMode", &take.ExposureMode}, std::pair{"FocusMethod", &take.FocusMethod}})
        if (!GuardedRead(document, key, *field, site))
            *field = 0;

    // Stands in for a member that is null, so that its reader still runs, on a Json that lives as
    // long as this function.
    const Json null;
    const auto readObject = [&](const char* key, auto read) {
        // An absent member is no failure: the reader is not called and the take keeps its value.
        // Only a refused member gives false.
        const ObjectMember member = FindObject(document, key);
        if (member.Value != nullptr && !member.Refused)
            read(member.Value->is_null() ? null : *member.Value);
        return !member.Refused;
    };
    if (!readObject("Sensor", [&](const Json& sensor) {
            ReadMembers(sensor, take.OutputFormat, Members<OutputFormat>(FormatMembers), site);
        }))
        return false;
    // Must follow the reading of Sensor, as it needs the name found there. An unknown name is
    // reported and the id stays 0, but the take is still loaded.
    if (take.OutputFormat.ID == 0)
    {
        if (const OutputFormat* known = global.FindOutputFormatByName(take.OutputFormat.Name))
            take.OutputFormat.ID = known->ID;
        else
            ReportRead(site, Level::Error,
                       std::string("Failed finding output format by name: ") + take.OutputFormat.Name.c_str());
    }
    if (!readObject("FrameRate", [&](const Json& rate) {
            ReadMembers(rate, take.FrameRate, Members<FrameRatePreset>(PresetMembers), site);
        }) ||
        !readObject("Camera", [&](const Json& camera) { CameraProfileFromJSON(camera, take.Camera, site); }))
        return false;
    // A take's lens is held to the bounds of a stored lens: its review and export divide by its squeeze.
    if (const Json* lens = FindMember(document, "Lens"))
    {
        // Passed on as found, without the object check of readObject, so a Lens of another kind
        // does not refuse the take at this point.
        GetLensProfileFromJSON(take.Lens, *lens);
        take.Lens.Sanitize();
    }
    if (!readObject("Smoothing", [&](const Json& smoothing) {
            ReadMembers(smoothing, take.Smoothing, Members<SmoothingSettings>(SmoothingMembers), site);
        }))
        return false;
    // These three are read from the top level of the document, where their writers put them, and
    // replace the take's values as a whole.
    take.Platform = GetPlatformSettingsfromJSN(document);
    take.Settings = GetRecordingSettingsFromJSON(document);
    take.SetMasterSequence(GetMasterSeqSettingsfromJSN(document));
    // Stops at the first part that is refused. Both lists are appended to, so the take should come
    // in with empty ones or the elements add up.
    const bool listsRead =
        ReadObjectList(document, "ShotTracking",
                       [&](const Json& element) {
                           take.ShotTracking.Scenes.Add(ReadRecord<SceneInfo>(element, SceneMembers, site));
                       }) &&
        readObject("ShotTracking_Snapshot",
                   [&](const Json& checkpoint) { ReadCheckpoint(checkpoint, take.ShotTracking.Checkpoint, site); }) &&
        ReadObjectList(document, "CustomProperties", [&](const Json& element) {
            CustomFbxProperty property = ReadRecord<CustomFbxProperty>(element, PropertyMembers, site);
            // Done only on reading; the writer puts out the text as the take holds it, so a saved
            // take then carries the padded form.
            if (property.Name == "Date")
                property.StringValue = NormaliseDate(property.StringValue);
            take.CustomProperties.push_back(std::move(property));
        });
    if (!listsRead)
        return false;
    for (const auto& member : {std::pair{"InitialTimecode", &take.InitialTimecode},
                               std::pair{"InitialTrackingTimecode", &take.InitialTrackingTimecode}})
    {
        // The record is built anew and assigned whole, so nothing of the take's earlier timecode
        // is mixed into it.
        Timecode* timecode = member.second;
        if (!readObject(member.first, [&](const Json& object) {
                *timecode = ReadRecord<Timecode>(object, TimecodeMembers, site);
            }))
            return false;
    }
    if (const Json* levels = FindMember(document, "Levels"); levels != nullptr && !levels->is_null())
        ForEachListElement(*levels, [&](const Json& element) {
            // Counts what the take already holds too. Starting from none, a document with 18
            // levels gives the first 16, and the last two are dropped without refusing the take.
            if (static_cast<size_t>(take.Levels.Levels.Count) >= MaxLevels)
                return;
            SceneObject level;
            LoadSceneObjFromJSN(level, element);
            take.Levels.Levels.Add(level);
        });
    return readObject("AdditiveRecording", [&](const Json& additive) {
        GuardedRead(additive, "KeptPlatformLocation", take.KeptPlatformLocation, site);
        GuardedRead(additive, "KeptPlatformRotation", take.KeptPlatformRotation, site);
        GuardedRead(additive, "AddedPlatformLocation", take.AddedPlatformLocation, site);
        GuardedRead(additive, "AddedPlatformRotation", take.AddedPlatformRotation, site);
    });
}

}
