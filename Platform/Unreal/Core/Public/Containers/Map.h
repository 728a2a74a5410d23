// TMap: one value per key, found by GetTypeHash and ==, iterated in slot order (see
// SparseHash.h). Adding an existing key replaces its value where it stands.
#pragma once

#include "Containers/SparseHash.h"
#include "Templates/Tuple.h"

// Stores key and value pairs in a TSparseHash and adds the map's rules on top. Writes go through
// Emplace or FindOrAdd, which look the key up first because the storage's AddNew does not; reads
// go through Find. Pointers and references to values hold until their pair is removed or an added
// key makes the slots reallocate.
template <typename KeyType, typename ValueType>
class TMap
{
public:
	using ElementType = TPair<KeyType, ValueType>;

private:
	struct FKeyOf
	{
		static const KeyType& Get(const ElementType& Element) { return Element.Key; }
	};
	using FStorage = UE::Core::Private::TSparseHash<ElementType, KeyType, FKeyOf>;

public:
	TMap() = default;
	// With a repeated key the last value in the list wins.
	TMap(std::initializer_list<ElementType> List) { for (const ElementType& Pair : List) Add(Pair.Key, Pair.Value); }

	int32 Num() const { return Storage.Num(); }
	bool IsEmpty() const { return Num() == 0; }

	// An existing pair keeps its key object and gets the new value. Under a key type whose ==
	// ignores case, adding "ABC" over "abc" leaves the key spelt "abc".
	template <typename K, typename V>
	ValueType& Emplace(K&& Key, V&& Value)
	{
		if (ElementType* Existing = Storage.Find(Key))
		{
			Existing->Value = ValueType(std::forward<V>(Value));
			return Existing->Value;
		}
		return Storage.AddNew(ElementType(KeyType(std::forward<K>(Key)), ValueType(std::forward<V>(Value)))).Value;
	}
	ValueType& Add(const KeyType& Key, const ValueType& Value) { return Emplace(Key, Value); }
	ValueType& Add(const KeyType& Key, ValueType&& Value) { return Emplace(Key, std::move(Value)); }
	// Resets the value of an existing key to its default, where FindOrAdd would leave it alone.
	ValueType& Add(const KeyType& Key) { return Emplace(Key, ValueType()); }
	ValueType& FindOrAdd(const KeyType& Key)
	{
		if (ElementType* Existing = Storage.Find(Key)) return Existing->Value;
		return Storage.AddNew(ElementType(Key, ValueType())).Value;
	}

	ValueType* Find(const KeyType& Key) { ElementType* Pair = Storage.Find(Key); return Pair ? &Pair->Value : nullptr; }
	const ValueType* Find(const KeyType& Key) const { const ElementType* Pair = Storage.Find(Key); return Pair ? &Pair->Value : nullptr; }
	// Returns a copy, or a default value when the key is absent, so the two cases cannot be told
	// apart if defaults are stored.
	ValueType FindRef(const KeyType& Key) const { const ValueType* Value = Find(Key); return Value ? *Value : ValueType(); }
	ValueType& FindChecked(const KeyType& Key) { ValueType* Value = Find(Key); check(Value); return *Value; }
	const ValueType& FindChecked(const KeyType& Key) const { const ValueType* Value = Find(Key); check(Value); return *Value; }
	ValueType& operator[](const KeyType& Key) { return FindChecked(Key); }
	const ValueType& operator[](const KeyType& Key) const { return FindChecked(Key); }
	bool Contains(const KeyType& Key) const { return Storage.Find(Key) != nullptr; }
	// Walks the slots, so the cost grows with the map; of several equal values the first in slot
	// order is reported.
	const KeyType* FindKey(const ValueType& Value) const
	{
		for (const ElementType& Pair : Storage) if (Pair.Value == Value) return &Pair.Key;
		return nullptr;
	}

	int32 Remove(const KeyType& Key) { return Storage.Remove(Key); }
	bool RemoveAndCopyValue(const KeyType& Key, ValueType& OutValue)
	{
		const ValueType* Value = Find(Key);
		if (!Value) return false;
		// Copied before the removal, which destroys the pair that Value points into.
		OutValue = *Value;
		Remove(Key);
		return true;
	}
	void Empty() { Storage.Empty(); }
	void Reset() { Storage.Empty(); }

	int32 GetKeys(TArray<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		for (const ElementType& Pair : Storage) OutKeys.Add(Pair.Key);
		return OutKeys.Num();
	}
	void GenerateValueArray(TArray<ValueType>& OutValues) const
	{
		OutValues.Reset();
		for (const ElementType& Pair : Storage) OutValues.Add(Pair.Value);
	}

	// Ignores order. Keys are unique, so equal counts and a match for each pair here leave no room
	// for an extra pair in Other.
	bool operator==(const TMap& Other) const
	{
		if (Num() != Other.Num()) return false;
		for (const ElementType& Pair : Storage)
		{
			const ValueType* OtherValue = Other.Find(Pair.Key);
			if (!OtherValue || !(*OtherValue == Pair.Value)) return false;
		}
		return true;
	}

	// Gives access to the whole pair. Change the value alone: the slot is filed under the hash of
	// its present key, and an altered key would not be found.
	auto begin() { return Storage.begin(); }
	auto end() { return Storage.end(); }
	auto begin() const { return Storage.begin(); }
	auto end() const { return Storage.end(); }

private:
	FStorage Storage;
};
