#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Tessaly/GlobalSectionRecords.h"
#include "Tessaly/ProjectRecords.h"
#include "core/Callback.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/StoreOwner.h"

namespace TessalyTest
{

// Answers the store's questions with whatever the test sets, and records what the
// store asked of it.
class GlobalSettingsOwner : public Tessaly::StoreOwner
{
public:
    bool Recording = false;
    Tessaly::CameraSettings Equipped;
    bool AdditiveInPreview = false;
    // The highest take version per recording name.
    std::map<std::string, uint16_t> HighestVersions;

    // Runs inside the re-base, to see what the store holds at that moment.
    Tessaly::Callback<> DuringRebase;

    std::vector<std::pair<Tessaly::AxisInputSettings, Tessaly::AxisInputSettings>> Rebases;
    std::vector<Tessaly::AdditiveChannel> AppliedChannels;
    int CompanionMarks = 0;

    bool IsRecording() const override { return Recording; }
    const Tessaly::CameraSettings& EquippedCamera() const override { return Equipped; }
    void RebaseAxisLocks(const Tessaly::AxisInputSettings& previous, const Tessaly::AxisInputSettings& next) override
    {
        Rebases.emplace_back(previous, next);
        Tessaly::Fire(DuringRebase);
    }
    bool IsAdditiveInPreview() const override { return AdditiveInPreview; }
    bool IsAdditiveActive() const override { return false; }
    void ApplyAdditiveChannelChange(Tessaly::AdditiveChannel channel) override { AppliedChannels.push_back(channel); }
    void MarkAdditiveSettingsForCompanion() override { ++CompanionMarks; }
    void SetRecordingTakeFocusMethod(uint8_t) override {}
    std::optional<uint16_t> HighestTakeVersion(const String& recordingName) const override
    {
        const auto entry = HighestVersions.find(std::string(recordingName.c_str(), recordingName.len()));
        if (entry == HighestVersions.end())
            return std::nullopt;
        return entry->second;
    }
};

// A store at its construction state, owned by a settable owner.
class GlobalSettingsFixture : public ::testing::Test
{
protected:
    GlobalSettingsOwner Owner;
    Tessaly::GlobalSettings Settings{Owner};
};

// Counts how often a slot fires.
inline void CountFires(Tessaly::Callback<>& slot, int& fires)
{
    slot = [&fires] { ++fires; };
}

}
