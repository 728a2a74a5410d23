// TSubclassOf: a class that is T or derives from it.
#pragma once

#include "UObject/Class.h"

// Holds a bare UClass pointer and tests it against T at each read, not when it is set, so a class
// outside T reads back as null.
template <typename T>
class TSubclassOf
{
public:
	TSubclassOf() = default;
	TSubclassOf(UClass* InClass) : Class(InClass) {}

	UClass* Get() const { return Class && Class->IsChildOf(T::StaticClass()) ? Class : nullptr; }
	operator UClass*() const { return Get(); }
	UClass* operator->() const { return Get(); }
	UClass* operator*() const { return Get(); }
	T* GetDefaultObject() const { return Get() ? static_cast<T*>(Get()->GetDefaultObject()) : nullptr; }

private:
	UClass* Class = nullptr;
};
