#include "core/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "core/Log.h"

namespace Tessaly::FileSystem
{

namespace
{

namespace fs = std::filesystem;

constexpr char InvalidFilePathMessage[] = "Invalid Filepath provided: ";

// Take videos are managed by the video pipeline, never by take deletion.
constexpr std::string_view KeptVideoExtension = ".mp4";

std::string Describe(std::string_view operation, const fs::path& path, const std::error_code& error)
{
    return "Could not " + std::string(operation) + ": " + path.string() + " - " + error.message();
}

fs::path ToPath(const String& text)
{
    return fs::path(std::string(text.c_str(), text.len()));
}

const char* NonEmptyVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// "appdata" and "APPDATA" first, so hosts that set the Windows name keep their folder.
fs::path ConfigRoot()
{
    for (const char* name : {"appdata", "APPDATA", "XDG_CONFIG_HOME"})
        if (const char* value = NonEmptyVariable(name))
            return value;
    if (const char* home = NonEmptyVariable("HOME"))
        return fs::path(home) / ".config";
    return {};
}

fs::path FullPath(const FolderSet& folders, const fs::path& path, int32_t location)
{
    switch (location)
    {
    case Location::AsGiven:
        return path;
    case Location::ProjectFolder:
        return folders.ProjectFolder / path;
    default:
        return folders.UserFolder / path;
    }
}

bool ReadWholeFile(const fs::path& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return false;
    char chunk[1 << 16];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0)
        bytes.append(chunk, static_cast<size_t>(file.gcount()));
    // A folder opens but fails to read; that sets badbit, end of file does not.
    return !file.bad();
}

// Unique within the process by the counter, across processes by the id.
fs::path TemporaryPathFor(const fs::path& target)
{
    static std::atomic<uint32_t> counter{0};
    fs::path temporary = target;
    temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    return temporary;
}

// Writes bytes to a fresh file and flushes them to the disk before it is renamed into
// place, so not even a power cut leaves a half-written file under the target's name.
bool WriteDurably(const fs::path& path, const std::string& bytes)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    const char* next = bytes.data();
    size_t left = bytes.size();
    bool written = true;
    while (written && left > 0)
    {
        const ssize_t count = ::write(descriptor, next, left);
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        if (written)
        {
            next += count;
            left -= static_cast<size_t>(count);
        }
    }
    written = written && ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && written;
}

bool ReplaceFile(const fs::path& target, const std::string& bytes)
{
    const fs::path temporary = TemporaryPathFor(target);
    std::error_code error;
    if (WriteDurably(temporary, bytes))
    {
        fs::rename(temporary, target, error);
        if (!error)
            return true;
    }
    fs::remove(temporary, error);
    return false;
}

enum class Listing
{
    Listed,
    Missing,
    Failed
};

// Hands every entry of folder to visit. A missing folder is the caller's to report;
// any other failure is logged here.
template <typename Visit>
Listing VisitEntries(const fs::path& folder, Visit&& visit)
{
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    if (error == std::errc::no_such_file_or_directory)
        return Listing::Missing;
    for (const fs::directory_iterator end; !error && entry != end; entry.increment(error))
        visit(entry->path());
    if (!error)
        return Listing::Listed;
    TESSALY_LOG(Level::Error, Describe("list folder", folder, error));
    return Listing::Failed;
}

}

fs::path GetAppDataFolder()
{
    const fs::path root = ConfigRoot();
    if (root.empty())
    {
        TESSALY_LOG(Level::Error, "Could not find the per-user folder: none of appdata, APPDATA, XDG_CONFIG_HOME and HOME is set");
        return {};
    }
    const fs::path folder = root / "Corvel" / "Vantor";
    std::error_code error;
    fs::create_directories(folder, error);
    // The path is still handed out: a later write there fails with its own line, which is
    // better than settings landing in whatever folder is current.
    if (error)
        TESSALY_LOG(Level::Error, Describe("create folder", folder, error));
    return folder;
}

