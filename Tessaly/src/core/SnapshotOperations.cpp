#include "core/SnapshotOperations.h"

#include "core/Main.h"
#include "takes/export/ImageFile.h"

namespace Tessaly::SnapshotOperations
{

uint32_t Take(Main& main, const SceneObject& level)
{
    ProjectSettings& project = main.Project();
    SnapshotEntry snapshot;
    main.CaptureSnapshotData(snapshot.Data);
    snapshot.Data.Name = project.MakeUniqueSnapshotName().c_str();
    snapshot.Data.SceneLocation = level;
    const uint32_t id = project.GetNextSnapshotId();
    project.MarkSnapshotChanged(id);
    if (project.FindSnapshot(id) == nullptr)
        project.AddSnapshot(id, std::move(snapshot));
    return id;
}

bool Retake(Main& main, uint32_t id)
{
    SnapshotEntry* snapshot = main.Project().FindSnapshot(id);
    if (snapshot == nullptr)
        return false;
    main.CaptureSnapshotData(snapshot->Data);
    main.Project().MarkSnapshotChanged(id);
    return true;
}

bool SetThumbnail(Main& main, uint32_t id, const ImageBuffer& image)
{
    SnapshotEntry* snapshot = main.Project().FindSnapshot(id);
    if (snapshot == nullptr || !snapshot->SetThumbnailImage(image))
        return false;
    if (main.Serializer().HasAbsoluteProjectFolder())
        main.Serializer().SaveSnapshot(id, main.Project(), main.Global());
    main.Project().MarkSnapshotChanged(id);
    return true;
}

bool ExportThumbnail(Main& main, uint32_t id, const String& path)
{
    const SnapshotEntry* snapshot = main.Project().FindSnapshot(id);
    return WriteImageToDisk(snapshot != nullptr ? snapshot->GetThumbnail() : ImageBuffer(),
                            std::filesystem::path(std::string(path.c_str(), path.len())));
}

}
