#include "core/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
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

// A file is written in runs of this much at most: a larger write lets the kernel fill the page
// cache with large folios, whose fresh pages a virtual machine's kernel may be many times slower
// to hand out.
constexpr size_t WriteRunBytes = size_t{64} << 10;

// A temporary file is named "<target name>.tmp<process id>-<counter>".
constexpr std::string_view TemporaryMark = ".tmp";

std::atomic<void (*)()> BeforeChangeHook{nullptr};

void BeforeChange()
{
    if (void (*hook)() = BeforeChangeHook.load())
        hook();
}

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

enum class ReadResult
{
    Read,
    Failed,
    NoRegularFile,
    TooLarge,
};

class Descriptor
{
public:
    explicit Descriptor(int descriptor) : Value(descriptor) {}
    ~Descriptor()
    {
        if (Value >= 0)
            ::close(Value);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    // Hands the descriptor over: it is no longer closed here.
    int Release() { return std::exchange(Value, -1); }

    int Value;
};

// Pipes and devices would block or never end: they are refused before a byte is read,
// and the open cannot block either, in case the path was swapped after the first look.
ReadResult OpenRegularFile(const fs::path& path, uint64_t maxBytes, int& descriptor, uint64_t& size)
{
    struct stat status{};
    if (::stat(path.c_str(), &status) != 0)
        return ReadResult::Failed;
    if (!S_ISREG(status.st_mode))
        return ReadResult::NoRegularFile;
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Value < 0 || ::fstat(file.Value, &status) != 0)
        return ReadResult::Failed;
    if (!S_ISREG(status.st_mode))
        return ReadResult::NoRegularFile;
    if (static_cast<uint64_t>(status.st_size) > maxBytes)
        return ReadResult::TooLarge;
    descriptor = file.Release();
    size = static_cast<uint64_t>(status.st_size);
    return ReadResult::Read;
}

// Stops after the first bytes when they do not begin with start.
ReadResult ReadWholeFile(const fs::path& path, std::string& bytes, std::string_view start, uint64_t maxBytes)
{
    int opened = -1;
    uint64_t size = 0;
    if (const ReadResult result = OpenRegularFile(path, maxBytes, opened, size); result != ReadResult::Read)
        return result;
    const Descriptor file(opened);
    // The first run is read alone, so a file that does not begin with start is not read whole;
    // then the rest goes straight into the string, with a byte past the size to see the end.
    const auto expected = static_cast<size_t>(size);
    bool checked = start.empty();
    size_t filled = 0;
    bytes.clear();
    for (;;)
    {
        if (filled == bytes.size())
            bytes.resize(checked ? std::max(expected + 1, filled + WriteRunBytes) : filled + WriteRunBytes);
        const ssize_t count = ::read(file.Value, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return ReadResult::Failed;
        if (count > 0)
            filled += static_cast<size_t>(count);
        const bool refused = filled >= start.size() && !std::string_view(bytes.data(), filled).starts_with(start);
        if (count == 0 || refused)
        {
            bytes.resize(filled);
            return ReadResult::Read;
        }
        checked = checked || filled >= start.size();
        // The file may grow while it is read.
        if (filled > maxBytes)
            return ReadResult::TooLarge;
    }
}

std::string ReadFailureLine(ReadResult result, const fs::path& path, uint64_t maxBytes)
{
    const std::string failed = "Could not read from file: " + path.string();
    switch (result)
    {
    case ReadResult::NoRegularFile:
        return "Only regular files are read, not folders, pipes or devices. " + failed;
    case ReadResult::TooLarge:
        return "Files larger than " + std::to_string(maxBytes >> 20) + " MiB are not read. " + failed;
    default:
        return failed;
    }
}

// Unique within the process by the counter, across processes by the id.
fs::path TemporaryPathFor(const fs::path& target)
{
    static std::atomic<uint32_t> counter{0};
    fs::path temporary = target;
    temporary += std::string(TemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    return temporary;
}

// The number at the front of text, which it then drops.
std::optional<uint64_t> TakeNumber(std::string_view& text)
{
    uint64_t number = 0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), number);
    if (read.ec != std::errc() || read.ptr == text.data())
        return std::nullopt;
    text.remove_prefix(static_cast<size_t>(read.ptr - text.data()));
    return number;
}

// The process that named the file, when it is a temporary file of the target.
std::optional<uint64_t> TemporaryOwner(std::string_view name, std::string_view targetName)
{
    if (!name.starts_with(targetName))
        return std::nullopt;
    name.remove_prefix(targetName.size());
    if (!name.starts_with(TemporaryMark))
        return std::nullopt;
    name.remove_prefix(TemporaryMark.size());
    const std::optional<uint64_t> owner = TakeNumber(name);
    if (!owner || !name.starts_with('-'))
        return std::nullopt;
    name.remove_prefix(1);
    return TakeNumber(name) && name.empty() ? owner : std::nullopt;
}

