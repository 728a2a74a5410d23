#pragma once

#include <filesystem>

namespace TestFiles
{

// Makes a file immutable (chattr +i) while it lives: no process, not even one run as root, removes,
// renames or writes it. Made() is false where the file system has no such flag.
class ImmutableFile
{
public:
    explicit ImmutableFile(std::filesystem::path file);
    ~ImmutableFile();
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    bool Made() const { return IsMade; }
    // Lifts the flag (chattr -i) before the end.
    void Release();

private:
    bool SetFlag(bool immutable) const;

    std::filesystem::path File;
    bool IsMade = false;
};

}
