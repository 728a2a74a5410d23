#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/camera/CameraParameters.h"
#include "core/camera/CameraStateTracking.h"
#include "core/settings/ProjectSettings.h"
#include "core/settings/ProjectSettingsFixture.h"
#include "persistence/Serialization.h"

namespace TessalyTest
{

// Every value of the store away from its default. The chroma-key list holds colour i at
// R = i, so the read order of its numbered members shows.
void FillSampleProject(Tessaly::ProjectSettings& project, int chromaKeyColorCount);

// Lists flattened into plain values, so whole lists compare at once.
std::vector<float> Components(const Tessaly::DynamicArray<Tessaly::LinearColor>& colors);
std::vector<float> Values(const Tessaly::DynamicArray<float>& list);
std::vector<std::string> Names(const Tessaly::DynamicArray<String>& list);
std::vector<float> Fields(const Tessaly::OverlayData& overlays);

nlohmann::json Parsed(const std::string& text);

// The live camera objects of a project store, as the core object holds them.
struct ProjectCameraRig
{
    ProjectCameraRig(const Tessaly::GlobalSettings& global, Tessaly::ProjectSettings& project,
              const Tessaly::StoreOwner& owner)
        : Lens(global, project, owner), Tracking(global, project)
    {
    }

    Tessaly::LiveCamera Live() { return {Lens, Tracking}; }

    Tessaly::CameraParameters Lens;
    Tessaly::CameraStateTracking Tracking;
};

// A project store with a real global store beside it, and an empty log queue at the start.
class ProjectDocumentFixture : public ProjectSettingsFixture
{
protected:
    void SetUp() override;

    std::string Written();
    bool Load(const std::string& text);
    bool Load(const nlohmann::json& document);

    ProjectCameraRig Camera{Global, Project, Owner};
};

}
