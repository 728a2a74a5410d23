#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/GlobalSettings.h"
#include "core/settings/ProjectSettings.h"
#include "core/settings/StoreOwner.h"

namespace TessalyTest
{

// Answers the stores' questions as a test sets them and records the focus methods handed on.
class ProjectTestOwner : public Tessaly::StoreOwner
{
public:
    bool Recording = false;
    bool AdditiveInPreview = false;
    bool AdditiveActive = false;
    std::vector<uint8_t> TakeFocusMethods;
    Tessaly::CameraSettings Camera;

    bool IsRecording() const override { return Recording; }
    const Tessaly::CameraSettings& EquippedCamera() const override { return Camera; }
    void RebaseAxisLocks(const Tessaly::AxisInputSettings&, const Tessaly::AxisInputSettings&) override {}
    bool IsAdditiveInPreview() const override { return AdditiveInPreview; }
    bool IsAdditiveActive() const override { return AdditiveActive; }
    void ApplyAdditiveChannelChange(Tessaly::AdditiveChannel) override {}
    void MarkAdditiveSettingsForCompanion() override {}
    void SetRecordingTakeFocusMethod(uint8_t focusMethod) override { TakeFocusMethods.push_back(focusMethod); }
    std::optional<uint16_t> HighestTakeVersion(const String&) const override { return std::nullopt; }
};

// A project store beside a real global store, both answered by one test owner.
class ProjectSettingsFixture : public ::testing::Test
{
protected:
    ProjectTestOwner Owner;
    Tessaly::GlobalSettings Global{Owner};
    Tessaly::ProjectSettings Project{Global, Owner};
};

}
