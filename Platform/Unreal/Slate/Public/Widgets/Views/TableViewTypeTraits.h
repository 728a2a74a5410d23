// TListTypeTraits: what a list needs to know of its item type: the type that can also hold
// "no item" (a shared reference's is a shared pointer), and that items are the same only when
// they are the same object.
#pragma once

#include "CoreMinimal.h"

template <typename ItemType>
struct TListTypeTraits;

template <typename ObjectType, ESPMode Mode>
struct TListTypeTraits<TSharedPtr<ObjectType, Mode>>
{
	using NullableType = TSharedPtr<ObjectType, Mode>;
	static NullableType MakeNullPtr() { return NullableType(); }
	static NullableType ToNullable(const TSharedPtr<ObjectType, Mode>& Item) { return Item; }
	static bool IsPtrValid(const NullableType& Item) { return Item.IsValid(); }
	static const void* Identity(const TSharedPtr<ObjectType, Mode>& Item) { return Item.Get(); }
	static TSharedPtr<ObjectType, Mode> NullableItemTypeConvertToItemType(const NullableType& Item) { return Item; }
};

template <typename ObjectType, ESPMode Mode>
struct TListTypeTraits<TSharedRef<ObjectType, Mode>>
{
	using NullableType = TSharedPtr<ObjectType, Mode>;
	static NullableType MakeNullPtr() { return NullableType(); }
	static NullableType ToNullable(const TSharedRef<ObjectType, Mode>& Item) { return Item; }
	static bool IsPtrValid(const NullableType& Item) { return Item.IsValid(); }
	static const void* Identity(const TSharedRef<ObjectType, Mode>& Item) { return &Item.Get(); }
	// Only for an item known to be there.
	static TSharedRef<ObjectType, Mode> NullableItemTypeConvertToItemType(const NullableType& Item) { return Item.ToSharedRef(); }
};

template <typename ObjectType>
struct TListTypeTraits<ObjectType*>
{
	using NullableType = ObjectType*;
	static NullableType MakeNullPtr() { return nullptr; }
	static NullableType ToNullable(ObjectType* Item) { return Item; }
	static bool IsPtrValid(const NullableType Item) { return Item != nullptr; }
	static const void* Identity(ObjectType* Item) { return Item; }
	static ObjectType* NullableItemTypeConvertToItemType(NullableType Item) { return Item; }
};
