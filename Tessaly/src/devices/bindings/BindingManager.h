#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "Tessaly/Bindings.h"
#include "devices/bindings/BindingTargets.h"
#include "devices/joysticks/JoystickData.h"
#include "devices/joysticks/JoystickManager.h"

namespace Tessaly
{

// Turns joystick input into camera control and named actions: two ordered lists of bindings,
// the capture of the next input into a binding, the per-frame evaluation and the queue of fired
// actions. It is also the core's joystick registry, and takes every joystick's data through its
// own subscription. Bindings are per-user settings: every change is counted in the per-user
// store, which saves them. Callers hold the core lock.
class BindingManager final : public JoystickManager
{
public:
    // An input at least this far out is taken by a capture.
    static constexpr float CaptureThreshold = 0.5f;

    explicit BindingManager(GlobalSettings& global);
    ~BindingManager() override;

    uint32_t GetNumCameraBindings() const { return static_cast<uint32_t>(CameraBindings.size()); }
    uint32_t GetNumActionBindings() const { return static_cast<uint32_t>(ActionBindings.size()); }
    bool GetCameraBindingAtIndex(uint32_t index, CameraBinding& out) const;
    bool GetActionBindingAtIndex(uint32_t index, ActionBinding& out) const;
    // Return the new binding's index.
    int32_t AddCameraBinding(const CameraBinding& binding);
    int32_t AddActionBinding(const ActionBinding& binding);
    // A camera binding's dead zone is held within 0..1.
    bool SetCameraBinding(uint32_t index, const CameraBinding& binding);
    bool SetActionBinding(uint32_t index, const ActionBinding& binding);
    // Later bindings move down one place; a capture into the removed binding is cancelled, one
    // into a later binding follows it.
    bool RemoveCameraBinding(uint32_t index);
    bool RemoveActionBinding(uint32_t index);
    // No bindings, no capture, no queued actions; what the joysticks last delivered stays.
    void Reset();

    // Captures the next clear joystick input into the binding.
    void BindCamera(uint32_t index);
    void BindAction(uint32_t index);
    bool IsBinding() const { return Capture.has_value(); }
    void AbortBinding() { Capture.reset(); }

    void OnJoystickData(uint32_t joystickId, const JoystickData& data);
    // One capture attempt; an ambiguous or too small input leaves the capture pending.
    bool TryAssignBinding(uint32_t joystickId, const JoystickData& data);

    // Once per frame, after the sources delivered: unless a capture is pending, the camera
    // bindings, then the actions, then the roll-over that makes each joystick's newest
    // snapshot its held state.
    void EvaluateFrame(double deltaSeconds, const BindingTargets& targets);
    void UpdateCameraBindings(double deltaSeconds, const BindingTargets& targets);
    void UpdateActionBindings();
    void RollOverJoystickStates();

    bool GetNextActionEvent(ActionEvent& out);

private:
    enum class BindingList : uint8_t
    {
        Camera,
        Action,
    };

    struct CaptureTarget
    {
        BindingList List;
        uint32_t Index;
    };

    // The values at the end of the last evaluated frame and what arrived since.
    struct JoystickState
    {
        JoystickData Held;
        std::vector<JoystickData> Snapshots;
    };

    void StartCapture(BindingList list, uint32_t index, size_t count, const char* function);
    void FollowRemoval(BindingList list, uint32_t index);
    void ApplyCameraBinding(const CameraBinding& binding, float value, double deltaSeconds,
                            const BindingTargets& targets);

    int32_t CallbackId = 0;
    std::vector<CameraBinding> CameraBindings;
    std::vector<ActionBinding> ActionBindings;
    std::optional<CaptureTarget> Capture;
    std::deque<ActionEvent> ActionEvents;
    std::map<uint32_t, JoystickState> JoystickStates;
};

}
