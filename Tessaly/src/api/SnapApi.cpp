/*
 * Gives API callers access to snapshots by numeric id: they can be counted, read, taken, retaken,
 * restored and deleted, and their thumbnails moved in and out. Plain lookups go to the project
 * held by Main, while taking, retaking, editing and exporting go through SnapshotOperations. The
 * work on stored snapshots runs under the core lock, and results are copied into structs the
 * caller supplies.
 */
#include "Tessaly/API/SnapApi.h"

#include <optional>

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"
#include "core/SnapshotOperations.h"

namespace Tessaly::API
{

namespace
{

SnapshotEntry* Find(uint32_t id)
{
    // The result points at the stored entry and is null for an unknown id. Callers hold the core
    // lock while they use it.
    return Main::Get().Project().FindSnapshot(id);
}

// The snapshot's thumbnail, when the snapshot exists and holds pixels.
std::optional<ImageBuffer> StoredThumbnail(uint32_t id)
{
    const SnapshotEntry* snapshot = Find(id);
    if (snapshot == nullptr)
        return std::nullopt;
    const ImageBuffer thumbnail = snapshot->GetThumbnail();
    if (thumbnail.Data == nullptr)
        return std::nullopt;
    return thumbnail;
}

}

uint32_t SNAP_GetNumSnapshots()
try
{
    CoreLock lock;
    return static_cast<uint32_t>(Main::Get().Project().GetSnapshots().size());
}
TESSALY_API_CATCH(0u)

uint32_t SNAP_GetSnapShotIDFromIndex(int32_t index)
try
{
    CoreLock lock;
    // The sign test comes before the cast because -1 as size_t would be a huge index. A negative
    // index gives 0, the same value that is returned after an exception.
    return index < 0 ? 0 : Main::Get().Project().GetSnapshotIdAt(static_cast<size_t>(index));
}
TESSALY_API_CATCH(0u)

bool SNAP_GetSnapshotData(uint32_t id, SnapshotData* out)
try
{
    CoreLock lock;
    const SnapshotEntry* snapshot = Find(id);
    if (snapshot == nullptr || out == nullptr)
        return false;
    *out = snapshot->Data;
    return true;
}
TESSALY_API_CATCH(false)

bool SNAP_SetSnapshotData(uint32_t id, const SnapshotData* in)
try
{
    CoreLock lock;
    // The null test must stay on the left, since the right side dereferences the pointer.
    return in != nullptr && SnapshotOperations::SetData(Main::Get(), id, *in);
}
TESSALY_API_CATCH(false)

uint32_t SNAP_TakeSnapshot(const SceneObject* level)
try
{
    CoreLock lock;
    // A null level is accepted and replaced by a default-constructed SceneObject.
    return SnapshotOperations::Take(Main::Get(), level != nullptr ? *level : SceneObject());
}
TESSALY_API_CATCH(0u)

bool SNAP_RetakeData(uint32_t id)
try
{
    CoreLock lock;
    return SnapshotOperations::Retake(Main::Get(), id);
}
TESSALY_API_CATCH(false)

bool SNAP_DeleteSnapshot(uint32_t id)
try
{
    CoreLock lock;
    return Main::Get().Project().DeleteSnapshot(id);
}
TESSALY_API_CATCH(false)

bool SNAP_GotoSnapshot(uint32_t id)
try
{
    CoreLock lock;
    const SnapshotEntry* snapshot = Find(id);
    if (snapshot == nullptr)
        return false;
    // A callback fired on the way may change the snapshots.
    const SnapshotData data = snapshot->Data;
    Main::Get().GotoSnapshot(data);
    return true;
}
TESSALY_API_CATCH(false)

bool SNAP_RestoreSnapshot(uint32_t id, double* masterSequenceTime, bool* lensFound, bool* cameraFound)
try
{
    CoreLock lock;
    const SnapshotEntry* snapshot = Find(id);
    if (snapshot == nullptr)
        return false;
    // RestoreSnapshot works on a local copy, so nothing it writes there reaches the stored entry.
    // The sequence time reported below is read from this copy after the call, so it includes any
    // change made to it.
    SnapshotData copy = snapshot->Data;
    // These locals receive the results because the caller may pass null for any of the three
    // outputs.
    bool lens = false;
    bool camera = false;
    Main::Get().RestoreSnapshot(copy, lens, camera);
    if (masterSequenceTime != nullptr)
        *masterSequenceTime = copy.MasterSequenceTime;
    if (lensFound != nullptr)
        *lensFound = lens;
    if (cameraFound != nullptr)
        *cameraFound = camera;
    return true;
}
TESSALY_API_CATCH(false)

bool SNAP_SetThumbnail(uint32_t id, const ViewportImage* image)
try
{
    if (image == nullptr)
        return false;
    // The fields are filled by position, so this list must follow the order in which ImageBuffer
    // declares them.
    const ImageBuffer buffer{image->Data, image->Width, image->Height, 0, ImageFormat::RGBA, image->Flipped};
    // No lock is taken in this function: the buffer version takes it, and up to here only the
    // caller's image has been read.
    return SNAP_SetThumbnailBuffer(id, &buffer);
}
TESSALY_API_CATCH(false)

bool SNAP_SetThumbnailBuffer(uint32_t id, const ImageBuffer* image)
try
{
    CoreLock lock;
    return image != nullptr && SnapshotOperations::SetThumbnail(Main::Get(), id, *image);
}
TESSALY_API_CATCH(false)

bool SNAP_GetThumbnailBuffer(uint32_t id, ImageBuffer* out)
try
{
    CoreLock lock;
    const std::optional<ImageBuffer> thumbnail = StoredThumbnail(id);
    if (!thumbnail || out == nullptr)
        return false;
    *out = *thumbnail;
    return true;
}
TESSALY_API_CATCH(false)

uint64_t SNAP_GetThumbnailHash(uint32_t id)
try
{
    CoreLock lock;
    const SnapshotEntry* snapshot = Find(id);
    // An unknown id gives 0, as does an exception, so a caller cannot tell the two apart by the
    // hash.
    return snapshot != nullptr ? snapshot->GetThumbnailHash() : 0;
}
TESSALY_API_CATCH(uint64_t{0})

bool SNAP_GetThumbnail(uint32_t id, ViewportImage* out)
try
{
    CoreLock lock;
    const std::optional<ImageBuffer> thumbnail = StoredThumbnail(id);
    // Only RGBA pixels pass, because the ViewportImage filled below is given no format that could
    // announce another layout. Thumbnails in other formats can still be fetched with
    // SNAP_GetThumbnailBuffer.
    if (!thumbnail || thumbnail->Format != ImageFormat::RGBA || out == nullptr)
        return false;
    *out = {thumbnail->Data, thumbnail->Width, thumbnail->Height, thumbnail->Flipped};
    return true;
}
TESSALY_API_CATCH(false)

bool SNAP_ExportThumbnailBuffer(uint32_t id, const String& path)
try
{
    CoreLock lock;
    return SnapshotOperations::ExportThumbnail(Main::Get(), id, path);
}
TESSALY_API_CATCH(false)

void SNAP_ReloadSnapshots()
try
{
    CoreLock lock;
    Main::Get().ReloadSnapshots();
}
TESSALY_API_CATCH_VOID

}
