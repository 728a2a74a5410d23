#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>

#include "Tessaly/SceneRecords.h"

// Key handling shared by the four equipment maps of the per-user store: lenses and
// cameras are keyed by identifier, formats and frame-rate presets by number.
namespace Tessaly
{

inline bool IsFreshKey(const AssetIdentifier& key)
{
    return key.ID == 0 && key.AssetPath.len() == 0;
}

inline bool IsFreshKey(uint32_t key)
{
    return key == 0;
}

inline uint32_t& KeyNumber(AssetIdentifier& key)
{
    return key.ID;
}

inline uint32_t& KeyNumber(uint32_t& key)
{
    return key;
}

// Ids are never reused, so a map's next id only ever rises. It is counted wider than an id, so it
// never wraps to 0 (which asks for a fresh id): once past the largest id, no fresh id is left.
using IdCounter = uint64_t;

// The next fresh id, or nothing when every id has been given out.
inline std::optional<uint32_t> TakeFreshId(IdCounter& next)
{
    if (next > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return static_cast<uint32_t>(next++);
}

// A key read from a file: a fresh one takes the next id, and the next id is lifted above the
// key so later fresh keys never collide with it. Nothing when a fresh key finds no id left.
template <typename Key>
std::optional<Key> ClaimLoadedKey(IdCounter& next, Key key)
{
    if (IsFreshKey(key))
    {
        const std::optional<uint32_t> id = TakeFreshId(next);
        if (!id)
            return std::nullopt;
        KeyNumber(key) = *id;
    }
    next = std::max(next, IdCounter{KeyNumber(key)} + 1);
    return key;
}

// The key of the index-th entry in the map's own order, or the empty key.
template <typename Map>
typename Map::key_type KeyAtIndex(const Map& map, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= map.size())
        return {};
    return std::next(map.begin(), index)->first;
}

}
