// TSoftClassPtr: a class referenced by its path, loaded on request.
#pragma once

#include "UObject/Class.h"
#include "UObject/SoftObjectPath.h"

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
