#include "devices/bindings/BindingManager.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "core/settings/GlobalSettings.h"

namespace Tessaly
{

namespace
{

// Logged under the asking operation's name.
void Warn(const char* function, const std::string& message)
{
    LogQueue::Push(FormatLogLine(function, __FILE__, __LINE__, message), Level::Warning);
}

bool InRange(uint32_t index, size_t count, const char* function)
{
    if (index < count)
        return true;
    Warn(function, "Index " + std::to_string(index) + " is out of bounds!");
    return false;
}

template <typename Binding>
bool CopyAt(const std::vector<Binding>& list, uint32_t index, Binding& out, const char* function)
{
    if (!InRange(index, list.size(), function))
        return false;
    out = list[index];
    return true;
}

}

BindingManager::BindingManager(GlobalSettings& global) : JoystickManager(global)
{
    CallbackId = AddJoystickDataCallback(
        [this](uint32_t joystickId, const JoystickData& data) { OnJoystickData(joystickId, data); });
}

BindingManager::~BindingManager()
{
    RemoveJoystickDataCallback(static_cast<uint32_t>(CallbackId));
}

bool BindingManager::GetCameraBindingAtIndex(uint32_t index, CameraBinding& out) const
{
    return CopyAt(CameraBindings, index, out, __func__);
}

bool BindingManager::GetActionBindingAtIndex(uint32_t index, ActionBinding& out) const
{
    return CopyAt(ActionBindings, index, out, __func__);
}

int32_t BindingManager::AddCameraBinding(const CameraBinding& binding)
{
    CameraBindings.emplace_back();
    const auto index = static_cast<uint32_t>(CameraBindings.size() - 1);
    SetCameraBinding(index, binding);
    return static_cast<int32_t>(index);
}

int32_t BindingManager::AddActionBinding(const ActionBinding& binding)
{
    ActionBindings.emplace_back();
    const auto index = static_cast<uint32_t>(ActionBindings.size() - 1);
    SetActionBinding(index, binding);
    return static_cast<int32_t>(index);
}

bool BindingManager::SetCameraBinding(uint32_t index, const CameraBinding& binding)
{
    if (!InRange(index, CameraBindings.size(), __func__))
        return false;
    CameraBinding stored = binding;
    // A NaN is no number to hold: it passes, and such a binding never moves the camera.
    if (stored.DeadZone < 0.0f || stored.DeadZone > 1.0f)
    {
        TESSALY_LOG(Level::Warning, "Invalid DeadZone value " + std::to_string(stored.DeadZone) +
                                        " for Camera Binding " + std::to_string(index) +
                                        "! Will sanitize to range 0.0 - 1.0");
        stored.DeadZone = std::clamp(stored.DeadZone, 0.0f, 1.0f);
    }
    CameraBindings[index] = stored;
    Global.MarkBindingsChanged();
    return true;
}

bool BindingManager::SetActionBinding(uint32_t index, const ActionBinding& binding)
{
    if (!InRange(index, ActionBindings.size(), __func__))
        return false;
    ActionBindings[index] = binding;
    Global.MarkBindingsChanged();
    return true;
}

bool BindingManager::RemoveCameraBinding(uint32_t index)
{
    if (!InRange(index, CameraBindings.size(), __func__))
        return false;
    CameraBindings.erase(CameraBindings.begin() + index);
    FollowRemoval(BindingList::Camera, index);
    Global.MarkBindingsChanged();
    return true;
}

bool BindingManager::RemoveActionBinding(uint32_t index)
{
    if (!InRange(index, ActionBindings.size(), __func__))
        return false;
    ActionBindings.erase(ActionBindings.begin() + index);
    FollowRemoval(BindingList::Action, index);
    Global.MarkBindingsChanged();
    return true;
}

// A capture names its target by place; it must never write past the list or into another binding.
void BindingManager::FollowRemoval(BindingList list, uint32_t index)
{
    if (!Capture || Capture->List != list || Capture->Index < index)
        return;
    if (Capture->Index == index)
        Capture.reset();
    else
        --Capture->Index;
}

void BindingManager::Reset()
{
    CameraBindings.clear();
    ActionBindings.clear();
    Capture.reset();
    ActionEvents.clear();
    Global.MarkBindingsChanged();
}

void BindingManager::BindCamera(uint32_t index)
{
    StartCapture(BindingList::Camera, index, CameraBindings.size(), __func__);
}

void BindingManager::BindAction(uint32_t index)
{
    StartCapture(BindingList::Action, index, ActionBindings.size(), __func__);
}

void BindingManager::StartCapture(BindingList list, uint32_t index, size_t count, const char* function)
{
    if (Capture)
    {
        Warn(function, "There is already a Binding going on!");
        return;
    }
    if (index >= count)
    {
        Warn(function, "Index for Binding is out of range!");
        return;
    }
    Capture = CaptureTarget{list, index};
}

bool BindingManager::GetNextActionEvent(ActionEvent& out)
{
    if (ActionEvents.empty())
        return false;
    out = ActionEvents.front();
    ActionEvents.pop_front();
    return true;
}

}
