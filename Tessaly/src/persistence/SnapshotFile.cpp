/*
 * Builds and reads snapshot files: a four-byte magic, a 64-bit count of thumbnail bytes, the
 * pixels, then a JSON document that runs to the end of the file. Writing turns the snapshot's data
 * and the thumbnail's shape into the document and puts header and pixels before it. Loading goes
 * the other way: it checks the header, sets the pixels aside, parses the rest, and joins pixels
 * and shape only when their sizes agree. Lens, sensor and camera profile are matched against the
 * global settings in both directions.
 */
#include "persistence/SnapshotFile.h"

#include <cstring>
#include <exception>
#include <memory>

#include "core/Log.h"
#include "core/settings/GlobalSettings.h"
#include "persistence/CameraProfileJson.h"
#include "persistence/DocumentDepth.h"
#include "persistence/EquipmentMembersJson.h"
#include "persistence/JsonWrite.h"
#include "persistence/LensPackageJson.h"
#include "persistence/ProjectRecordJson.h"
#include "persistence/SmallRecordJson.h"
#include "takes/ByteReader.h"

namespace Tessaly
{

namespace
{

using Json = nlohmann::json;

// Four characters without a terminating zero, so it is compared and written by its size and never
// as a C string.
constexpr char Magic[4] = {'S', 'N', 'A', '_'};
// How the writer's document opens. Nothing later in it looks the same: strings escape line
// breaks and deeper members are indented further.
constexpr std::string_view DocumentOpening = "{\n    \"";

// Gives the readers that take this site the same tag that LogRefusal uses.
ReadSite SnapshotSite()
{
    return TESSALY_READ_SITE_TAGGED("LoadSnapshot");
}

void LogRefusal(const std::string& message)
{
    TESSALY_LOG_AS("LoadSnapshot", Level::Error, message);
}

// Returns a reference to one of its two arguments and copies nothing, so the fallback must outlive
// the use of the result. The callers here assign or convert it within the same statement.
template <typename Record>
const Record& GlobalOr(const Record* global, const Record& own)
{
    return global != nullptr ? *global : own;
}

// The two rotations are plain float arrays in the record; this and FromVector let them go through
// the same vector helpers as the positions.
Vector ToVector(const float (&components)[3])
{
    return {components[0], components[1], components[2]};
}

void FromVector(float (&components)[3], const Vector& value)
{
    components[0] = value.x;
    components[1] = value.y;
    components[2] = value.z;
}

Json SnapshotToJSON(uint32_t id, const SnapshotData& data, const ImageBuffer& thumbnail, const GlobalSettings& global)
{
    Json document = Json::object();
    document["ID"] = id;
    document["Name"] = StringToJSON(data.Name);
    document["SceneLocation"] = SceneObjToJSON(data.SceneLocation);
    MasterSeqSettingsToJSON(document, data.MasterSequence);
    CamSettingsToJSON(document, data.Camera);
    // The equipment is written as the global settings hold it now, and the snapshot's own copy
    // serves only when the lookup finds none. Editing a lens profile therefore shows up in a
    // snapshot's file the next time it is written.
    LensProfileToJSON(document, "Lens", GlobalOr(global.GetLensProfile(data.Camera.LensProfile), data.Lens));
    document["Sensor"] = MembersToJSON(GlobalOr(global.GetOutputFormat(data.Camera.OutputFormat), data.Sensor),
                                       Members<OutputFormat>(FormatMembers));
    document["CameraProfile"] =
        CameraProfileToJSON(GlobalOr(global.GetCameraProfile(data.Camera.CameraProfile), data.CameraProfile));
    FocusSettingsToJSON(document, data.Focus);
    document["FocalLength"] = FloatToJSON(data.FocalLength);
    document["FStop"] = FloatToJSON(data.FStop);
    document["ShutterAngle"] = FloatToJSON(data.ShutterAngle);
    document["ISO"] = data.ISO;
    document["NDFilter"] = FloatToJSON(data.NDFilter);
    document["MasterSequenceTime"] = FloatToJSON(static_cast<float>(data.MasterSequenceTime));
    document["GlobalUpOrientation"] = FloatToJSON(data.GlobalUpOrientation);
    PlatformSettingsToJSON(document, data.Platforming);
    Vec3ToJSON(document, "ZeroPosition", data.ZeroPosition);
    Vec3ToJSON(document, "CameraPosition", data.CameraPosition);
    QuatToJSON(document, "CameraRotation", data.CameraRotation);
    QuatToJSON(document, "ZeroRotation", data.ZeroRotation);
    QuatToJSON(document, "TrackingRotation", data.TrackingRotation);
    Vec3ToJSON(document, "GlobalRotation", ToVector(data.GlobalRotation));
    Vec3ToJSON(document, "LocalRotation", ToVector(data.LocalRotation));
    AxisLockSettingsToJSON(document, data.AxisLockSettings);
    // Only the shape of the thumbnail goes into the document. The loader computes the expected
    // byte count from it and checks that against the count in the header.
    document["ThumbnailFormat"] = thumbnail.Format;
    document["ThumbnailFlags"] = thumbnail.Flipped;
    document["ThumbnailWidth"] = thumbnail.Width;
    document["ThumbnailHeight"] = thumbnail.Height;
    return document;
}

// Members 1 to 7 and the equipment they settle.
void ReadSelection(const Json& document, SnapshotData& data, const GlobalSettings& global, const ReadSite& site)
{
    GuardedRead(document, "Name", data.Name, site);
    if (const Json* scene = FindMember(document, "SceneLocation"))
        LoadSceneObjFromJSN(data.SceneLocation, *scene);
    data.MasterSequence = GetMasterSeqSettingsfromJSN(document);
    data.Camera = GetCamSettingsfromJSN(document);
    // Lens, sensor and camera profile are read into locals first, because they are only candidates
    // until the lookups below. Those use the selections in data.Camera, which must have been read
    // by then.
    LensProfile lens;
    if (const Json* object = FindMember(document, "Lens"))
        GetLensProfileFromJSON(lens, *object);
    OutputFormat sensor;
    if (const Json* object = FindMember(document, "Sensor"))
        ReadMembers(*object, sensor, Members<OutputFormat>(FormatMembers), site);
    CameraProfile camera;
    if (const Json* object = FindMember(document, "CameraProfile"))
        CameraProfileFromJSON(*object, camera, site);

    data.Lens = GlobalOr(global.GetLensProfile(data.Camera.LensProfile), lens);
    const OutputFormat* format = global.GetOutputFormat(data.Camera.OutputFormat);
    // The sensor follows another rule than the lens and camera profile: the global format is taken
    // only when it equals the one in the file. A format changed since the snapshot was saved
    // leaves the snapshot's sensor as the file has it, while a changed lens profile replaces the
    // file's.
    data.Sensor = format != nullptr && *format == sensor ? *format : sensor;
    data.CameraProfile = GlobalOr(global.GetCameraProfile(data.Camera.CameraProfile), camera);
}

// Members 8 to 29; returns the id read, 0 when there is none.
uint32_t ReadRest(const Json& document, SnapshotData& data, ImageBuffer& shape, const ReadSite& site)
{
    data.Focus = GetFocusSettingsfromJSN(document);
    GuardedRead(document, "FocalLength", data.FocalLength, site);
    GuardedRead(document, "FStop", data.FStop, site);
    GuardedRead(document, "ShutterAngle", data.ShutterAngle, site);
    GuardedRead(document, "ISO", data.ISO, site);
    GuardedRead(document, "NDFilter", data.NDFilter, site);
    GuardedRead(document, "MasterSequenceTime", data.MasterSequenceTime, site);
    data.Platforming = GetPlatformSettingsfromJSN(document);
    data.ZeroPosition = LoadVec3(document, "ZeroPosition");
    data.CameraPosition = LoadVec3(document, "CameraPosition");
    data.CameraRotation = LoadQuat(document, "CameraRotation");
    data.ZeroRotation = LoadQuat(document, "ZeroRotation");
    data.TrackingRotation = LoadQuat(document, "TrackingRotation");
    FromVector(data.GlobalRotation, LoadVec3(document, "GlobalRotation"));
    FromVector(data.LocalRotation, LoadVec3(document, "LocalRotation"));
    data.AxisLockSettings = GetAxisLockSettingsFromJSON(document);
    GuardedRead(document, "GlobalUpOrientation", data.GlobalUpOrientation, site);
    // A null format is set to RGBA before the general read, while a missing member leaves the
    // format the fresh shape started with.
    if (const Json* format = FindMember(document, "ThumbnailFormat"); format != nullptr && format->is_null())
        shape.Format = ImageFormat::RGBA;
    GuardedRead(document, "ThumbnailFormat", shape.Format, site);
    GuardedRead(document, "ThumbnailFlags", shape.Flipped, site);
    GuardedRead(document, "ThumbnailWidth", shape.Width, site);
    GuardedRead(document, "ThumbnailHeight", shape.Height, site);
    uint32_t id = 0;
    return GuardedRead(document, "ID", id, site) ? id : 0;
}

// Text nested too deeply and text that is not JSON both come back as a discarded value: the last
// argument of parse turns its exceptions off. The depth is checked first, so refused text is never
// parsed.
Json ParseDocument(std::string_view text, const ReadSite& site)
{
    if (RefuseDeepDocument(text, site))
        return Json(Json::value_t::discarded);
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

}

// The count stands before the pixels because the loader finds the document by it: with a count of
// 1000 the text starts at byte 1012, after 4 bytes of magic, 8 of count and the pixels; with 0 it
// starts at byte 12.
FileImage SnapshotFileImage(uint32_t id, const SnapshotEntry& snapshot, const GlobalSettings& global)
{
    const ImageBuffer thumbnail = snapshot.GetThumbnail();
    // The entry never holds fewer pixels than its shape asks for; should it, no pixels are written.
    uint64_t count = thumbnail.GetByteSize();
    if (count > snapshot.GetThumbnailByteCount())
        count = 0;
    FileImage image;
    image.Append(std::string_view(Magic, sizeof(Magic)));
    image.AppendValue(count);
    if (count != 0)
        image.Refer(std::string_view(reinterpret_cast<const char*>(thumbnail.Data), static_cast<size_t>(count)));
    image.Hold(DumpDocument(SnapshotToJSON(id, snapshot.Data, thumbnail, global)));
    return image;
}

std::string WriteSnapshotFile(uint32_t id, const SnapshotEntry& snapshot, const GlobalSettings& global)
{
    return SnapshotFileImage(id, snapshot, global).Join();
}

// Returns the id from the document, or 0 when there is none or the file is refused. A refusal for
// the header leaves the snapshot untouched, but one for the document may leave its data partly
// filled, since the readers write straight into it.
uint32_t LoadSnapshotFile(std::string_view content, SnapshotEntry& snapshot, const GlobalSettings& global)
{
    ByteReader in(content);
    char magic[sizeof(Magic)] = {};
    if (!in.Read(magic) || std::memcmp(magic, Magic, sizeof(Magic)) != 0)
    {
        LogRefusal("Tried to load a Snapshot with a bad magic header.");
        return 0;
    }
    uint64_t count = 0;
    if (!in.Read(count))
    {
        LogRefusal("Tried to load a Snapshot without its thumbnail size.");
        return 0;
    }
    std::unique_ptr<uint8_t[]> pixels;
    std::string_view text = in.Rest();
    // Compared with what is left of the file before anything is allocated or copied, so the count
    // can neither ask for more memory than the file has bytes nor make the copy read past its end.
    if (count > text.size())
    {
        LogRefusal("Snapshot thumbnail of " + std::to_string(count) + " bytes runs past the end of the file; " +
                   "the thumbnail is dropped.");
        count = 0;
        // The header no longer says where the document starts: it is where the writer's
        // opening is, else where a file without thumbnail has it.
        if (const size_t opening = text.rfind(DocumentOpening); opening != std::string_view::npos)
            text.remove_prefix(opening);
    }
    else if (count != 0)
    {
        // The buffer is left uninitialised because the copy on the next line fills every byte of
        // it.
        pixels = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(count));
        std::memcpy(pixels.get(), text.data(), static_cast<size_t>(count));
        text.remove_prefix(static_cast<size_t>(count));
    }

