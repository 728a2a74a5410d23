// A file or folder made immutable, as `chattr +i` makes it: nobody, the superuser included, may
// write, replace or delete it (nor add to a folder) until the guard ends.
#pragma once

#include <filesystem>

class FScopedImmutableFile
{
public:
	explicit FScopedImmutableFile(std::filesystem::path InPath);
	~FScopedImmutableFile();
	FScopedImmutableFile(const FScopedImmutableFile&) = delete;
	FScopedImmutableFile& operator=(const FScopedImmutableFile&) = delete;

	// False where the file system or the process's rights do not allow the attribute.
	bool IsSet() const { return bSet; }

private:
	std::filesystem::path Path;
	bool bSet = false;
};
