/*
 * Keeps the table of joysticks and passes their input on to callbacks. An identity maps to a
 * numeric id, and the id leads to the name and counts stored at registration. A separate list of
 * ids gives the joysticks an index order. Incoming data is copied, its axes are brought into
 * range, and the callbacks are then called in order of their ids.
 */
#include "devices/joysticks/JoystickManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/Log.h"
#include "core/settings/GlobalSettings.h"

namespace Tessaly
{

namespace
{

// Sources hand in whatever their devices or packets carry.
float HeldInRange(float axis)
{
    // NaN fails both comparisons in clamp and would come out unchanged, so it is turned into a
    // centred axis first. Infinities end at -1 or 1.
    if (std::isnan(axis))
        return 0.0f;
    return std::clamp(axis, -1.0f, 1.0f);
}

}

JoystickManager::JoystickManager(GlobalSettings& global) : Global(global)
{
}

// The counts are narrowed to uint8_t when stored, so callers must keep them below 256: 300 would
// be stored as 44. An identity that already has an id, whether from an earlier registration or
// from AssignJoystickId, keeps it and does not mark the bindings as changed.
uint32_t JoystickManager::RegisterJoystick(const JoystickGUID& guid, const std::string& name, uint32_t numAxes,
                                           uint32_t numButtons)
{
    uint32_t id = 0;
    if (!FindJoystickId(guid, id))
    {
        id = NextJoystickId;
        AssignJoystickId(guid, id);
        Global.MarkBindingsChanged();
    }
    // A returning joystick keeps what it was first registered with.
    Entries.try_emplace(id, JoystickEntry{name, static_cast<uint8_t>(numAxes), static_cast<uint8_t>(numButtons)});
    // Registering again must not list the joystick twice, since the position in this list is the
    // index that GetJoystickInfoFromIndex takes.
    if (std::find(JoystickList.begin(), JoystickList.end(), id) == JoystickList.end())
        JoystickList.push_back(id);
    return id;
}

void JoystickManager::AssignJoystickId(const JoystickGUID& guid, uint32_t id)
{
    // Saturates rather than wrap to 0, where the first joysticks' ids lie.
    const uint32_t above = id == std::numeric_limits<uint32_t>::max() ? id : id + 1;
    // Keeps the next free id above every id assigned so far: with 3 next, assigning 7 moves it to
    // 8, and assigning 2 afterwards leaves it at 8.
    NextJoystickId = std::max(NextJoystickId, above);
    // An identity that already has an id keeps it, and the new one is ignored.
    Ids.try_emplace(guid, id);
}

bool JoystickManager::FindJoystickId(const JoystickGUID& guid, uint32_t& id) const
{
    const auto pair = Ids.find(guid);
    if (pair == Ids.end())
        return false;
    // Written only on success, so the caller's value survives a failed lookup.
    id = pair->second;
    return true;
}

void JoystickManager::DispatchJoystickData(uint32_t joystickId, const JoystickData& data)
{
    JoystickData held = data;
    std::transform(held.Axes.begin(), held.Axes.end(), held.Axes.begin(), HeldInRange);
    // A callback may add or remove callbacks: each runs from its own copy, and the walk resumes
    // after the id it called.
    for (auto next = Callbacks.begin(); next != Callbacks.end();)
    {
        const int32_t callbackId = next->first;
        // Copied because a callback that removes itself destroys the stored function while it is
        // still running.
        const JoystickDataCallback callback = next->second;
        callback(joystickId, held);
        // Searched afresh because the call may have erased the current entry. With ids 1, 2 and 3,
        // if 1 removes 2, the walk goes on to 3. A callback added during the walk gets a higher id
        // and so still receives this data.
        next = Callbacks.upper_bound(callbackId);
    }
}

int32_t JoystickManager::AddJoystickDataCallback(JoystickDataCallback callback)
{
    TESSALY_LOG(Level::Info, "Adding new joystick data callback.");
    ++LastCallbackId;
    Callbacks.emplace(LastCallbackId, std::move(callback));
    return LastCallbackId;
}

void JoystickManager::RemoveJoystickDataCallback(uint32_t callbackId)
{
    // The range is checked before the cast, since an id above the int32_t maximum would turn
    // negative. Such ids take the same path as unknown ones.
    const auto callback = callbackId <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())
                              ? Callbacks.find(static_cast<int32_t>(callbackId))
                              : Callbacks.end();
    if (callback == Callbacks.end())
    {
        TESSALY_LOG(Level::Error, "Trying to delete non-existing callback with ID: " + std::to_string(callbackId));
        return;
    }
    TESSALY_LOG(Level::Info, "Removing joystick data callback.");
    Callbacks.erase(callback);
}

bool JoystickManager::GetJoystickInfoFromIndex(uint32_t index, JoystickInfo& out) const
{
    if (index >= JoystickList.size())
    {
        TESSALY_LOG(Level::Warning, "Trying to access joystick info for invalid index " + std::to_string(index) +
                                        " (number of joysticks: " + std::to_string(Entries.size()) + ")");
        return false;
    }
    // The index is a position in registration order, not a joystick id, so the id is fetched
    // before the entry can be found.
    const uint32_t id = JoystickList[index];
    const auto entry = Entries.find(id);
    if (entry == Entries.end())
    {
        TESSALY_LOG(Level::Error, "This should never happen! Joystick ID was found, but Joystick was not!");
        return false;
    }
    out.JoystickID = id;
    out.Name = String(entry->second.Name.c_str());
    out.NumAxes = entry->second.NumAxes;
    out.NumButtons = entry->second.NumButtons;
    return true;
}

}
