#include "persistence/RecordMembersJson.h"

namespace Tessaly
{

void ReadNumberOnly(const nlohmann::json& object, const char* key, uint64_t& field, const ReadSite& site) noexcept
{
    const nlohmann::json* member = FindMember(object, key);
    if (member != nullptr && member->is_boolean())
    {
        // The byte read refuses booleans with the library's own message; the field stays.
        uint8_t refused = 0;
        GuardedRead(object, key, EnumByte{refused}, site);
        return;
    }
    GuardedRead(object, key, field, site);
}

}
