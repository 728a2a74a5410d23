// TScriptInterface: an object together with its view as a native interface it implements.
#pragma once

#include "UObject/Object.h"

template <typename InterfaceType>
class TScriptInterface
{
public:
	TScriptInterface() = default;
	TScriptInterface(std::nullptr_t) {}
	template <typename ObjectType>
	TScriptInterface(ObjectType* Object) : ObjectPointer(Object), InterfacePointer(Object)
	{
	}

	UObject* GetObject() const { return ObjectPointer; }
	InterfaceType* GetInterface() const { return InterfacePointer; }
	explicit operator bool() const { return InterfacePointer != nullptr; }

private:
	UObject* ObjectPointer = nullptr;
	InterfaceType* InterfacePointer = nullptr;
};
