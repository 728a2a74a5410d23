#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Tessaly/ProjectRecords.h"
#include "core/camera/CameraParameters.h"
#include "core/camera/CameraStateTracking.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "devices/bindings/BindingManager.h"
#include "persistence/Serialization.h"
#include "support/IdleStoreOwner.h"

// What every fuzz target shares: fresh stores for each input, as the core object holds them,
// and an empty log queue after each input, so a long run does not grow it without end.
namespace TessalyFuzz
{

struct Stores
{
    TessalyTest::IdleStoreOwner Owner;
    Tessaly::GlobalSettings Global{Owner};
    Tessaly::ProjectSettings Project{Global, Owner};
    Tessaly::CameraParameters Lens{Global, Project, Owner};
    Tessaly::CameraStateTracking Tracking{Global, Project};
    Tessaly::BindingManager Bindings{Global};

    Tessaly::LiveCamera Camera() { return {Lens, Tracking}; }
    Tessaly::GlobalPeers Peers() { return {Bindings, Project.GetCameraSettings()}; }
};

std::string Text(const uint8_t* data, size_t size);

// Stops the run where a fuzzer sees it: a document the core wrote must read back.
void Require(bool condition, const char* what);

void DrainLog();

// The bytes as the package under key of a per-user settings document. The entries read are
// imported into a second store as the engine's assets are, and that store's written document
// must read back.
template <typename Import>
void FuzzPackage(const char* key, const uint8_t* data, size_t size, Import import)
{
    Stores read;
    const std::string document = std::string("{\"") + key + "\": " + Text(data, size) + "\n}";
    if (Tessaly::Serialization::LoadGlobalSettings(document, read.Global, read.Peers()))
    {
        Stores imported;
        import(read.Global, imported.Global);
        Stores again;
        Require(Tessaly::Serialization::LoadGlobalSettings(Tessaly::Serialization::WriteGlobalSettings(imported.Global, imported.Peers()),
                                                           again.Global, again.Peers()),
                "the settings with the imported package read back");
    }
    DrainLog();
}

}