// A process that may not be signalled is still running.
bool IsRunning(uint64_t process)
{
    const auto id = static_cast<pid_t>(process);
    return id > 0 && static_cast<uint64_t>(id) == process && (::kill(id, 0) == 0 || errno == EPERM);
}

// This process's own temporary files may belong to a write under way on another thread.
bool IsStale(uint64_t owner)
{
    return owner != static_cast<uint64_t>(::getpid()) && !IsRunning(owner);
}

// Removes the stale temporary files in folder whose target's name passes isTarget.
template <typename IsTarget>
void RemoveStaleTemporariesWhere(const fs::path& folder, IsTarget isTarget)
{
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    {
        const std::string fileName = entry->path().filename().native();
        const std::string_view name = fileName;
        const size_t mark = name.rfind(TemporaryMark);
        if (mark == std::string_view::npos || !isTarget(name.substr(0, mark)))
            continue;
        const std::optional<uint64_t> owner = TemporaryOwner(name, name.substr(0, mark));
        if (!owner || !IsStale(*owner))
            continue;
        std::error_code removal;
        if (fs::remove(entry->path(), removal))
            TESSALY_LOG(Level::Info, "Removed the temporary file of an interrupted write: " + entry->path().string());
        else if (removal)
            TESSALY_LOG(Level::Warning, Describe("delete file", entry->path(), removal));
    }
}

void RemoveStaleTemporariesOf(const fs::path& target)
{
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string targetName = target.filename().string();
    RemoveStaleTemporariesWhere(folder, [&](std::string_view name) { return name == targetName; });
}

// Writes bytes to a fresh file and flushes them to the disk before it is renamed into
// place, so not even a power cut leaves a half-written file under the target's name.
bool WriteDurably(const fs::path& path, const FileImage& image)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    bool written = true;
    for (const std::string_view run : image.Runs())
    {
        const char* next = run.data();
        size_t left = run.size();
        while (written && left > 0)
        {
            const ssize_t count = ::write(descriptor, next, std::min(left, WriteRunBytes));
            if (count < 0 && errno == EINTR)
                continue;
            written = count > 0;
            if (written)
            {
                next += count;
                left -= static_cast<size_t>(count);
            }
        }
    }
    written = written && ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && written;
}

