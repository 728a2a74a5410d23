#pragma once

#include <cstdint>
#include <functional>

#include "Tessaly/Export.h"
#include "Tessaly/TakeRecords.h"

// Each hook moves the host's callable into one slot of the core, replacing what was
// there; an empty callable clears the slot. Slots fire synchronously inside the call
// that caused the change, on that call's thread, and may call back into the API.
namespace Tessaly::API
{

using HookCallback = std::function<void()>;
using IdHookCallback = std::function<void(uint32_t)>;
using IntHookCallback = std::function<void(int32_t)>;
using BoolHookCallback = std::function<void(bool)>;
using CustomPropertyHookCallback = std::function<void(const CustomFbxProperty&)>;

TESSALY_C_API void DELEGATE_HookOnConfigChanged(HookCallback callback);
TESSALY_C_API void DELEGATE_HookOnProjectSettingsChanged(HookCallback callback);
TESSALY_C_API void DELEGATE_HookOnSnapshotDataChanged(IdHookCallback callback);
TESSALY_C_API void DELEGATE_HookOnRecordingDataChanged(IdHookCallback callback);
TESSALY_C_API void DELEGATE_HookOnRecordingStart(HookCallback callback);
TESSALY_C_API void DELEGATE_HookOnRecordingStartPreRoll(HookCallback callback);
TESSALY_C_API void DELEGATE_HookOnRecordingStop(IdHookCallback callback);
TESSALY_C_API void DELEGATE_HookOnCameraSettingsChanged(HookCallback callback);
TESSALY_C_API void DELEGATE_HookOnLensesModified(HookCallback callback);
TESSALY_C_API void DELEGATE_HookOnSensorsModified(HookCallback callback);
TESSALY_C_API void DELEGATE_HookOnOverlaysModified(HookCallback callback);
// REV_UpdateCustomPropertyValue, unless the host made the change, with the property it was given.
TESSALY_C_API void DELEGATE_HookOnCustomPropertyModified(CustomPropertyHookCallback callback);
TESSALY_C_API void DELEGATE_HookOnPlatformSettingsModified(HookCallback callback);
TESSALY_C_API void DELEGATE_HookOnFocusSettingsModified(HookCallback callback);
TESSALY_C_API void DELEGATE_HookOnAdditiveRecordingSettingsModified(HookCallback callback);
TESSALY_C_API void DELEGATE_HookOnTakeRecorderTriggered(HookCallback callback);

// The OSC commands a host can take over. These fire on the OSC receive thread after the core
// lock is released, so a host hands the work to its own thread.
// Receives the reset-to-zero command's axis mask (bit 0 x, 1 y, 2 z: a set bit keeps that axis)
// in place of the core clearing the offsets itself.
TESSALY_C_API void DELEGATE_OSC_HookOnSetZeroToZero(IntHookCallback callback);
// The skip-to-frame command's frame number; without a hook the command does nothing.
TESSALY_C_API void DELEGATE_OSC_HookOnSkipToFrameNumber(IntHookCallback callback);
// The lock-camera-location flag, after the core stored the three location locks.
TESSALY_C_API void DELEGATE_OSC_HookOnLockCameraLocation(BoolHookCallback callback);

}
