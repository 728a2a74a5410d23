/*
 * Moves the review export settings between the global settings store and one member of the
 * settings document. The plain members go through one table, while the FBX and image records
 * become objects inside the section, each with a table of its own. Reading gathers all three into
 * one record before the store sees any of it.
 */
#include "persistence/ExportSectionJson.h"

#include <utility>

#include "Tessaly/ReviewExportSettings.h"
#include "core/settings/GlobalSettings.h"
#include "persistence/RecordMembersJson.h"

namespace Tessaly
{

namespace
{

// Shared by the writer and the reader, so the inner objects are looked up under the names they
// were written with.
constexpr char FBXKey[] = "FBXSettings";
constexpr char ImageKey[] = "ImageSettings";

using Export = ReviewExportSettings;
constexpr RecordMember<Export> ExportMembers[] = {
    {"MaxNumExportThreads", &Export::MaxNumExportThreads},
    {"MaxExportRamUseMB", &Export::MaxExportRamUseMB},
    {"FilePolicy", &Export::FilePolicy},
    {"FilePath", &Export::FilePath},
    {"FilePrefix", &Export::FilePrefix},
    {"bCreateSubFoldersForMultiExport", &Export::bCreateSubFoldersForMultiExport},
    {"bUseMasterSequenceRelativeExportFrameTimes", &Export::bUseMasterSequenceRelativeExportFrameTimes},
    {"bStartAtEmbeddedTimecode", &Export::bStartAtEmbeddedTimecode},
    {"FrameStart", &Export::FrameStart},
    {"FrameEnd", &Export::FrameEnd},
    {"Type", &Export::Type},
};

using FBX = ReviewFBXExportSettings;
constexpr RecordMember<FBX> FBXMembers[] = {
    {"bAscii", &FBX::bAscii},
    {"bYUp", &FBX::bYUp},
    {"bXForward", &FBX::bXForward},
    {"bInverseForward", &FBX::bInverseForward},
    {"bLeftHanded", &FBX::bLeftHanded},
    {"UnitConversion", &FBX::UnitConversion},
};

using Image = ReviewImageExportSettings;
constexpr RecordMember<Image> ImageMembers[] = {
    {"Width", &Image::Width},
    {"JPGQuality", &Image::JPGQuality},
};

}

void WriteExportSection(nlohmann::json& document, const char* key, const GlobalSettings& store)
{
    const ReviewExportSettings& settings = store.GetExportSettings();
    nlohmann::json section = MembersToJSON(settings, ExportMembers);
    // The inner objects must join the section before it is moved into the document below.
    WriteMemberObject(section, FBXKey, settings.FBXSettings, FBXMembers);
    WriteMemberObject(section, ImageKey, settings.ImageSettings, ImageMembers);
    SetMember(document, key, std::move(section));
}

void ReadExportSection(const nlohmann::json& document, const char* key, GlobalSettings& store, const ReadSite& site)
{
    // Without the section the store keeps its current export settings, and the setter is not
    // called.
    const nlohmann::json* section = FindMember(document, key);
    if (section == nullptr)
        return;
    // Starts from a new record, not from the store's current one, so values set earlier do not
    // survive in members the section lacks.
    ReviewExportSettings settings = ReadRecord<ReviewExportSettings>(*section, ExportMembers, site);
    ReadMemberObject(*section, FBXKey, settings.FBXSettings, FBXMembers, site);
    ReadMemberObject(*section, ImageKey, settings.ImageSettings, ImageMembers, site);
    // Stored once, after both inner objects are read, so the store never holds a half-read record.
    store.SetExportSettings(settings);
}

}