bool ReplaceFile(const fs::path& target, const FileImage& image)
{
    const fs::path temporary = TemporaryPathFor(target);
    std::error_code error;
    if (WriteDurably(temporary, image))
    {
        BeforeChange();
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
    return ReadIfItStartsWith(folders, path, {}, stream, location, MaxReadBytes);
}

int OpenForReading(const FolderSet& folders, const fs::path& path, int32_t location, uint64_t maxBytes, uint64_t& size)
{
    const fs::path full = FullPath(folders, path, location);
    if (!IsValidFilePath(full))
        TESSALY_LOG(Level::Error, InvalidFilePathMessage + full.string());
    int descriptor = -1;
    const ReadResult result = OpenRegularFile(full, maxBytes, descriptor, size);
    if (result != ReadResult::Read)
        TESSALY_LOG(Level::Error, ReadFailureLine(result, full, maxBytes));
    return descriptor;
}

bool ReadIfItStartsWith(const FolderSet& folders, const fs::path& path, std::string_view start, std::string& stream,
                        int32_t location, uint64_t maxBytes)
{
    const fs::path full = FullPath(folders, path, location);
    if (!IsValidFilePath(full))
        TESSALY_LOG(Level::Error, InvalidFilePathMessage + full.string());
    std::string bytes;
    const ReadResult result = ReadWholeFile(full, bytes, start, maxBytes);
    if (result != ReadResult::Read)
    {
        TESSALY_LOG(Level::Error, ReadFailureLine(result, full, maxBytes));
        return false;
    }
    stream = std::move(bytes);
    return true;
}

namespace
{

enum class StaleTemporaries
{
    OfTarget,
    SweptAtStartUp,
};

bool WriteReplacing(const fs::path& full, const FileImage& image, StaleTemporaries stale)
{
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
    if (stale == StaleTemporaries::OfTarget)
        RemoveStaleTemporariesOf(full);
    if (!ReplaceFile(full, image))
    {
        TESSALY_LOG(Level::Error, "Could not write to file: " + full.string());
        return false;
    }
    return true;
}

}

bool Write(const FolderSet& folders, const fs::path& path, const std::string& stream, int32_t location)
{
    return WriteReplacing(FullPath(folders, path, location), FileImage(stream), StaleTemporaries::OfTarget);
}

bool WriteInSweptFolder(const FolderSet& folders, const fs::path& path, const std::string& stream, int32_t location)
{
    return WriteInSweptFolder(folders, path, FileImage(stream), location);
}

bool WriteInSweptFolder(const FolderSet& folders, const fs::path& path, const FileImage& image, int32_t location)
{
    return WriteReplacing(FullPath(folders, path, location), image, StaleTemporaries::SweptAtStartUp);
}

void RemoveStaleTemporaries(const FolderSet& folders, const fs::path& path, int32_t location)
{
    RemoveStaleTemporariesOf(FullPath(folders, path, location));
}

void RemoveStaleTemporariesIn(const fs::path& base, const fs::path& relative)
{
    RemoveStaleTemporariesWhere(base / relative, [](std::string_view) { return true; });
}

bool Delete(const fs::path& base, const fs::path& path)
{
    const fs::path full = base / path;
    if (!IsValidFilePath(full))
        TESSALY_LOG(Level::Error, InvalidFilePathMessage + full.string());
    std::error_code error;
    BeforeChange();
    const bool removed = fs::remove(full, error);
    if (error)
    {
        TESSALY_LOG(Level::Error, "Failed to delete file: " + error.message() + " - The file may be read-only?");
        return false;
    }
    return removed;
}

bool DeleteIfPresent(const fs::path& base, const fs::path& path)
{
    const fs::path full = base / path;
    std::error_code error;
    if (fs::symlink_status(full, error).type() != fs::file_type::not_found)
        return Delete(base, path);
    // A file is gone only where its folder can be seen: a folder that dropped out still holds it.
    std::error_code folderError;
    if (fs::is_directory(full.parent_path(), folderError))
        return true;
    TESSALY_LOG(Level::Error, "Failed to delete file: its folder " + full.parent_path().string() + " cannot be reached");
    return false;
}

bool Rename(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    if (fs::exists(to, error))
    {
        TESSALY_LOG(Level::Error, "Could not rename " + from.string() + ": " + to.string() + " already exists");
        return false;
    }
    return RenameOver(from, to);
}

bool RenameOver(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    BeforeChange();
    fs::rename(from, to, error);
    if (error)
    {
        TESSALY_LOG(Level::Error, Describe("rename file", from, error));
        return false;
    }
    return true;
}

void SetBeforeChangeHook(void (*hook)())
{
    BeforeChangeHook = hook;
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

MediaDeletion DeleteRecordingMedia(const fs::path& base, const fs::path& relative, const std::string& prefix,
                                   const std::vector<std::string>& extensions, const std::vector<std::string>& keptStems)
{
    MediaDeletion outcome = MediaDeletion::Nothing;
    for (const fs::path& entry : ListDirectory(base, relative))
    {
        const fs::path extension = entry.extension();
        const bool listed = std::find(extensions.begin(), extensions.end(), extension.native()) != extensions.end();
        const bool kept = std::find(keptStems.begin(), keptStems.end(), entry.stem().native()) != keptStems.end();
        if (!listed || kept || !entry.filename().native().starts_with(prefix) ||
            extension.native() == KeptVideoExtension)
            continue;
        std::error_code error;
        if (fs::remove(entry, error))
            outcome = MediaDeletion::Removed;
        if (error)
        {
            TESSALY_LOG(Level::Error, Describe("delete file", entry, error));
            return MediaDeletion::Failed;
        }
    }
    return outcome;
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

std::optional<FolderStamp> StampProjectFolder(const FolderSet& folders, const fs::path& subFolder)
{
    // A file system that keeps times to the nanosecond takes them from the kernel's clock, which
    // steps at most every hundredth of a second: five steps are waited. One that keeps whole
    // seconds, or FAT's two, shows no fraction: its step is waited for.
    constexpr int64_t FineClockWait = int64_t{50'000'000};
    constexpr int64_t CoarseClockWait = int64_t{2'000'000'000};
    struct stat status{};
    if (::stat((folders.ProjectFolder / subFolder).c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto nanoseconds = [](const timespec& time) { return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; };
    FolderStamp stamp;
    stamp.Device = status.st_dev;
    stamp.Inode = status.st_ino;
    stamp.ModifiedNanoseconds = nanoseconds(status.st_mtim);
    const int64_t wait = status.st_mtim.tv_nsec != 0 ? FineClockWait : CoarseClockWait;
    stamp.Settled = stamp.ModifiedNanoseconds < nanoseconds(now) - wait;
    return stamp;
}

bool IsUnsafeInFileName(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
}

std::optional<uint32_t> IdInFileName(const fs::path& entry)
{
    const std::string name = entry.filename().native();
    uint64_t id = 0;
    size_t digits = 0;
    for (; digits < name.size() && name[digits] >= '0' && name[digits] <= '9' && id <= UINT32_MAX; ++digits)
        id = id * 10 + static_cast<uint64_t>(name[digits] - '0');
    if (digits == 0 || id > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(id);
}

}
