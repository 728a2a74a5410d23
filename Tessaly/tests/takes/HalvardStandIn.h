#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Tessaly/ProjectRecords.h"

namespace TessalyTest
{

// A stand-in of the collaboration product loaded into this test process, with the calls that
// script it and read what it was told. A loaded stand-in stays loaded: the core keeps a
// handle on it for the life of the process.
class HalvardStandIn
{
public:
    explicit HalvardStandIn(const char* path);

    void SetOpenScenes(const std::vector<uint64_t>& sceneIds) const;
    // A null name makes the product answer with a null text.
    void SetSceneName(uint64_t sceneId, const char* name) const;
    void AddCheckpoint(const Tessaly::ShotTrackingCheckpoint& checkpoint) const;

    int32_t CallCount(const char* exportName) const;
    std::string LastStoppedTake() const;
    std::pair<int32_t, uint64_t> LastFinishedExport() const;

private:
    template <typename Function>
    Function Find(const char* name) const;

    void* handle;
};

}
