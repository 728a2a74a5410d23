// TObjectIterator: every live object of a class (derived classes included) in the registry's
// object order, class default objects included, as in the engine.
#pragma once

#include "UObject/Object.h"

namespace UE::ObjectIterator
{
	// The live objects of Class (not marked as garbage), in object order.
	COREUOBJECT_API TArray<UObject*> GetObjectsOfClass(const UClass* Class);
}

template <typename T>
class TObjectIterator
{
public:
	TObjectIterator() : Objects(UE::ObjectIterator::GetObjectsOfClass(T::StaticClass())) {}

	explicit operator bool() const { return Index < Objects.Num(); }
	TObjectIterator& operator++() { ++Index; return *this; }
	T* operator*() const { return static_cast<T*>(Objects[Index]); }
	T* operator->() const { return static_cast<T*>(Objects[Index]); }

private:
	TArray<UObject*> Objects;
	int32 Index = 0;
};
