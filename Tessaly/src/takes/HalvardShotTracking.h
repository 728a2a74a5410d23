#pragma once

#include "Tessaly/ProjectRecords.h"
#include "takes/HlvdInterop.h"

namespace Tessaly
{

// Fills a new take's record with the collaboration scenes open at its start, in the order the
// product gives them; without the product the record keeps its defaults.
void EnterRecording(HlvdInterop& interop, ShotTrackingData& data);

// The record that replaces a take's own when a checkpoint is attached to it: the checkpoint
// and the scenes open now, each scene once, by ascending id.
ShotTrackingData BuildCheckpointRecord(HlvdInterop& interop, const ShotTrackingCheckpoint& checkpoint);

}
