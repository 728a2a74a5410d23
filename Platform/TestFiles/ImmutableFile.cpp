/*
 * Sets a file's immutable flag on construction and clears it on release or destruction, reading
 * the current flags first so that the others are kept.
 */
#include "TestFiles/ImmutableFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <utility>

namespace TestFiles
{

ImmutableFile::ImmutableFile(std::filesystem::path file) : File(std::move(file))
{
    IsMade = SetFlag(true);
}

ImmutableFile::~ImmutableFile()
{
    Release();
}

void ImmutableFile::Release()
{
    if (IsMade)
        IsMade = !SetFlag(false);
}

bool ImmutableFile::SetFlag(bool immutable) const
{
    // Read-only, because an immutable file cannot be opened for writing when the flag is to be
    // lifted.
    const int descriptor = ::open(File.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    int flags = 0;
    bool set = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (set)
    {
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        set = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(descriptor);
    return set;
}

}
