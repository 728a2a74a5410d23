#include "takes/TakeFiles.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "core/settings/RecordingTable.h"
#include "persistence/DocumentDepth.h"
#include "persistence/UnreadableCopy.h"
#include "takes/Recording.h"
#include "takes/RecordingMetaFile.h"
#include "takes/RecordingVideoWriter.h"
#include "takes/TakeFileReads.h"

namespace Tessaly
{

namespace
{

namespace fs = std::filesystem;

constexpr char TakeExtension[] = ".rec";
constexpr char MetaExtension[] = ".meta";
// An older take file of an id another take file holds, kept for the user.
constexpr char DuplicateExtension[] = ".duplicate";
// Room for the id and an extension within the 255 bytes of a file name.
constexpr size_t MaxNameBytes = 200;

struct LoadedTake
{
    fs::path File;
    std::unique_ptr<Recording> Take;
};

bool IsTakeFile(const fs::path& entry)
{
    return entry.extension().native() == TakeExtension;
}

bool TakeFolderHas(const fs::path& file)
{
    std::error_code missing;
    return fs::exists(file, missing);
}

// False when either time cannot be read.
bool IsNewerFile(const fs::path& file, const fs::path& than)
{
    std::error_code fileError;
    std::error_code thanError;
    const fs::file_time_type fileTime = fs::last_write_time(file, fileError);
    const fs::file_time_type thanTime = fs::last_write_time(than, thanError);
    return !fileError && !thanError && fileTime > thanTime;
}

void RefuseTakeFile(const fs::path& file, RecordingTable& table)
{
    table.FailedRecordingFiles.insert(file.string());
    TESSALY_LOG_AS("LoadRecordings", Level::Error, "Unable to load recording [" + file.string() + "]");
}

// The older take file of an id and its metadata file, renamed so that no load reads them again.
bool MoveAsideAsDuplicate(const fs::path& older, const fs::path& newer)
{
    fs::path meta = older;
    meta.replace_extension(MetaExtension);
    const fs::path aside = older.string() + DuplicateExtension;
    if (!FileSystem::Rename(older, aside))
        return false;
    const bool hasMeta = TakeFolderHas(meta) && FileSystem::Rename(meta, meta.string() + DuplicateExtension);
    TESSALY_LOG_AS("LoadRecordings", Level::Warning,
                   "Two take files hold the same take: kept the newer " + newer.string() + " and moved the older " +
                       older.string() + (hasMeta ? " and its metadata file" : "") + " aside as " + aside.string() +
                       ".");
    return true;
}

// Nothing, or a file that a rename may replace.
bool IsFreeForATakeFile(const fs::path& target)
{
    std::error_code error;
    const fs::file_type type = fs::symlink_status(target, error).type();
    return type == fs::file_type::not_found || type == fs::file_type::regular;
}

}

std::string TakeFiles::FileStem(const Recording& take)
{
    const String name = take.Settings.GetTakeName();
    std::string safe;
    uint32_t i = 0;
    for (; i < name.len() && safe.size() < MaxNameBytes; ++i)
    {
        const char c = name[i];
        const bool dots = c == '.' && i + 1 < name.len() && name[i + 1] == '.';
        safe += dots || FileSystem::IsUnsafeInFileName(c) ? '_' : c;
    }
    // A name cut inside a UTF-8 character loses that character whole.
    const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    if (i < name.len() && continues(name[i]))
    {
        while (!safe.empty() && continues(safe.back()))
            safe.pop_back();
        if (!safe.empty())
            safe.pop_back();
    }
    return std::to_string(take.ID) + "_" + safe;
}

void TakeFiles::LoadAll(RecordingTable& table, const GlobalSettings& global) const
{
    table.FailedRecordingFiles.clear();
    table.StoredFileStems.clear();
    FileSystem::RemoveStaleTemporariesIn(Folders.ProjectFolder, Folder);
    // One take file per id: of two (a rename an older version cut short), the newer is the take.
    std::map<uint32_t, LoadedTake> loaded;
    std::vector<fs::path> entries;
    for (const fs::path& entry : FileSystem::ListDirectory(Folders.ProjectFolder, Folder))
        if (IsTakeFile(entry))
            entries.push_back(entry);
    std::vector<TakeFileRead> reads = ReadTakeFiles(Folders, entries, global);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const fs::path& entry = entries[i];
        if (const std::optional<uint32_t> id = FileSystem::IdInFileName(entry))
            table.RaiseNextRecordingId(*id);
        LogQueue::Release(std::move(reads[i].Lines));
        if (reads[i].Failure)
            std::rethrow_exception(reads[i].Failure);
        std::unique_ptr<Recording> take = std::move(reads[i].Take);
        if (!take)
        {
            table.FailedRecordingFiles.insert(entry.string());
            continue;
        }
        const uint32_t id = take->ID;
        if (id == 0)
        {
            RefuseTakeFile(entry, table);
            continue;
        }
        auto [held, first] = loaded.try_emplace(id);
        if (first)
        {
            held->second = LoadedTake{entry, std::move(take)};
            continue;
        }
        const bool entryIsNewer = IsNewerFile(entry, held->second.File);
        const fs::path older = entryIsNewer ? held->second.File : entry;
        if (!MoveAsideAsDuplicate(older, entryIsNewer ? entry : held->second.File))
            RefuseTakeFile(older, table);
        if (entryIsNewer)
            held->second = LoadedTake{entry, std::move(take)};
    }
    for (auto& [id, found] : loaded)
    {
        if (!table.AddRecording(found.Take))
        {
            RefuseTakeFile(found.File, table);
            continue;
        }
        table.StoredFileStems[id] = found.File.stem().native();
        AdoptMetaFile(*table.GetRecording(id), found.File);
    }
}

