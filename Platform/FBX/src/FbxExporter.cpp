/*
 * Checks an export's destination and format, then writes a scene there as one complete file.
 * Initialize must succeed before Export, which builds the element tree, encodes it fully in memory
 * and hands the bytes to WriteWhole. That function writes a temporary file next to the target and
 * renames it into place, so a failed write leaves an existing target as it was. Failures are
 * reported through a false result and the text in Status.
 */
#include "FbxExporter.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "FbxDocument.h"
#include "FbxScene.h"

namespace fs = std::filesystem;

namespace
{

// Takes the error number as an argument, because calls made between the failure and the report may
// overwrite errno.
std::string SystemError(const std::string& what, const fs::path& path, int error)
{
    return what + " " + path.string() + ": " + std::strerror(error);
}

// Named like the core's own temporary files, "<name>.tmp<process id>-<counter>", so that
// a write cut short is recognised and cleared the same way.
fs::path TemporaryPathFor(const fs::path& target)
{
    // The process id separates processes and the atomic counter separates calls within one, giving
    // names like "scene.fbx.tmp412-1". Staying in the target's folder keeps the later rename
    // within one directory.
    static std::atomic<uint64_t> counter{0};
    fs::path temporary = target;
    temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    return temporary;
}

// Empty on success, else what failed.
std::string WriteWhole(const fs::path& target, const std::string& bytes)
{
    const fs::path temporary = TemporaryPathFor(target);
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return SystemError("Cannot create", temporary, errno);
    const char* next = bytes.data();
    size_t left = bytes.size();
    int failure = 0;
    while (left > 0 && failure == 0)
    {
        // A write may take fewer bytes than asked: 40 of 100 moves next by 40 and leaves 60 for
        // another round.
        const ssize_t count = ::write(descriptor, next, left);
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 sets no errno, so it is reported as EIO; without that the loop could repeat
        // with no progress.
        if (count <= 0)
            failure = count < 0 ? errno : EIO;
        else
        {
            next += count;
            left -= static_cast<size_t>(count);
        }
    }
    // The data is flushed before the rename, so that the target's name does not come to refer to
    // contents still unwritten after a crash.
    if (failure == 0 && ::fsync(descriptor) != 0)
        failure = errno;
    // The descriptor is closed on failure too, but an earlier error is kept as the one to report.
    if (::close(descriptor) != 0 && failure == 0)
        failure = errno;
    std::error_code error;
    if (failure == 0)
    {
        fs::rename(temporary, target, error);
        if (!error)
            return {};
        failure = error.value();
    }
    fs::remove(temporary, error);
    return SystemError("Cannot write", target, failure);
}

}

FbxIOSettings* FbxIOSettings::Create(FbxManager* manager, const char* name)
{
    return manager != nullptr ? manager->Adopt(std::make_unique<FbxIOSettings>(*manager, nullptr, name)) : nullptr;
}

FbxExporter* FbxExporter::Create(FbxManager* manager, const char* name)
{
    return manager != nullptr ? manager->Adopt(std::make_unique<FbxExporter>(*manager, nullptr, name)) : nullptr;
}

bool FbxExporter::Initialize(const char* path, int fileFormat, FbxIOSettings*)
{
    // Cleared first, so that a failed call does not leave the exporter ready with an earlier path.
    Initialized = false;
    Status.Clear();
    if (path == nullptr || *path == '\0')
    {
        Status.SetError("No file name given");
        return false;
    }
    if (fileFormat != -1 && fileFormat != BinaryFormat && fileFormat != AsciiFormat)
    {
        Status.SetError("Unknown file format " + std::to_string(fileFormat));
        return false;
    }
    const fs::path target(path);
    // A bare name such as "scene.fbx" has no parent path and is checked against the current
    // directory.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    if (!fs::is_directory(folder, error))
    {
        Status.SetError("The folder of " + target.string() + " does not exist");
        return false;
    }
    Path = path;
    // The default of -1 ends up as binary here.
    Format = fileFormat == AsciiFormat ? AsciiFormat : BinaryFormat;
    Initialized = true;
    return true;
}

bool FbxExporter::Export(FbxScene* scene)
{
    Status.Clear();
    if (!Initialized)
    {
        Status.SetError("The exporter is not initialized");
        return false;
    }
    if (scene == nullptr)
    {
        Status.SetError("No scene given");
        return false;
    }
    const FbxFile::Element document = FbxFile::BuildDocument(*scene);
    const std::string bytes =
        Format == AsciiFormat ? FbxFile::EncodeAscii(document) : FbxFile::EncodeBinary(document, FbxFile::Version);
    if (bytes.empty())
    {
        Status.SetError("The scene is too large for a binary FBX file");
        return false;
    }
    const std::string failure = WriteWhole(Path, bytes);
    Status.SetError(failure);
    return failure.empty();
}
