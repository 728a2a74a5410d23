#include "takes/TakeFiles.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "core/settings/RecordingTable.h"
#include "takes/Recording.h"
#include "takes/RecordingMetaFile.h"
#include "takes/RecordingVideoWriter.h"

namespace Tessaly
{

namespace
{

namespace fs = std::filesystem;

constexpr char TakeExtension[] = ".rec";
constexpr char MetaExtension[] = ".meta";
// Room for the id and an extension within the 255 bytes of a file name.
constexpr size_t MaxNameBytes = 200;

bool IsTakeFile(const fs::path& entry)
{
    return entry.extension().native() == TakeExtension;
}

std::unique_ptr<Recording> ReadTake(const FolderSet& folders, const fs::path& entry, const GlobalSettings& global)
{
    std::string image;
    if (!FileSystem::Read(folders, entry, image, FileSystem::Location::AsGiven))
        return nullptr;
    return std::make_unique<Recording>(image, global);
}

void RemoveFile(const fs::path& file)
{
    FileSystem::Delete(file.parent_path(), file.filename());
}

}

std::string TakeFiles::FileStem(const Recording& take)
{
    const String name = take.Settings.GetTakeName();
    std::string safe;
    for (uint32_t i = 0; i < name.len() && safe.size() < MaxNameBytes; ++i)
    {
        const char c = name[i];
        const bool dots = c == '.' && i + 1 < name.len() && name[i + 1] == '.';
        safe += dots || FileSystem::IsUnsafeInFileName(c) ? '_' : c;
    }
    return std::to_string(take.ID) + "_" + safe;
}

void TakeFiles::LoadAll(RecordingTable& table, const GlobalSettings& global) const
{
    table.FailedRecordingFiles.clear();
    for (const fs::path& entry : FileSystem::ListDirectory(Folders.ProjectFolder, Folder))
    {
        if (!IsTakeFile(entry))
            continue;
        if (const std::optional<uint32_t> id = FileSystem::IdInFileName(entry))
            table.RaiseNextRecordingId(*id);
        std::unique_ptr<Recording> take = ReadTake(Folders, entry, global);
        if (!take)
        {
            table.FailedRecordingFiles.insert(entry.string());
            continue;
        }
        const uint32_t id = take->ID;
        if (id == 0 || !table.AddRecording(take))
        {
            table.FailedRecordingFiles.insert(entry.string());
            TESSALY_LOG_AS("LoadRecordings", Level::Error, "Unable to load recording [" + entry.string() + "]");
            continue;
        }
        // Entries added by earlier sessions survive the next rewrite of the file.
        fs::path meta = entry;
        meta.replace_extension(MetaExtension);
        std::error_code missing;
        std::string text;
        if (fs::exists(meta, missing) && FileSystem::Read(Folders, meta, text, FileSystem::Location::AsGiven))
            AdoptRecordingMeta(*table.GetRecording(id), text);
    }
}

template <typename Visit>
void TakeFiles::ForEachFileOf(uint32_t id, const fs::path& skipped, const RecordingTable& table,
                              const GlobalSettings& global, Visit visit) const
{
    for (const fs::path& entry : FileSystem::ListDirectory(Folders.ProjectFolder, Folder))
    {
        // A refused file may hold the only copy of a take: no save removes it.
        if (!IsTakeFile(entry) || entry == skipped || table.FailedRecordingFiles.contains(entry.string()))
            continue;
        const std::unique_ptr<Recording> stored = ReadTake(Folders, entry, global);
        if (stored && stored->ID == id)
            visit(entry);
    }
}

bool TakeFiles::Save(const Recording& take, const std::string& meta, const RecordingTable& table,
                     const GlobalSettings& global) const
{
    const std::string stem = FileStem(take);
    const fs::path takeFile = FolderPath() / (stem + TakeExtension);
    const fs::path metaFile = FolderPath() / (stem + MetaExtension);
    if (!FileSystem::Write(Folders, takeFile, take.Save(), FileSystem::Location::AsGiven) ||
        !FileSystem::Write(Folders, metaFile, meta, FileSystem::Location::AsGiven))
        return false;
    ForEachFileOf(take.ID, takeFile, table, global, [&](const fs::path& entry) {
        RemoveFile(entry);
        fs::path oldMeta = entry;
        oldMeta.replace_extension(MetaExtension);
        std::error_code missing;
        if (oldMeta != metaFile && fs::exists(oldMeta, missing))
            RemoveFile(oldMeta);
    });
    const std::string prefix = std::to_string(take.ID) + "_";
    for (const fs::path& entry : FileSystem::ListDirectory(Folders.ProjectFolder, Folder))
    {
        const std::string extension = entry.extension().native();
        const bool video = std::find(VideoExtensions.begin(), VideoExtensions.end(), extension) != VideoExtensions.end();
        if (video && entry.filename().native().starts_with(prefix) && entry.stem().native() != stem)
            FileSystem::Rename(entry, FolderPath() / (stem + extension));
    }
    return true;
}

void TakeFiles::Delete(uint32_t id, const RecordingTable& table, const GlobalSettings& global) const
{
    ForEachFileOf(id, {}, table, global, [](const fs::path& entry) { RemoveFile(entry); });
    // A refused take file keeps its own side files.
    std::vector<std::string> refusedStems;
    for (const std::string& refused : table.FailedRecordingFiles)
        refusedStems.push_back(fs::path(refused).stem().native());
    FileSystem::DeleteRecordingMedia(Folders.ProjectFolder, Folder, std::to_string(id) + "_",
                                     {MetaExtension, ".mp4", ".avi", ".mov"}, refusedStems);
}

bool TakeFiles::ReadMeta(const Recording& take, std::string& text) const
{
    return FileSystem::Read(Folders, FolderPath() / (FileStem(take) + MetaExtension), text,
                            FileSystem::Location::AsGiven);
}

template <typename Entry>
bool TakeFiles::ReadMetadata(const Recording& take, Entry& entry) const
{
    std::string text;
    if (!ReadMeta(take, text))
    {
        TESSALY_LOG_AS("GetCustomMetadata", Level::Warning,
                       "Could not read metadata for recording: " + std::to_string(take.ID));
        return false;
    }
    return FindCustomMetadata(text, take.ID, entry);
}

bool TakeFiles::GetCustomMetadata(const Recording& take, CustomMetadata& entry) const
{
    return ReadMetadata(take, entry);
}

bool TakeFiles::GetCustomMetadata(const Recording& take, VectorCustomMetadata& entry) const
{
    return ReadMetadata(take, entry);
}

}
