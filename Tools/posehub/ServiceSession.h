#pragma once

#include "PoseSource.h"

namespace PoseHub
{

// How a session with one client ended.
enum class SessionEnd
{
    EndCommand,
    ClientGone,
};

// Serves one connected client: the init packet at once, then a tracking packet per frame at the
// frame rate, until the client sends End or goes away. A Start command sets the frame rate and
// restarts the stream's clock.
SessionEnd ServeClient(int client, const PoseSource& poses, double frameRate);

}
