// The view the live camera made when a snapshot was taken, as its marker's thumbnail frames it.
#pragma once

#include "Camera/CameraView.h"

#include "Tessaly/SnapshotData.h"

// From the snapshot's focal length and fixed focus with its own lens and format: the lens's own
// filmback and focal length when it has them in use, its squeeze and overscan. None on a format
// without a usable width or height.
TOptional<FCameraView> SnapshotCameraView(const Tessaly::SnapshotData& Snapshot);
