#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Tessaly/Bindings.h"
#include "devices/joysticks/JoystickData.h"
#include "devices/joysticks/JoystickGUID.h"

namespace Tessaly
{

class GlobalSettings;

// What the registry knows of a joystick from its first registration in this run.
struct JoystickEntry
{
    std::string Name;
    uint8_t NumAxes = 0;
    uint8_t NumButtons = 0;
};

// The registry of joysticks from every source. Each identity keeps its numeric id across runs
// through the saved identity-to-id pairs, so a binding finds its joystick whatever order the
// devices come in; an unplugged joystick keeps its id and entry. Sources deliver snapshots
// under an id and every subscriber receives them. Callers hold the core lock.
class JoystickManager
{
public:
    using GuidMap = std::map<JoystickGUID, uint32_t>;

    // New pairs are saved in the per-user file, so their changes are counted there.
    explicit JoystickManager(GlobalSettings& global);
    JoystickManager(const JoystickManager&) = delete;
    JoystickManager& operator=(const JoystickManager&) = delete;
    virtual ~JoystickManager() = default;

    // The identity's id, a new one for an unknown identity.
    uint32_t RegisterJoystick(const JoystickGUID& guid, const std::string& name, uint32_t numAxes,
                              uint32_t numButtons);
    // An identity that already has an id keeps it; later new ids lie above this one.
    void AssignJoystickId(const JoystickGUID& guid, uint32_t id);
    bool FindJoystickId(const JoystickGUID& guid, uint32_t& id) const;
    const GuidMap& GetJoystickIds() const { return Ids; }

    // Axis values are held within -1..1 before anyone sees them; NaN counts as centred.
    void DispatchJoystickData(uint32_t joystickId, const JoystickData& data);
    int32_t AddJoystickDataCallback(JoystickDataCallback callback);
    void RemoveJoystickDataCallback(uint32_t callbackId);

    uint32_t GetNumJoysticks() const { return static_cast<uint32_t>(Entries.size()); }
    bool GetJoystickInfoFromIndex(uint32_t index, JoystickInfo& out) const;

protected:
    GlobalSettings& Global;

private:
    std::map<uint32_t, JoystickEntry> Entries;
    uint32_t NextJoystickId = 0;
    std::vector<uint32_t> JoystickList; // in order of first registration
    int32_t LastCallbackId = 0;
    std::map<int32_t, JoystickDataCallback> Callbacks;
    GuidMap Ids;
};

}
