// TWeakUIntrfacePtr: an interface of an object, held without keeping the object alive.
#pragma once

#include "UObject/WeakObjectPtr.h"

template <typename InterfaceType>
class TWeakUIntrfacePtr
{
public:
	TWeakUIntrfacePtr() = default;
	TWeakUIntrfacePtr(InterfaceType* Interface) : Object(dynamic_cast<UObject*>(Interface)), Interface(Interface) {}

	bool IsValid() const { return Interface && Object.IsValid(); }
	InterfaceType* Get() const { return IsValid() ? Interface : nullptr; }
	UObject* GetUObject() const { return Object.Get(); }

private:
	TWeakObjectPtr<UObject> Object;
	InterfaceType* Interface = nullptr;
};
