/*
 * Describes the export settings section as member tables that serve both writing and reading. The
 * outer table holds the plain members and nests the FBX and image tables, so a single pass over it
 * covers the whole section.
 */
#pragma once

#include "Tessaly/ReviewExportSettings.h"
#include "persistence/CustomMembersJson.h"
#include "persistence/RecordMembersJson.h"

// The "ReviewExportSettings" section of the per-user settings document, with its FBX and image
// objects. An absent inner object keeps its defaults.
namespace Tessaly
{

// Defined ahead of the outer table because NestedRecord takes it by reference as a template
// argument. The key strings are the file format: changing one leaves the value in existing files
// unread.
inline constexpr RecordMember<ReviewFBXExportSettings> FBXExportMembers[] = {
    {"bAscii", &ReviewFBXExportSettings::bAscii},
    {"bYUp", &ReviewFBXExportSettings::bYUp},
    {"bXForward", &ReviewFBXExportSettings::bXForward},
    {"bInverseForward", &ReviewFBXExportSettings::bInverseForward},
    {"bLeftHanded", &ReviewFBXExportSettings::bLeftHanded},
    {"UnitConversion", &ReviewFBXExportSettings::UnitConversion},
};

inline constexpr RecordMember<ReviewImageExportSettings> ImageExportMembers[] = {
    {"Width", &ReviewImageExportSettings::Width},
    {"JPGQuality", &ReviewImageExportSettings::JPGQuality},
};

// The last two entries write their record as an object under the key and read it only when that
// object is there. A new field in an inner record belongs in that record's table, not here.
inline constexpr RecordMember<ReviewExportSettings> ExportMembers[] = {
    {"MaxNumExportThreads", &ReviewExportSettings::MaxNumExportThreads},
    {"MaxExportRamUseMB", &ReviewExportSettings::MaxExportRamUseMB},
    {"FilePolicy", &ReviewExportSettings::FilePolicy},
    {"FilePath", &ReviewExportSettings::FilePath},
    {"FilePrefix", &ReviewExportSettings::FilePrefix},
    {"bCreateSubFoldersForMultiExport", &ReviewExportSettings::bCreateSubFoldersForMultiExport},
    {"bUseMasterSequenceRelativeExportFrameTimes", &ReviewExportSettings::bUseMasterSequenceRelativeExportFrameTimes},
    {"bStartAtEmbeddedTimecode", &ReviewExportSettings::bStartAtEmbeddedTimecode},
    {"FrameStart", &ReviewExportSettings::FrameStart},
    {"FrameEnd", &ReviewExportSettings::FrameEnd},
    {"Type", &ReviewExportSettings::Type},
    {"FBXSettings", NestedRecord<&ReviewExportSettings::FBXSettings, FBXExportMembers>()},
    {"ImageSettings", NestedRecord<&ReviewExportSettings::ImageSettings, ImageExportMembers>()},
};

}
