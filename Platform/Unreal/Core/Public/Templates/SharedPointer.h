// Shared and weak pointers over the standard ones. Every mode is thread-safe here.
#pragma once

#include "Misc/AssertionMacros.h"

#include <memory>

// Wraps the standard shared and weak pointers in a nullable pointer, a reference meant to hold an
// object, and a weak observer. They convert into each other by copying the standard pointer that
// ToStd() exposes, so holders converted this way share one count. MakeShared and MakeShareable
// start ownership, Pin turns a weak pointer back into a strong one, and the cast functions change
// the type without starting a new count. Mode selects no code; it only makes distinct types, and
// the conversions here keep it.
enum class ESPMode : uint8 { NotThreadSafe, ThreadSafe };

// The classes name each other, so they are declared first. The default for Mode stands here
// because a default template argument may be given only once; the definitions below must not
// repeat it.
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe> class TSharedRef;
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe> class TSharedPtr;
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe> class TWeakPtr;

template <typename ObjectType, ESPMode Mode>
class TSharedPtr
{
public:
	TSharedPtr() = default;
	TSharedPtr(std::nullptr_t) {}
	explicit TSharedPtr(std::shared_ptr<ObjectType> In) : Pointer(std::move(In)) {}
	template <typename Other>
	TSharedPtr(const TSharedPtr<Other, Mode>& In) : Pointer(In.ToStd()) {}
	template <typename Other>
	TSharedPtr(const TSharedRef<Other, Mode>& In) : Pointer(In.ToStd()) {}

	ObjectType* Get() const { return Pointer.get(); }
	bool IsValid() const { return Pointer != nullptr; }
	explicit operator bool() const { return IsValid(); }
	ObjectType* operator->() const { check(IsValid()); return Pointer.get(); }
	ObjectType& operator*() const { check(IsValid()); return *Pointer; }
	void Reset() { Pointer.reset(); }
	// Zero for an empty pointer. Other threads may change the count right after it is read, so it
	// is only a snapshot.
	int32 GetSharedReferenceCount() const { return int32(Pointer.use_count()); }
	// False for an empty pointer, whose count is 0. Weak pointers are not counted, so one can
	// still be pinned after this has returned true.
	bool IsUnique() const { return Pointer.use_count() == 1; }
	TSharedRef<ObjectType, Mode> ToSharedRef() const { check(IsValid()); return TSharedRef<ObjectType, Mode>(Pointer); }
	const std::shared_ptr<ObjectType>& ToStd() const { return Pointer; }

	template <typename Other>
	bool operator==(const TSharedPtr<Other, Mode>& In) const { return Pointer == In.ToStd(); }
	bool operator==(std::nullptr_t) const { return !Pointer; }

private:
	std::shared_ptr<ObjectType> Pointer;
};

template <typename ObjectType, ESPMode Mode>
class TSharedRef
{
public:
	// The check reads the member, not In, because In is already empty once it has been moved from.
	explicit TSharedRef(std::shared_ptr<ObjectType> In) : Pointer(std::move(In)) { check(Pointer); }
	template <typename Other>
	TSharedRef(const TSharedRef<Other, Mode>& In) : Pointer(In.ToStd()) {}

	ObjectType& Get() const { return *Pointer; }
	ObjectType* operator->() const { return Pointer.get(); }
	ObjectType& operator*() const { return *Pointer; }
	bool IsValid() const { return true; }
	bool IsUnique() const { return Pointer.use_count() == 1; }
	TSharedPtr<ObjectType, Mode> ToSharedPtr() const { return TSharedPtr<ObjectType, Mode>(Pointer); }
	const std::shared_ptr<ObjectType>& ToStd() const { return Pointer; }
	template <typename Other>
	bool operator==(const TSharedRef<Other, Mode>& In) const { return Pointer == In.ToStd(); }

private:
	std::shared_ptr<ObjectType> Pointer;
};

template <typename ObjectType, ESPMode Mode>
class TWeakPtr
{
public:
	TWeakPtr() = default;
	template <typename Other>
	TWeakPtr(const TSharedPtr<Other, Mode>& In) : Pointer(In.ToStd()) {}
	template <typename Other>
	TWeakPtr(const TSharedRef<Other, Mode>& In) : Pointer(In.ToStd()) {}

	// Locking tests and takes the reference in one step. Test the pointer that Pin returns rather
	// than calling IsValid first, since the last owner may let go between the two calls.
	TSharedPtr<ObjectType, Mode> Pin() const { return TSharedPtr<ObjectType, Mode>(Pointer.lock()); }
	bool IsValid() const { return !Pointer.expired(); }
	void Reset() { Pointer.reset(); }
	bool HasSameObject(const void* Other) const { return Pin().Get() == Other; }

private:
	std::weak_ptr<ObjectType> Pointer;
};

// The object must already be owned by a shared pointer when these are called. In a constructor no
// owner exists yet, and shared_from_this throws std::bad_weak_ptr.
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedFromThis : public std::enable_shared_from_this<ObjectType>
{
public:
	TSharedRef<ObjectType, Mode> AsShared() { return TSharedRef<ObjectType, Mode>(this->shared_from_this()); }
	TSharedRef<const ObjectType, Mode> AsShared() const { return TSharedRef<const ObjectType, Mode>(this->shared_from_this()); }
	// Goes through a strong reference, so it has the same precondition as AsShared and fails in
	// the destructor too.
	TWeakPtr<ObjectType, Mode> AsWeak() { return TWeakPtr<ObjectType, Mode>(AsShared()); }
};

// Object and count share one allocation: the destructor runs with the last strong reference, but
// the memory stays until the last weak pointer is gone.
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe, typename... Args>
TSharedRef<ObjectType, Mode> MakeShared(Args&&... Arguments)
{
	return TSharedRef<ObjectType, Mode>(std::make_shared<ObjectType>(std::forward<Args>(Arguments)...));
}

// Starts a new count for a raw pointer. Calling it twice on one object makes two independent
// counts, and the object would be deleted twice.
template <typename ObjectType>
TSharedPtr<ObjectType> MakeShareable(ObjectType* Object)
{
	return TSharedPtr<ObjectType>(std::shared_ptr<ObjectType>(Object));
}

// The last reference runs Deleter on the object instead of deleting it.
template <typename ObjectType, typename DeleterType>
TSharedPtr<ObjectType> MakeShareable(ObjectType* Object, DeleterType&& Deleter)
{
	return TSharedPtr<ObjectType>(std::shared_ptr<ObjectType>(Object, std::forward<DeleterType>(Deleter)));
}

// No run-time test is made: the object must really be a To. A null input gives a null result.
template <typename To, typename From, ESPMode Mode>
TSharedPtr<To, Mode> StaticCastSharedPtr(const TSharedPtr<From, Mode>& In)
{
	return TSharedPtr<To, Mode>(std::static_pointer_cast<To>(In.ToStd()));
}

template <typename To, typename From, ESPMode Mode>
TSharedRef<To, Mode> StaticCastSharedRef(const TSharedRef<From, Mode>& In)
{
	return TSharedRef<To, Mode>(std::static_pointer_cast<To>(In.ToStd()));
}

template <typename To, typename From, ESPMode Mode>
TSharedRef<To, Mode> ConstCastSharedRef(const TSharedRef<From, Mode>& In)
{
	return TSharedRef<To, Mode>(std::const_pointer_cast<To>(In.ToStd()));
}

// A shared reference to this object as its own class, from inside a class whose base is shared.
template <typename ObjectType>
auto SharedThis(ObjectType* ThisPtr)
{
	return StaticCastSharedRef<ObjectType>(ThisPtr->AsShared());
}
