// TPair: a key and a value, the element of a TMap.
#pragma once

#include "Templates/TypeHash.h"

// Holds a key and a value side by side, compares both for equality, and is built by copying, by
// forwarding or through MakeTuple.
template <typename KeyType, typename ValueType>
struct TPair
{
	KeyType Key;
	ValueType Value;

	TPair() = default;
	TPair(const KeyType& InKey, const ValueType& InValue) : Key(InKey), Value(InValue) {}
	template <typename K, typename V>
	TPair(K&& InKey, V&& InValue) : Key(std::forward<K>(InKey)), Value(std::forward<V>(InValue)) {}

	bool operator==(const TPair& Other) const { return Key == Other.Key && Value == Other.Value; }
};

// Decay strips references and const, so the pair holds its own values; a string literal is kept as
// a pointer, not as an array.
template <typename K, typename V>
TPair<std::decay_t<K>, std::decay_t<V>> MakeTuple(K&& Key, V&& Value)
{
	return {std::forward<K>(Key), std::forward<V>(Value)};
}
