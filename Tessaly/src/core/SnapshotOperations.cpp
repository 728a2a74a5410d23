#include "core/SnapshotOperations.h"

#include <string>

#include "core/Log.h"
#include "core/Main.h"
#include "core/UsableSnapshotData.h"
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

bool SetData(Main& main, uint32_t id, const SnapshotData& data)
{
    SnapshotEntry* snapshot = main.Project().FindSnapshot(id);
    if (snapshot == nullptr)
        return false;
    if (!IsUsableSnapshotData(data))
    {
        TESSALY_LOG_AS("SNAP_SetSnapshotData", Level::Warning,
                       "Refused the data of snapshot " + std::to_string(id) +
                           ": every number must be finite and no rotation may be zero.");
        return false;
    }
    snapshot->Data = data;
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
