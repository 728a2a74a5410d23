// TObjectPtr: an object pointer member, laid out and collected as the raw pointer it holds.
#pragma once

#include <cstddef>
#include <type_traits>

template <typename T>
class TObjectPtr
{
public:
	TObjectPtr() = default;
	TObjectPtr(std::nullptr_t) {}
	TObjectPtr(T* InObject) : Object(InObject) {}
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TObjectPtr(const TObjectPtr<U>& Other) : Object(Other.Get()) {}

	T* Get() const { return Object; }
	operator T*() const { return Object; }
	T* operator->() const { return Object; }
	T& operator*() const { return *Object; }
	explicit operator bool() const { return Object != nullptr; }

	friend bool operator==(const TObjectPtr& A, const TObjectPtr& B) { return A.Object == B.Object; }
	friend bool operator==(const TObjectPtr& A, const T* B) { return A.Object == B; }
	// An exact match for a plain pointer, which otherwise ties with the built-in comparison after
	// the conversion to T* in some compilers.
	friend bool operator==(const TObjectPtr& A, T* B) { return A.Object == B; }
	friend bool operator==(const TObjectPtr& A, std::nullptr_t) { return A.Object == nullptr; }

private:
	T* Object = nullptr;
};
