/*
 * Exports through which the host installs its callbacks, one export per slot. The slots live in
 * four places: the global settings, the project settings, the OSC object and Main itself. One
 * macro writes out each export as a complete function that takes the lock, moves the callback into
 * its slot and logs whatever escapes. The callable type of an export has to fit its slot: plain
 * notifications, or ones that carry an id, an integer, a flag or a custom property.
 */
#include "Tessaly/API/DelegateApi.h"

#include <utility>

#include "api/ApiGuard.h"
#include "core/CoreLock.h"
#include "core/Main.h"

namespace Tessaly::API
{

// Slots are written under the core lock, so none is replaced while it runs elsewhere.
#define TESSALY_DEFINE_HOOK(Export, CallableType, SlotExpression) \
    void Export(CallableType callback)                           \
    try                                                          \
    {                                                            \
        CoreLock lock;                                           \
        SlotExpression = std::move(callback);                    \
    }                                                            \
    TESSALY_API_CATCH_VOID

// The slot expression is pasted into the function body as text, so Main::Get() and the lookup
// behind it run on each call and only after the lock is taken. Pasting also makes __func__ in the
// catch part the name of the export. Assigning replaces what the slot held: a second call of the
// same export supersedes the first callback.
TESSALY_DEFINE_HOOK(DELEGATE_HookOnConfigChanged, HookCallback, Main::Get().Global().OnConfigChanged)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnProjectSettingsChanged, HookCallback, Main::Get().Global().OnProjectSettingsChanged)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnSnapshotDataChanged, IdHookCallback, Main::Get().Global().OnSnapshotDataChanged)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnRecordingDataChanged, IdHookCallback, Main::Get().Global().OnRecordingDataChanged)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnRecordingStart, HookCallback, Main::Get().OnRecordingStart)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnRecordingStartPreRoll, HookCallback, Main::Get().OnRecordingStartPreRoll)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnRecordingStop, IdHookCallback, Main::Get().OnRecordingStop)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnCameraSettingsChanged, HookCallback, Main::Get().Project().OnCameraSettingsChanged)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnLensesModified, HookCallback, Main::Get().Global().OnLensesModified)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnSensorsModified, HookCallback, Main::Get().Global().OnSensorsModified)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnOverlaysModified, HookCallback, Main::Get().Project().OnOverlaysModified)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnCustomPropertyModified, CustomPropertyHookCallback,
                    Main::Get().Project().OnCustomPropertyModified)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnPlatformSettingsModified, HookCallback,
                    Main::Get().Project().OnPlatformSettingsModified)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnFocusSettingsModified, HookCallback, Main::Get().Project().OnFocusSettingsModified)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnAdditiveRecordingSettingsModified, HookCallback,
                    Main::Get().Global().OnAdditiveRecordingSettingsModified)
TESSALY_DEFINE_HOOK(DELEGATE_HookOnTakeRecorderTriggered, HookCallback, Main::Get().Global().OnTakeRecorderTriggered)
TESSALY_DEFINE_HOOK(DELEGATE_OSC_HookOnSetZeroToZero, IntHookCallback, Main::Get().Osc().OnSetZeroToZero)
TESSALY_DEFINE_HOOK(DELEGATE_OSC_HookOnSkipToFrameNumber, IntHookCallback, Main::Get().Osc().OnSkipToFrameNumber)
TESSALY_DEFINE_HOOK(DELEGATE_OSC_HookOnLockCameraLocation, BoolHookCallback, Main::Get().Osc().OnLockCameraLocation)

#undef TESSALY_DEFINE_HOOK

}
