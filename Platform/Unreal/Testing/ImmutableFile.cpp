#include "ImmutableFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace
{
	bool SetImmutable(const std::filesystem::path& Path, bool bImmutable)
	{
		const int File = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
		if (File < 0) return false;
		int Flags = 0;
		bool bDone = ::ioctl(File, FS_IOC_GETFLAGS, &Flags) == 0;
		if (bDone)
		{
			Flags = bImmutable ? (Flags | FS_IMMUTABLE_FL) : (Flags & ~FS_IMMUTABLE_FL);
			bDone = ::ioctl(File, FS_IOC_SETFLAGS, &Flags) == 0;
		}
		::close(File);
		return bDone;
	}
}

FScopedImmutableFile::FScopedImmutableFile(std::filesystem::path InPath) : Path(std::move(InPath)), bSet(SetImmutable(Path, true))
{
}

FScopedImmutableFile::~FScopedImmutableFile()
{
	if (bSet) SetImmutable(Path, false);
}
