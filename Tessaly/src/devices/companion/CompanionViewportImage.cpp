/*
 * Encodes one viewport image as JPEG and hands it to the companion network manager for sending.
 */
#include "devices/companion/CompanionViewportImage.h"

#include "devices/companion/CompanionAppNetworkManager.h"
#include "devices/companion/CompanionUiPayloads.h"
#include "takes/export/ImageHandling.h"

namespace Tessaly
{

namespace
{

constexpr uint8_t ViewportJpegQuality = 50;

}

bool SendViewportJpeg(CompanionAppNetworkManager& network, const ImageBuffer& image)
{
    const JpegBytes jpeg = CompressJPEG(ViewportJpegQuality, image);
    // Without encoded bytes nothing is sent.
    if (!jpeg.Bytes)
        return false;
    // The bytes belong to jpeg, so the pointer is good only until this function returns.
    return network.SendData(static_cast<uint8_t>(CompanionUiPackage::ViewportImage), jpeg.Bytes.get(),
                            static_cast<uint32_t>(jpeg.Size), PacketPriority::Immediate,
                            PacketReliability::UnreliableSequenced);
}

}
