#include "devices/NdiFixture.h"

#include "devices/NdiOutputSlot.h"
#include "support/LogCapture.h"

namespace TessalyTest
{

namespace
{

void StartClean()
{
    Tessaly::GetNdiOutput().Stop();
    NdiStandIn_Reset();
    DrainLog();
}

}

void NdiFixture::SetUp()
{
    StartClean();
}

void NdiFixture::TearDown()
{
    StartClean();
}

std::vector<uint8_t>& NdiFixture::KeptPixels(size_t count, uint8_t seed)
{
    return Kept.emplace_back(TestPixels(count, seed));
}

std::vector<uint8_t> TestPixels(size_t count, uint8_t seed)
{
    std::vector<uint8_t> pixels(count);
    for (size_t i = 0; i < count; ++i)
        pixels[i] = static_cast<uint8_t>(seed + i * 7);
    return pixels;
}

NdiStandInFrame LastSentFrame()
{
    NdiStandInFrame frame{};
    EXPECT_TRUE(NdiStandIn_GetFrame(NdiStandIn_FrameCount() - 1, &frame)) << "no frame was sent";
    return frame;
}

}