fs::path TakeFiles::MetaFileBeside(const fs::path& takeFile, const Recording& take) const
{
    fs::path meta = takeFile;
    meta.replace_extension(MetaExtension);
    if (TakeFolderHas(meta))
        return meta;
    // A rename cut short moves the metadata file before the take file.
    const fs::path renamed = PathOf(FileStem(take), MetaExtension);
    return TakeFolderHas(renamed) ? renamed : fs::path();
}

void TakeFiles::AdoptMetaFile(Recording& take, const fs::path& takeFile) const
{
    // Entries added by earlier sessions survive the next rewrite of the file.
    const fs::path meta = MetaFileBeside(takeFile, take);
    std::string text;
    if (meta.empty() || !FileSystem::Read(Folders, meta, text, FileSystem::Location::AsGiven) ||
        AdoptRecordingMeta(take, text))
        return;
    if (const std::optional<fs::path> kept = KeepUnreadableCopy(Folders, meta, text, FileSystem::Location::AsGiven))
        TESSALY_LOG_AS("LoadRecordings", Level::Warning,
                       "The metadata file " + meta.string() + " holds no JSON object or nests more than " +
                           std::to_string(MaxDocumentDepth) + " levels deep: kept it as " + kept->string() +
                           "; the take loads without its entries.");
}

bool TakeFiles::Save(const Recording& take, const std::string& meta, RecordingTable& table) const
{
    const std::string stem = FileStem(take);
    const auto stored = table.StoredFileStems.find(take.ID);
    // A renamed take is written where it lies, then moved: no moment holds it under two names.
    const std::string lying = stored != table.StoredFileStems.end() ? stored->second : stem;
    const fs::path target = PathOf(stem, TakeExtension);
    if (!IsFreeForATakeFile(target))
    {
        TESSALY_LOG(Level::Error, "Could not write to file: " + target.string());
        return false;
    }
    // Under the new name lies a file this take never wrote, a damaged one the loader refused
    // perhaps: it stays, and so does the take.
    if (lying != stem && TakeFolderHas(target))
    {
        TESSALY_LOG(Level::Error, "Could not rename recording " + std::to_string(take.ID) + " to " + target.string() +
                                      ": another file has that name; it stays as it is and the take is not saved.");
        return false;
    }
    constexpr int32_t AsGiven = FileSystem::Location::AsGiven;
    if (!FileSystem::WriteInSweptFolder(Folders, PathOf(lying, TakeExtension), take.SaveImage(), AsGiven) ||
        !FileSystem::WriteInSweptFolder(Folders, PathOf(lying, MetaExtension), meta, AsGiven))
        return false;
    table.StoredFileStems[take.ID] = lying;
    return lying == stem || MoveToName(take.ID, lying, stem, table);
}

bool TakeFiles::MoveToName(uint32_t id, const std::string& from, const std::string& to, RecordingTable& table) const
{
    // The take file moves last: until it has, the next start finds the take under its old name
    // with its metadata, and its next save moves the rest.
    const std::string prefix = std::to_string(id) + "_";
    for (const fs::path& entry : FileSystem::ListDirectory(Folders.ProjectFolder, Folder))
    {
        const std::string extension = entry.extension().native();
        const bool video = std::find(VideoExtensions.begin(), VideoExtensions.end(), extension) != VideoExtensions.end();
        if (video && entry.filename().native().starts_with(prefix) && entry.stem().native() != to &&
            !FileSystem::Rename(entry, PathOf(to, extension)))
            TESSALY_LOG_AS("SaveRecording", Level::Warning,
                           "Could not give the video " + entry.string() + " of recording " + std::to_string(id) +
                               " the take's new name; it keeps its old one.");
    }
    if (!FileSystem::RenameOver(PathOf(from, MetaExtension), PathOf(to, MetaExtension)) ||
        !FileSystem::RenameOver(PathOf(from, TakeExtension), PathOf(to, TakeExtension)))
        return false;
    table.StoredFileStems[id] = to;
    return true;
}

bool TakeFiles::Delete(uint32_t id, RecordingTable& table) const
{
    // Until the take file is gone the take loads again, so its metadata and video stay with it.
    if (const auto stored = table.StoredFileStems.find(id); stored != table.StoredFileStems.end())
    {
        const fs::path takeFile = PathOf(stored->second, TakeExtension);
        if (!FileSystem::DeleteIfPresent(FolderPath(), takeFile))
        {
            TESSALY_LOG_AS("DeleteRecording", Level::Error,
                           "Could not delete " + takeFile.string() + ": recording " + std::to_string(id) +
                               " keeps all its files and is deleted by a later save.");
            return false;
        }
        table.StoredFileStems.erase(stored);
    }
    // A refused take file keeps its own side files.
    std::vector<std::string> refusedStems;
    for (const std::string& refused : table.FailedRecordingFiles)
        refusedStems.push_back(fs::path(refused).stem().native());
    return FileSystem::DeleteRecordingMedia(Folders.ProjectFolder, Folder, std::to_string(id) + "_",
                                            {MetaExtension, DuplicateExtension, ".mp4", ".avi", ".mov"}, refusedStems) !=
           FileSystem::MediaDeletion::Failed;
}

bool TakeFiles::ReadMeta(const Recording& take, std::string& text) const
{
    return FileSystem::Read(Folders, PathOf(FileStem(take), MetaExtension), text, FileSystem::Location::AsGiven);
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
