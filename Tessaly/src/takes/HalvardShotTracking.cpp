/*
 * Turns the product's open-scene ids into scene records, either added to a take's data or gathered
 * with a checkpoint in a fresh record. Both paths borrow the id list and then look up each name;
 * when a lookup fails, the error is logged and the scene is kept with its id alone.
 */
#include "takes/HalvardShotTracking.h"

#include <set>
#include <span>
#include <string>

#include "core/Log.h"

namespace Tessaly
{

namespace
{

// The ids belong to the product; they are read at once and never freed here.
std::span<const uint64_t> OpenSceneIds(HlvdInterop& interop)
{
    if (interop.GetMyOpenScenes == nullptr)
        return {};
    const uint64_t* ids = nullptr;
    int32_t count = 0;
    interop.GetMyOpenScenes(&ids, &count);
    // Checked before the cast, which would turn a negative count into a huge size.
    if (ids == nullptr || count <= 0)
        return {};
    return {ids, static_cast<size_t>(count)};
}

SceneInfo NamedScene(HlvdInterop& interop, uint64_t id)
{
    SceneInfo scene;
    scene.SceneID = id;
    const char* name = nullptr;
    if (interop.GetStringProperty && interop.GetStringProperty(id, 0, true, 0, &name))
        scene.SceneName = String(name);
    else
        TESSALY_LOG(Level::Error, "Could not get Scene Name string property of Asset: " + std::to_string(id));
    return scene;
}

}

void EnterRecording(HlvdInterop& interop, ShotTrackingData& data)
{
    if (!interop.IsInstalled())
        interop.Refresh();
    // One missing function is enough to leave the data untouched, even if the scene query itself
    // was bound.
    if (!interop.IsInstalled())
        return;
    for (const uint64_t id : OpenSceneIds(interop))
    {
        const SceneInfo scene = NamedScene(interop, id);
        TESSALY_LOG(Level::Info, std::string("Recording in Scene '") + scene.SceneName.c_str() + "' (" +
                                     std::to_string(id) + ")");
        data.Scenes.Add(scene);
    }
}

ShotTrackingData BuildCheckpointRecord(HlvdInterop& interop, const ShotTrackingCheckpoint& checkpoint)
{
    const std::span<const uint64_t> openScenes = OpenSceneIds(interop);
    // The set sorts and drops repeats: 7, 3, 7 becomes 3, 7. No search for the product happens
    // here, so with unbound slots the record holds the checkpoint and no scenes.
    const std::set<uint64_t> ids(openScenes.begin(), openScenes.end());
    ShotTrackingData record;
    // Assignment copies each text up to 255 characters and a terminator.
    record.Checkpoint = checkpoint;
    for (const uint64_t id : ids)
        record.Scenes.Add(NamedScene(interop, id));
    return record;
}

}
