#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Tessaly/Containers.h"
#include "persistence/JsonWrite.h"

// The JSON forms of the records' lists, and walking the lists without trusting their counts.
namespace Tessaly
{

// The slots in use; a count from outside the core never reaches past the storage.
template <typename T, int32_t N>
std::span<const T> UsedElements(const FixedArray<T, N>& list)
{
    return {list.Items, static_cast<size_t>(std::clamp(list.Count, int32_t{0}, N))};
}

template <typename T>
std::span<const T> UsedElements(const DynamicArray<T>& list)
{
    if (list.Data == nullptr)
        return {};
    return {list.Data, std::min(list.Count, list.Capacity)};
}

// A list's elements in turn: an array's in order, an object's member values in the order of
// their names (index 10 before index 2), any other value as the one element.
template <typename Visit>
void ForEachListElement(const nlohmann::json& list, Visit visit)
{
    if (!list.is_array() && !list.is_object())
    {
        visit(list);
        return;
    }
    for (const nlohmann::json& element : list)
        visit(element);
}

// A JSON array of numbers, [] when the list is empty.
nlohmann::json FloatListToJSON(const DynamicArray<float>& list);

// Adds one member per element, named by the prefix and the index in decimal. An object that
// receives no member stays as it was, null for a new one.
template <typename T, typename Write>
void AddNumberedMembers(nlohmann::json& object, std::string_view prefix, const DynamicArray<T>& list, Write write)
{
    const std::span<const T> elements = UsedElements(list);
    for (size_t index = 0; index < elements.size(); ++index)
        SetMember(object, (std::string(prefix) + std::to_string(index)).c_str(), write(elements[index]));
}

}
