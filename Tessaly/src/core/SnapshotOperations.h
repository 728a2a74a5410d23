#pragma once

#include <cstdint>

#include "Tessaly/ImageBuffer.h"
#include "Tessaly/SceneRecords.h"
#include "Tessaly/SnapshotData.h"
#include "Tessaly/String.h"

namespace Tessaly
{

class Main;

// What the snapshot exports do with Main's stores and file store.
namespace SnapshotOperations
{

// A new snapshot of the live state under the project's next id, changed so the next update
// writes it; returns the id.
uint32_t Take(Main& main, const SceneObject& level);
bool Retake(Main& main, uint32_t id);
// Replaces the snapshot's data and marks it changed; false when there is no such snapshot and,
// with one line, for data that is not usable (see IsUsableSnapshotData): the stored data stays.
bool SetData(Main& main, uint32_t id, const SnapshotData& data);
// Stores the thumbnail (see SnapshotEntry::SetThumbnailImage), writes the snapshot's file at
// once and marks it changed.
bool SetThumbnail(Main& main, uint32_t id, const ImageBuffer& image);
// The thumbnail as an image file of the path's format; false without pixels.
bool ExportThumbnail(Main& main, uint32_t id, const String& path);

}

}
