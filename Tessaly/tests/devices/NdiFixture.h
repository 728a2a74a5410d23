#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "NdiStandIn.h"

namespace TessalyTest
{

// Each test starts and ends with no NDI output running, a fresh stand-in runtime and an
// empty log.
class NdiFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // TestPixels that live until the teardown has stopped the sender, as the runtime may read
    // the last frame sent until then.
    std::vector<uint8_t>& KeptPixels(size_t count, uint8_t seed);

private:
    std::deque<std::vector<uint8_t>> Kept;
};

// Bytes that differ from their neighbours, so a shifted or stale copy shows.
std::vector<uint8_t> TestPixels(size_t count, uint8_t seed);

// The newest frame the stand-in received; fails the test when there is none.
NdiStandInFrame LastSentFrame();

}
