#include "core/Main.h"

namespace Tessaly
{

Main& Main::Get()
{
    // Function-local: constructed once even when several threads ask first.
    static Main instance;
    return instance;
}

Main::Main()
    : GlobalSettingsStore(std::make_unique<GlobalSettings>(*this)),
      ProjectSettingsStore(std::make_unique<ProjectSettings>(*GlobalSettingsStore, *this))
{
}

// The project store reads the global one, so it goes first.
Main::~Main()
{
    ProjectSettingsStore.reset();
    GlobalSettingsStore.reset();
}

bool Main::IsRecording() const
{
    return EngineClientRecording;
}

const CameraSettings& Main::EquippedCamera() const
{
    return ProjectSettingsStore->Camera;
}

// The core keeps no axis-input offsets yet, so a lock change has nothing to re-base.
void Main::RebaseAxisLocks(const AxisInputSettings&, const AxisInputSettings&) {}

// No additive take can run yet: the core records no takes.
bool Main::IsAdditiveInPreview() const
{
    return false;
}

bool Main::IsAdditiveActive() const
{
    return false;
}

void Main::ApplyAdditiveChannelChange(AdditiveChannel) {}

void Main::MarkAdditiveSettingsForCompanion() {}

void Main::SetRecordingTakeFocusMethod(uint8_t) {}

std::optional<uint16_t> Main::HighestTakeVersion(const String&) const
{
    return std::nullopt;
}

}
