// FWeakObjectPtr: names an object by its registry slot and serial number, so it goes null when
// the object is destroyed, collected or marked as garbage.
#pragma once

#include "UObject/Object.h"

// A slot can be reused by a later object, so the serial number has to match as well; serial 0
// means that no object was set.
struct COREUOBJECT_API FWeakObjectPtr
{
	FWeakObjectPtr() = default;
	FWeakObjectPtr(std::nullptr_t) {}
	FWeakObjectPtr(const UObject* Object) { operator=(Object); }
	FWeakObjectPtr& operator=(const UObject* Object);

	UObject* Get(bool bEvenIfGarbage = false) const;
	bool IsValid(bool bEvenIfGarbage = false) const { return Get(bEvenIfGarbage) != nullptr; }
	// Set once, and its object is gone now.
	bool IsStale() const { return ObjectSerialNumber != 0 && !IsValid(true); }
	// Tests the stored number, not the object: a pointer whose object has died is stale, not
	// explicitly null, though Get() returns null for both.
	bool IsExplicitlyNull() const { return ObjectSerialNumber == 0; }
	void Reset() { ObjectIndex = INDEX_NONE; ObjectSerialNumber = 0; }

	// Compares the stored pair without looking the object up, so two pointers to the same dead
	// object stay equal, while a stale one differs from a reset one.
	bool operator==(const FWeakObjectPtr& Other) const
	{
		return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber;
	}
	bool operator!=(const FWeakObjectPtr& Other) const { return !(*this == Other); }
	// Hashes the same two fields that equality compares, so a key's hash does not change when its
	// object dies.
	friend uint32 GetTypeHash(const FWeakObjectPtr& Weak) { return HashCombine(uint32(Weak.ObjectIndex), uint32(Weak.ObjectSerialNumber)); }

private:
	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};

template <typename T>
class TWeakObjectPtr
{
public:
	TWeakObjectPtr() = default;
	TWeakObjectPtr(std::nullptr_t) {}
	TWeakObjectPtr(const T* Object) : Weak(Object) {}
	// Takes part only where U* converts to T*, such as derived to base, which keeps the
	// static_cast in Get() valid.
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : Weak(Other.GetWeak()) {}

	TWeakObjectPtr& operator=(const T* Object) { Weak = Object; return *this; }
	T* Get(bool bEvenIfGarbage = false) const { return static_cast<T*>(Weak.Get(bEvenIfGarbage)); }
	T* operator->() const { T* Object = Get(); check(Object); return Object; }
	T& operator*() const { return *operator->(); }
	bool IsValid(bool bEvenIfGarbage = false) const { return Weak.IsValid(bEvenIfGarbage); }
	explicit operator bool() const { return IsValid(); }
	bool IsStale() const { return Weak.IsStale(); }
	bool IsExplicitlyNull() const { return Weak.IsExplicitlyNull(); }
	void Reset() { Weak.Reset(); }
	const FWeakObjectPtr& GetWeak() const { return Weak; }

	bool operator==(const TWeakObjectPtr& Other) const { return Weak == Other.Weak; }
	bool operator!=(const TWeakObjectPtr& Other) const { return Weak != Other.Weak; }
	// Goes through Get(), unlike the comparison of two weak pointers: once the object is garbage,
	// this equals nullptr and no longer the object's address.
	bool operator==(const T* Object) const { return Get() == Object; }
	friend uint32 GetTypeHash(const TWeakObjectPtr& Pointer) { return GetTypeHash(Pointer.Weak); }

private:
	FWeakObjectPtr Weak;
};
