#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/FileImage.h"
#include "core/settings/SnapshotEntry.h"

// The snapshot file: "SNA_", the u64 byte count N of the thumbnail's pixels, the N pixel bytes,
// then the snapshot's document, which also holds the thumbnail's size and format.
namespace Tessaly
{

class GlobalSettings;

// Equipment the global packages still hold is written as they hold it, the snapshot's own
// copies otherwise. The image refers to the entry's pixels where they lie: it is valid while
// the entry keeps them.
FileImage SnapshotFileImage(uint32_t id, const SnapshotEntry& snapshot, const GlobalSettings& global);
std::string WriteSnapshotFile(uint32_t id, const SnapshotEntry& snapshot, const GlobalSettings& global);

// The snapshot's id; 0, with the reason logged, when the file is refused (bad magic, no header,
// no readable "ID"). The caller passes a new entry. A thumbnail whose pixel count does not
// match its size and format, or whose count runs past the file, is dropped and the snapshot
// kept. The embedded equipment follows the global packages where the selection still resolves.
uint32_t LoadSnapshotFile(std::string_view content, SnapshotEntry& snapshot, const GlobalSettings& global);

}
