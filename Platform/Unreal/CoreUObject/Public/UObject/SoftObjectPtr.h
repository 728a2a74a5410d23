// TSoftObjectPtr and TSoftClassPtr: an object, or a class, referenced by its path and loaded
// on request; each is laid out as its path.
#pragma once

#include "UObject/Class.h"
#include "UObject/SoftObjectPath.h"

template <typename T>
class TSoftObjectPtr
{
public:
	TSoftObjectPtr() = default;
	TSoftObjectPtr(const T* Object) : Path(Object) {}
	explicit TSoftObjectPtr(const FSoftObjectPath& InPath) : Path(InPath) {}

	TSoftObjectPtr& operator=(const T* Object)
	{
		Path = FSoftObjectPath(Object);
		return *this;
	}

	bool IsNull() const { return Path.IsNull(); }
	bool IsValid() const { return Get() != nullptr; }
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	FString ToString() const { return Path.ToString(); }
	// The object when it is in memory and of type T.
	T* Get() const { return Cast<T>(Path.ResolveObject()); }
	T* LoadSynchronous() const { return Cast<T>(Path.TryLoad()); }

	friend bool operator==(const TSoftObjectPtr& A, const TSoftObjectPtr& B) { return A.Path == B.Path; }

private:
	FSoftObjectPath Path;
};

template <typename BaseType>
class TSoftClassPtr
{
public:
	TSoftClassPtr() = default;
	TSoftClassPtr(const UClass* Class) : Path(Class ? Class->GetPathName() : FString()) {}
	explicit TSoftClassPtr(const FSoftObjectPath& InPath) : Path(InPath) {}

	TSoftClassPtr& operator=(const UClass* Class)
	{
		Path = FSoftObjectPath(Class ? Class->GetPathName() : FString());
		return *this;
	}

	bool IsNull() const { return Path.IsNull(); }
	bool IsValid() const { return Get() != nullptr; }
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	FString ToString() const { return Path.ToString(); }
	// The class when it is known and derives from BaseType.
	UClass* Get() const
	{
		UClass* Class = dynamic_cast<UClass*>(FindReflectedField(Path.ToString()));
		return Class && Class->IsChildOf(BaseType::StaticClass()) ? Class : nullptr;
	}
	UClass* LoadSynchronous() const { return Get(); }

	friend bool operator==(const TSoftClassPtr& A, const TSoftClassPtr& B) { return A.Path == B.Path; }

private:
	FSoftObjectPath Path;
};
