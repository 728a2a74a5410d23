#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Tessaly/ProjectRecords.h"
#include "core/camera/CameraParameters.h"
#include "core/camera/CameraStateTracking.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "core/settings/StoreOwner.h"
#include "persistence/Serialization.h"

// What every fuzz target shares: fresh stores for each input, as the core object holds them,
// and an empty log queue after each input, so a long run does not grow it without end.
namespace TessalyFuzz
{

// Says no to every question: nothing records and no additive take runs.
class QuietOwner : public Tessaly::StoreOwner
{
public:
    bool IsRecording() const override { return false; }
    const Tessaly::CameraSettings& EquippedCamera() const override { return Equipped; }
    void RebaseAxisLocks(const Tessaly::AxisInputSettings&, const Tessaly::AxisInputSettings&) override {}
    bool IsAdditiveInPreview() const override { return false; }
    bool IsAdditiveActive() const override { return false; }
    void ApplyAdditiveChannelChange(Tessaly::AdditiveChannel) override {}
    void MarkAdditiveSettingsForCompanion() override {}
    void SetRecordingTakeFocusMethod(uint8_t) override {}
    std::optional<uint16_t> HighestTakeVersion(const String&) const override { return std::nullopt; }

    Tessaly::CameraSettings Equipped;
};

struct Stores
{
    QuietOwner Owner;
    Tessaly::GlobalSettings Global{Owner};
    Tessaly::ProjectSettings Project{Global, Owner};
    Tessaly::CameraParameters Lens{Global, Project, Owner};
    Tessaly::CameraStateTracking Tracking{Global, Project};

    Tessaly::LiveCamera Camera() { return {Lens, Tracking}; }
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
    if (Tessaly::Serialization::LoadGlobalSettings(document, read.Global))
    {
        Stores imported;
        import(read.Global, imported.Global);
        Stores again;
        Require(Tessaly::Serialization::LoadGlobalSettings(Tessaly::Serialization::WriteGlobalSettings(imported.Global),
                                                           again.Global),
                "the settings with the imported package read back");
    }
    DrainLog();
}

}
