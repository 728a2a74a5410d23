#pragma once

#include <cstddef>
#include <cstdint>

#include "Tessaly/String.h"

// How an export task ended, kept for the host until it asks. Field order and widths are part
// of the C API.
namespace Tessaly
{

struct ExportTaskResult
{
    uint32_t RecordingId = 0;
    uint8_t Type = 0;       // as ReviewExportSettings::Type
    uint8_t bSucceeded = 0; // every output file written (Native: the data was read)
    uint8_t bAborted = 0;   // ended by an abort before its output was complete
    uint32_t FilesWritten = 0;
    uint32_t FilesFailed = 0;
    String FirstFile; // the first output path; empty for Native
};

static_assert(sizeof(ExportTaskResult) == 32);
static_assert(offsetof(ExportTaskResult, RecordingId) == 0 && offsetof(ExportTaskResult, Type) == 4 &&
              offsetof(ExportTaskResult, bSucceeded) == 5 && offsetof(ExportTaskResult, bAborted) == 6 &&
              offsetof(ExportTaskResult, FilesWritten) == 8 && offsetof(ExportTaskResult, FilesFailed) == 12 &&
              offsetof(ExportTaskResult, FirstFile) == 16);

}
