#include "core/FolderFileCount.h"

namespace Tessaly
{

uint32_t FolderFileCount::Count(const FolderSet& folders)
{
    const std::optional<FileSystem::FolderStamp> stamp = FileSystem::StampProjectFolder(folders, SubFolder);
    // A listing made while the folder's last change was recent may have missed a change that
    // came within the same step of the file system's clock: only a settled one is kept.
    if (stamp && ListedStamp && ListedStamp->Settled && ListedStamp->SameFolderState(*stamp))
        return Files;
    Files = FileSystem::CountProjectFiles(folders, SubFolder, Extension);
    ListedStamp = stamp;
    return Files;
}

}
