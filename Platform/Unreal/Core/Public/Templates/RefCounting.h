// TRefCountPtr: a strong pointer to an object that counts its own references (AddRef/Release),
// as the render resources do.
#pragma once

#include "CoreTypes.h"

#include <utility>

template <typename ReferencedType>
class TRefCountPtr
{
public:
	TRefCountPtr() = default;
	TRefCountPtr(ReferencedType* InReference) : Reference(InReference)
	{
		if (Reference) Reference->AddRef();
	}
	TRefCountPtr(const TRefCountPtr& Other) : TRefCountPtr(Other.Reference) {}
	template <typename OtherType>
	TRefCountPtr(const TRefCountPtr<OtherType>& Other) : TRefCountPtr(Other.GetReference())
	{
	}
	TRefCountPtr(TRefCountPtr&& Other) noexcept : Reference(std::exchange(Other.Reference, nullptr)) {}
	~TRefCountPtr()
	{
		if (Reference) Reference->Release();
	}

	TRefCountPtr& operator=(ReferencedType* InReference)
	{
		if (InReference) InReference->AddRef();
		ReferencedType* Old = std::exchange(Reference, InReference);
		if (Old) Old->Release();
		return *this;
	}
	TRefCountPtr& operator=(const TRefCountPtr& Other) { return *this = Other.Reference; }
	TRefCountPtr& operator=(TRefCountPtr&& Other) noexcept
	{
		if (this != &Other)
		{
			ReferencedType* Old = std::exchange(Reference, std::exchange(Other.Reference, nullptr));
			if (Old) Old->Release();
		}
		return *this;
	}

	ReferencedType* operator->() const { return Reference; }
	ReferencedType& operator*() const { return *Reference; }
	operator ReferencedType*() const { return Reference; }
	ReferencedType* GetReference() const { return Reference; }
	bool IsValid() const { return Reference != nullptr; }
	void SafeRelease() { *this = nullptr; }
	uint32 GetRefCount() const { return Reference ? Reference->GetRefCount() : 0; }

private:
	ReferencedType* Reference = nullptr;
};
