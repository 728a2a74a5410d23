#pragma once

#include "Tessaly/ImageBuffer.h"

namespace Tessaly
{

class CompanionAppNetworkManager;

// The viewport as one JPEG image at quality 50, sent to every connected tablet as the newest
// frame (older ones still on the way may be dropped). False when it could not be encoded or the
// transport refused it.
bool SendViewportJpeg(CompanionAppNetworkManager& network, const ImageBuffer& image);

}
