#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Tessaly/ProjectRecords.h"
#include "Tessaly/String.h"
#include "core/Log.h"

namespace Tessaly
{

// The collaboration product, used only when its module is already loaded in this process:
// found among the loaded modules, never loaded here, and bound function by function. A slot
// stays null when its function is missing, so every caller checks the slot it calls.
class HlvdInterop
{
public:
    using SetAssetViewModeFunction = void (*)(const void* asset, bool viewMode);
    using IsAssetInViewModeFunction = bool (*)(const void* asset, uint64_t* viewState);
    using IsInViewModeFunction = bool (*)();
    using GetMyOpenScenesFunction = void (*)(const uint64_t** sceneIds, int32_t* count);
    using BroadcastRecordingStopFunction = void (*)(const String* takeName);
    using BroadcastFinishExportFunction = void (*)(int32_t checkpointIdentifier, uint64_t value);
    using GetHistoryEndFunction = uint64_t (*)();
    using GetStringPropertyFunction = bool (*)(uint64_t assetId, int32_t property, bool resolved, int32_t flags,
                                               const char** text);
    using CheckpointFunction = bool (*)(const ShotTrackingCheckpoint* checkpoint);
    using UnloadLoadedCheckpointFunction = void (*)();
    using GetLoadedCheckpointIDFunction = uint64_t (*)();
    using GetNumCheckpointsFunction = int32_t (*)();
    using GetCheckpointInformationFunction = bool (*)(uint32_t index, ShotTrackingCheckpoint* checkpoint);

    static HlvdInterop& Get();

    HlvdInterop(const HlvdInterop&) = delete;
    HlvdInterop& operator=(const HlvdInterop&) = delete;

    // Scans the loaded modules again; the first whose path holds a module name is the product.
    void Refresh();
    bool GrabAPIFunctions();
    void* GetFuncAddress(const std::string& name) const;
    bool IsInstalled() const;
    // A product loaded since the last search is looked for first; false when none takes it.
    bool EnterCheckpoint(const ShotTrackingCheckpoint& checkpoint);
    bool ExitCheckpoint(const ShotTrackingCheckpoint& checkpoint);

private:
    const std::array<std::string, 3> moduleNames{"OrvikCore.so", "HalvardCore.so", "HlvdCore.so"};
    void* moduleHandle = nullptr;

public:
    SetAssetViewModeFunction SetAssetViewMode = nullptr;
    IsAssetInViewModeFunction IsAssetInViewMode = nullptr;
    // No product function answers this query, so the slot is never bound.
    IsInViewModeFunction IsInViewMode = nullptr;
    GetMyOpenScenesFunction GetMyOpenScenes = nullptr;
    BroadcastRecordingStopFunction BroadcastVantorRecordingStop = nullptr;
    BroadcastFinishExportFunction BroadcastVantorFinishLevelSequenceExport = nullptr;
    GetHistoryEndFunction GetHistoryEnd = nullptr;
    GetStringPropertyFunction GetStringProperty = nullptr;
    CheckpointFunction LoadCheckpoint = nullptr;
    CheckpointFunction UnloadCheckpoint = nullptr;
    UnloadLoadedCheckpointFunction UnloadLoadedCheckpoint = nullptr;
    GetLoadedCheckpointIDFunction GetLoadedCheckpointID = nullptr;
    GetNumCheckpointsFunction GetNumCheckpoints = nullptr;
    GetCheckpointInformationFunction GetCheckpointInformationAtIndex = nullptr;

private:
    HlvdInterop() = default;

    // False when the product lacks the name; the caller says so under its own name.
    template <typename Function>
    bool Bind(Function& slot, const std::string& name)
    {
        slot = reinterpret_cast<Function>(GetFuncAddress(name));
        return slot != nullptr;
    }
};

}
