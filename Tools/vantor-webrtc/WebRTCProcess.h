#pragma once

#include "ProcessOptions.h"

namespace Tessaly::WebRTC
{

// The process's life: reports Ready, streams the frames the core announces in the ring, reports
// the client count and every log line over the control channel, and returns 0 once the core
// asks it to stop or its end of the channel goes away. Takes both descriptors over.
int RunWebRTCProcess(const ProcessOptions& options, int controlDescriptor, int ringDescriptor);

}