    const ReadSite site = SnapshotSite();
    const Json document = ParseDocument(text, site);
    ImageBuffer shape;
    uint32_t id = 0;
    // Any standard exception from the readers ends here as a logged refusal and does not reach the
    // caller.
    try
    {
        ReadSelection(document, snapshot.Data, global, site);
        id = ReadRest(document, snapshot.Data, shape, site);
    }
    catch (const std::exception& error)
    {
        LogRefusal(std::string("Tried to load a Snapshot whose document cannot be read: ") + error.what());
        return 0;
    }

    // Every reader of the thumbnail sizes its reads by the shape: pixels of another count go.
    shape.Data = pixels.get();
    // With 1000 bytes in the header and a shape that needs 4000, a reader of the thumbnail would
    // run 3000 bytes past the buffer. Only the pixels are given up then: the settings just read
    // stay, and the id is still returned.
    if (pixels && shape.GetByteSize() != count)
    {
        LogRefusal("Snapshot " + std::to_string(id) + " holds " + std::to_string(count) +
                   " thumbnail bytes where its size and format need " + std::to_string(shape.GetByteSize()) +
                   "; the thumbnail is dropped.");
        snapshot.SetThumbnail(ImageBuffer(), nullptr, 0);
        return id;
    }
    // The shape holds the raw pointer taken above, which stays valid because moving the unique_ptr
    // passes on ownership without moving the pixels. Without a thumbnail the pointer is null and
    // the count 0.
    snapshot.SetThumbnail(shape, std::move(pixels), count);
    return id;
}

}
