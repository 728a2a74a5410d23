// The reflected records and enums through which the engine modules name, edit and pass the
// core's equipment, settings and per-take data, by domain. A source that needs one domain
// includes its header.
#pragma once

#include "Records/VantorCameraStructs.h"
#include "Records/VantorIdentifierStructs.h"
#include "Records/VantorLensStructs.h"
#include "Records/VantorOutputStructs.h"
#include "Records/VantorRecordingStructs.h"
#include "Records/VantorTrackingStructs.h"
