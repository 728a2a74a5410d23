// The collaboration product's module as the core sees it: the functions the core binds by
// name, over a state that tests script through the HalvardStandIn_ functions.
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "HalvardRecords.h"

#define HALVARD_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{

struct ProductState
{
    std::vector<uint64_t> OpenScenes;
    // A scene without an entry has no name to give; an entry without text answers with a null text.
    std::map<uint64_t, std::optional<std::string>> SceneNames;
    std::vector<Halvard::ShotTrackingCheckpoint> Checkpoints;
    // Positions among the checkpoints whose information the product cannot give.
    std::set<size_t> UnreadableCheckpoints;
    uint64_t LoadedCheckpoint = 0;
    std::set<const void*> AssetsInViewMode;
    std::map<std::string, int32_t> Calls;
    std::string LastStoppedTake;
    int32_t LastExportedCheckpoint = 0;
    uint64_t LastExportValue = 0;
};

ProductState& State()
{
    static ProductState state;
    return state;
}

ProductState& Called(const char* function)
{
    ++State().Calls[function];
    return State();
}

bool IsKnown(const Halvard::ShotTrackingCheckpoint& checkpoint)
{
    for (const Halvard::ShotTrackingCheckpoint& known : State().Checkpoints)
        if (known.CheckpointIdentifier == checkpoint.CheckpointIdentifier)
            return true;
    return false;
}

}

HALVARD_EXPORT void SetAssetViewMode(const void* asset, bool viewMode)
{
    ProductState& state = Called(__func__);
    if (viewMode)
        state.AssetsInViewMode.insert(asset);
    else
        state.AssetsInViewMode.erase(asset);
}

// viewState receives how many assets are in view mode.
HALVARD_EXPORT bool IsAssetInViewMode(const void* asset, uint64_t* viewState)
{
    ProductState& state = Called(__func__);
    if (viewState)
        *viewState = state.AssetsInViewMode.size();
    return state.AssetsInViewMode.count(asset) > 0;
}

HALVARD_EXPORT void GetMyOpenScenes(const uint64_t** sceneIds, int32_t* count)
{
    ProductState& state = Called(__func__);
    *sceneIds = state.OpenScenes.data();
    *count = static_cast<int32_t>(state.OpenScenes.size());
}

HALVARD_EXPORT void BroadcastVantorRecordingStop(const Halvard::String* takeName)
{
    Called(__func__).LastStoppedTake = takeName ? std::string(takeName->Characters, takeName->Length) : std::string();
}

HALVARD_EXPORT void BroadcastVantorFinishLevelSequenceExport(int32_t checkpointIdentifier, uint64_t value)
{
    ProductState& state = Called(__func__);
    state.LastExportedCheckpoint = checkpointIdentifier;
    state.LastExportValue = value;
}

#ifndef HALVARD_STAND_IN_WITHOUT_HISTORY_END
HALVARD_EXPORT uint64_t GetHistoryEnd()
{
    return Called(__func__).Checkpoints.size();
}
#endif

// Only property 0, the scene name, is known.
HALVARD_EXPORT bool GetStringProperty(uint64_t assetId, int32_t property, bool, int32_t, const char** text)
{
    ProductState& state = Called(__func__);
    const auto name = state.SceneNames.find(assetId);
    if (property != 0 || name == state.SceneNames.end())
        return false;
    *text = name->second ? name->second->c_str() : nullptr;
    return true;
}

HALVARD_EXPORT bool LoadCheckpoint(const Halvard::ShotTrackingCheckpoint* checkpoint)
{
    ProductState& state = Called(__func__);
    if (!IsKnown(*checkpoint))
        return false;
    state.LoadedCheckpoint = checkpoint->CheckpointIdentifier;
    return true;
}

HALVARD_EXPORT bool UnloadCheckpoint(const Halvard::ShotTrackingCheckpoint* checkpoint)
{
    ProductState& state = Called(__func__);
    if (state.LoadedCheckpoint == 0 || state.LoadedCheckpoint != checkpoint->CheckpointIdentifier)
        return false;
    state.LoadedCheckpoint = 0;
    return true;
}

HALVARD_EXPORT void UnloadLoadedCheckpoint()
{
    Called(__func__).LoadedCheckpoint = 0;
}

HALVARD_EXPORT uint64_t GetLoadedCheckpointID()
{
    return Called(__func__).LoadedCheckpoint;
}

HALVARD_EXPORT int32_t GetNumCheckpoints()
{
    return static_cast<int32_t>(Called(__func__).Checkpoints.size());
}

HALVARD_EXPORT bool GetCheckpointInformationAtIndex(uint32_t index, Halvard::ShotTrackingCheckpoint* checkpoint)
{
    ProductState& state = Called(__func__);
    if (index >= state.Checkpoints.size() || state.UnreadableCheckpoints.count(index) > 0)
        return false;
    // Written as the product writes its record: every byte, a name of 256 characters unterminated.
    std::memcpy(checkpoint, &state.Checkpoints[index], sizeof(*checkpoint));
    return true;
}

HALVARD_EXPORT void HalvardStandIn_SetOpenScenes(const uint64_t* sceneIds, int32_t count)
{
    State().OpenScenes.assign(sceneIds, sceneIds + count);
}

// A null name makes the product answer with a null text.
HALVARD_EXPORT void HalvardStandIn_SetSceneName(uint64_t sceneId, const char* name)
{
    State().SceneNames[sceneId] = name ? std::optional<std::string>(name) : std::nullopt;
}

HALVARD_EXPORT void HalvardStandIn_AddCheckpoint(const Halvard::ShotTrackingCheckpoint* checkpoint)
{
    State().Checkpoints.push_back(*checkpoint);
}

// Counted among the checkpoints, but its information cannot be read.
HALVARD_EXPORT void HalvardStandIn_AddUnreadableCheckpoint(const Halvard::ShotTrackingCheckpoint* checkpoint)
{
    State().UnreadableCheckpoints.insert(State().Checkpoints.size());
    State().Checkpoints.push_back(*checkpoint);
}

HALVARD_EXPORT int32_t HalvardStandIn_CallCount(const char* exportName)
{
    const auto calls = State().Calls.find(exportName);
    return calls == State().Calls.end() ? 0 : calls->second;
}

HALVARD_EXPORT const char* HalvardStandIn_LastStoppedTake()
{
    return State().LastStoppedTake.c_str();
}

HALVARD_EXPORT void HalvardStandIn_LastFinishedExport(int32_t* checkpointIdentifier, uint64_t* value)
{
    *checkpointIdentifier = State().LastExportedCheckpoint;
    *value = State().LastExportValue;
}
