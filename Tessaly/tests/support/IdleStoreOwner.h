#pragma once

#include <cstdint>
#include <optional>

#include "Tessaly/ProjectRecords.h"
#include "Tessaly/String.h"
#include "core/settings/StoreOwner.h"

namespace TessalyTest
{

// The owner of stores built on their own (benches, fuzz targets): it says no to every question,
// so nothing records, no additive take runs and nothing is equipped but what Equipped names.
class IdleStoreOwner : public Tessaly::StoreOwner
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

}
