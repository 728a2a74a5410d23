#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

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

// A key read from a file: a fresh one takes the next id, and the next id is lifted
// above the key so later fresh keys never collide with it.
template <typename Key>
Key ClaimLoadedKey(uint32_t& nextId, Key key)
{
    if (IsFreshKey(key))
        KeyNumber(key) = nextId;
    // The largest id wraps to 0 and lifts nothing.
    nextId = std::max(nextId, KeyNumber(key) + 1);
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
