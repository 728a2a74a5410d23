#pragma once

#include <cstdint>

#include "Tessaly/Equipment.h"
#include "Tessaly/Export.h"
#include "Tessaly/ImageBuffer.h"
#include "Tessaly/SceneRecords.h"
#include "Tessaly/SnapshotData.h"
#include "Tessaly/String.h"
#include "Tessaly/ViewportImage.h"

// The project's snapshots: saved framings of the live camera with a thumbnail each, kept by id
// in "Snapshots/<id>.snap" and written by the next MAIN_Update after a change.
namespace Tessaly::API
{

TESSALY_C_API uint32_t SNAP_GetNumSnapshots();
// In ascending id order; 0 past the end.
TESSALY_C_API uint32_t SNAP_GetSnapShotIDFromIndex(int32_t index);
TESSALY_C_API bool SNAP_GetSnapshotData(uint32_t id, SnapshotData* out);
TESSALY_C_API bool SNAP_SetSnapshotData(uint32_t id, const SnapshotData* in);
// Named after the take name and version, made unique; returns the new id.
TESSALY_C_API uint32_t SNAP_TakeSnapshot(const SceneObject* level);
// Captures the live state again; the name and level stay.
TESSALY_C_API bool SNAP_RetakeData(uint32_t id);
// False, and nothing removed from disk, when there is no such snapshot; its file goes at the
// next MAIN_Update.
TESSALY_C_API bool SNAP_DeleteSnapshot(uint32_t id);
TESSALY_C_API bool SNAP_GotoSnapshot(uint32_t id);
// Works on a copy: the stored snapshot is left as it is. Outputs untouched when false.
TESSALY_C_API bool SNAP_RestoreSnapshot(uint32_t id, double* masterSequenceTime, bool* lensFound, bool* cameraFound);
// RGBA pixels with packed rows.
TESSALY_C_API bool SNAP_SetThumbnail(uint32_t id, const ViewportImage* image);
// Kept as a packed four-channel copy (RGB and BGR gain an opaque alpha); other formats and rows
// shorter than the width are refused. No pixels or a width or height of 0 clears the thumbnail.
// The snapshot's file is written at once.
TESSALY_C_API bool SNAP_SetThumbnailBuffer(uint32_t id, const ImageBuffer* image);
// The stored thumbnail, its pixels owned by the core until the thumbnail is replaced or the
// snapshot deleted or reloaded. False, out untouched, when there is no snapshot or no pixels.
TESSALY_C_API bool SNAP_GetThumbnailBuffer(uint32_t id, ImageBuffer* out);
// A hash of the stored thumbnail's size, format and pixels: the same while the thumbnail is the
// same (also once its file was loaded again), another once any of it changed; 0 when there is no
// snapshot or no pixels. What shows a thumbnail can tell by it whether it must be shown again.
TESSALY_C_API uint64_t SNAP_GetThumbnailHash(uint32_t id);
// True only with an RGBA thumbnail to hand out; false, out untouched, for none, no pixels, or a
// thumbnail of another format (read that one with SNAP_GetThumbnailBuffer).
TESSALY_C_API bool SNAP_GetThumbnail(uint32_t id, ViewportImage* out);
// The thumbnail as an image file in the format of the path's extension (".png", ".jpg", ...),
// upright and in its own colours; false when there is none or the extension is not an image's.
TESSALY_C_API bool SNAP_ExportThumbnailBuffer(uint32_t id, const String& path);
// Saves the changed snapshots, then loads them all again from their files; a change whose
// file could not be written stays as it is.
TESSALY_C_API void SNAP_ReloadSnapshots();

}