FolderSet MakeFolderPaths(const String& projectName, const String& projectPath)
{
    FolderSet folders;
    folders.UserFolder = GetAppDataFolder();
    const fs::path givenFolder = ToPath(projectPath);
    folders.ProjectFolder = givenFolder.is_absolute() ? givenFolder : folders.UserFolder / ToPath(projectName);
    folders.ProjectName = projectName;
    return folders;
}

bool IsValidFilePath(const fs::path& path)
{
    return path.is_absolute() && path.has_filename() && path.has_extension();
}

bool Read(const FolderSet& folders, const fs::path& path, std::string& stream, int32_t location)
{
    const fs::path full = FullPath(folders, path, location);
    if (!IsValidFilePath(full))
        TESSALY_LOG(Level::Error, InvalidFilePathMessage + full.string());
    std::string bytes;
    if (!ReadWholeFile(full, bytes))
    {
        TESSALY_LOG(Level::Error, "Could not read from file: " + full.string());
        return false;
    }
    stream = std::move(bytes);
    return true;
}

bool Write(const FolderSet& folders, const fs::path& path, const std::string& stream, int32_t location)
{
    const fs::path full = FullPath(folders, path, location);
    if (!IsValidFilePath(full))
        TESSALY_LOG(Level::Error, InvalidFilePathMessage + full.string());
    const fs::path folder = full.parent_path();
    std::error_code error;
    if (!folder.empty())
        fs::create_directories(folder, error);
    if (error)
    {
        TESSALY_LOG(Level::Error, Describe("create folder", folder, error));
        return false;
    }
    if (!ReplaceFile(full, stream))
    {
        TESSALY_LOG(Level::Error, "Could not write to file: " + full.string());
        return false;
    }
    return true;
}

bool Delete(const fs::path& base, const fs::path& path)
{
    const fs::path full = base / path;
    if (!IsValidFilePath(full))
        TESSALY_LOG(Level::Error, InvalidFilePathMessage + full.string());
    std::error_code error;
    const bool removed = fs::remove(full, error);
    if (error)
    {
        TESSALY_LOG(Level::Error, "Failed to delete file: " + error.message() + " - The file may be read-only?");
        return false;
    }
    return removed;
}

bool EnsureDirectory(const fs::path& base, const fs::path& name)
{
    const fs::path folder = base / name;
    std::error_code error;
    const bool created = fs::create_directory(folder, error);
    if (error)
    {
        TESSALY_LOG(Level::Error, Describe("create folder", folder, error));
        return false;
    }
    return created;
}

std::vector<fs::path> ListDirectory(const fs::path& base, const fs::path& relative)
{
    const fs::path folder = base / relative;
    std::vector<fs::path> entries;
    const Listing listing = VisitEntries(folder, [&entries](const fs::path& entry) { entries.push_back(entry); });
    if (listing == Listing::Missing)
        TESSALY_LOG(Level::Warning, "Attempt to list invalid directory: " + folder.string());
    if (listing != Listing::Listed)
        return {};
    // The file system's order differs between machines; takes load the same way everywhere.
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool DeleteRecordingMedia(const fs::path& base, const fs::path& relative, const std::string& prefix,
                          const std::vector<std::string>& extensions)
{
    bool removed = false;
    for (const fs::path& entry : ListDirectory(base, relative))
    {
        const fs::path extension = entry.extension();
        const bool listed = std::find(extensions.begin(), extensions.end(), extension.native()) != extensions.end();
        if (!listed || !entry.filename().native().starts_with(prefix) || extension.native() == KeptVideoExtension)
            continue;
        std::error_code error;
        removed = fs::remove(entry, error);
        if (error)
        {
            TESSALY_LOG(Level::Error, Describe("delete file", entry, error));
            return false;
        }
    }
    return removed;
}

uint32_t CountProjectFiles(const FolderSet& folders, const fs::path& subFolder, const std::string& extension)
{
    uint32_t count = 0;
    const Listing listing = VisitEntries(folders.ProjectFolder / subFolder, [&](const fs::path& entry) {
        if (extension.empty() || entry.extension().native() == extension)
            ++count;
    });
    return listing == Listing::Listed ? count : 0;
}

}
