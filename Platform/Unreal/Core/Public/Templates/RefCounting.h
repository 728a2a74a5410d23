// TRefCountPtr: a strong pointer to an object that counts its own references (AddRef/Release),
// as the render resources do.
#pragma once

#include "CoreTypes.h"

#include <atomic>
#include <utility>

// An object that counts its references from any thread and goes with the last. The count is let
// go with release and read with acquire: a holder that reads 1 sees everything the holders that
// let go did before, so it may write what they only read.
class FThreadSafeRefCountedObject
{
public:
	FThreadSafeRefCountedObject() = default;
	virtual ~FThreadSafeRefCountedObject() = default;
	FThreadSafeRefCountedObject(const FThreadSafeRefCountedObject&) = delete;
	FThreadSafeRefCountedObject& operator=(const FThreadSafeRefCountedObject&) = delete;

	uint32 AddRef() const { return NumRefs.fetch_add(1, std::memory_order_relaxed) + 1; }
	uint32 Release() const
	{
		const uint32 Left = NumRefs.fetch_sub(1, std::memory_order_acq_rel) - 1;
		if (Left == 0) delete this;
		return Left;
	}
	uint32 GetRefCount() const { return NumRefs.load(std::memory_order_acquire); }

private:
	mutable std::atomic<uint32> NumRefs{0};
};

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
