#pragma once

#include <memory>

#include "core/GlobalSettings.h"
#include "core/ProjectSettings.h"
#include "core/StoreOwner.h"

namespace Tessaly
{

// The root object of the core: one per process, constructed on the first Get and
// reached by every export under the core lock. It owns the two settings stores and
// answers what they need to know of the rest of the core.
class Main final : public StoreOwner
{
public:
    static Main& Get();

    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;
    ~Main() override;

    GlobalSettings& Global() { return *GlobalSettingsStore; }
    ProjectSettings& Project() { return *ProjectSettingsStore; }

    // Set by the host while an engine multi-user client records.
    bool EngineClientRecording = false;

    bool IsRecording() const override;
    const CameraSettings& EquippedCamera() const override;
    void RebaseAxisLocks(const AxisInputSettings& previous, const AxisInputSettings& next) override;
    bool IsAdditiveInPreview() const override;
    bool IsAdditiveActive() const override;
    void ApplyAdditiveChannelChange(AdditiveChannel channel) override;
    void MarkAdditiveSettingsForCompanion() override;
    void SetRecordingTakeFocusMethod(uint8_t focusMethod) override;
    std::optional<uint16_t> HighestTakeVersion(const String& recordingName) const override;

private:
    Main();

    std::unique_ptr<GlobalSettings> GlobalSettingsStore;
    std::unique_ptr<ProjectSettings> ProjectSettingsStore;
};

}
