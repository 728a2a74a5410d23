// TUniquePtr: sole ownership of an object or an array, freed by its deleter when the pointer
// is reset or destroyed. MakeUnique value-initialises an array's elements.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

// Wraps std::unique_ptr for single objects and for arrays, with T[] selecting the array form and
// the deleter that calls delete[]. Ownership enters through a raw pointer or MakeUnique, passes on
// by moving, and ends with Reset, Release or destruction. The object form offers -> and *, the
// array form only indexing.
template <typename T>
struct TDefaultDelete
{
	TDefaultDelete() = default;
	// Lets a pointer to a derived class move into a pointer to its base. The object is then
	// deleted through T*, so the base needs a virtual destructor.
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TDefaultDelete(const TDefaultDelete<U>&) {}
	void operator()(T* Pointer) const { delete Pointer; }
};

template <typename T>
struct TDefaultDelete<T[]>
{
	void operator()(T* Pointer) const { delete[] Pointer; }
};

template <typename T, typename Deleter = TDefaultDelete<T>>
class TUniquePtr
{
	using ElementType = std::remove_extent_t<T>;
	static constexpr bool bIsArray = std::is_array_v<T>;

public:
	TUniquePtr() = default;
	TUniquePtr(std::nullptr_t) {}
	explicit TUniquePtr(ElementType* Object) : Pointer(Object) {}
	TUniquePtr(TUniquePtr&&) = default;
	// Arrays are excluded because indexing derived elements through a base pointer would step by
	// the wrong size, and delete[] through it is undefined.
	template <typename OtherT, typename OtherDeleter,
		typename = std::enable_if_t<!bIsArray && std::is_convertible_v<OtherT*, ElementType*>>>
	TUniquePtr(TUniquePtr<OtherT, OtherDeleter>&& Other) : Pointer(std::move(Other.Pointer)) {}
	TUniquePtr(const TUniquePtr&) = delete;
	TUniquePtr& operator=(const TUniquePtr&) = delete;
	TUniquePtr& operator=(TUniquePtr&&) = default;
	template <typename OtherT, typename OtherDeleter,
		typename = std::enable_if_t<!bIsArray && std::is_convertible_v<OtherT*, ElementType*>>>
	TUniquePtr& operator=(TUniquePtr<OtherT, OtherDeleter>&& Other)
	{
		Pointer = std::move(Other.Pointer);
		return *this;
	}
	TUniquePtr& operator=(std::nullptr_t)
	{
		Pointer.reset();
		return *this;
	}

	bool IsValid() const { return Pointer != nullptr; }
	explicit operator bool() const { return IsValid(); }
	bool operator!() const { return !IsValid(); }
	ElementType* Get() const { return Pointer.get(); }
	ElementType* operator->() const requires(!bIsArray) { check(IsValid()); return Pointer.get(); }
	ElementType& operator*() const requires(!bIsArray) { check(IsValid()); return *Pointer; }
	// The element count is not stored, so the caller must keep Index within the size given to
	// MakeUnique.
	ElementType& operator[](SIZE_T Index) const requires(bIsArray) { return Pointer[Index]; }

	// Hands the object to the caller, who frees it from now on.
	[[nodiscard]] ElementType* Release() { return Pointer.release(); }
	// Frees the object held before. Passing the pointer that is already held would free it and
	// keep the dangling address.
	void Reset(ElementType* Object = nullptr) { Pointer.reset(Object); }
	Deleter& GetDeleter() { return Pointer.get_deleter(); }
	const Deleter& GetDeleter() const { return Pointer.get_deleter(); }

	template <typename OtherT, typename OtherDeleter>
	bool operator==(const TUniquePtr<OtherT, OtherDeleter>& Other) const { return Get() == Other.Get(); }
	bool operator==(std::nullptr_t) const { return !IsValid(); }

private:
	// The converting moves read the private Pointer of another instantiation, which is a separate
	// class.
	template <typename, typename> friend class TUniquePtr;

	std::unique_ptr<T, Deleter> Pointer;
};

template <typename T, typename... ArgTypes>
std::enable_if_t<!std::is_array_v<T>, TUniquePtr<T>> MakeUnique(ArgTypes&&... Args)
{
	return TUniquePtr<T>(new T(std::forward<ArgTypes>(Args)...));
}

// Only unbounded arrays are accepted: MakeUnique<int32[]>(4) makes four zeros, while
// MakeUnique<int32[4]>() matches neither overload and does not compile.
template <typename T>
std::enable_if_t<std::is_unbounded_array_v<T>, TUniquePtr<T>> MakeUnique(SIZE_T Size)
{
	return TUniquePtr<T>(new std::remove_extent_t<T>[Size]());
}
