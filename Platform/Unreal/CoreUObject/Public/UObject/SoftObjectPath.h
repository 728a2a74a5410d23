// FSoftObjectPath: a reference to an object by its path ("/Vantor/ViewportGUI.ViewportGUI"),
// which need not be loaded. Written in text as the bare path.
#pragma once

#include "UObject/Object.h"

struct COREUOBJECT_API FSoftObjectPath
{
	FSoftObjectPath() = default;
	FSoftObjectPath(const FString& Path) : AssetPath(Path) {}
	FSoftObjectPath(const TCHAR* Path) : AssetPath(Path) {}
	FSoftObjectPath(const UObject* Object) : AssetPath(Object ? Object->GetPathName() : FString()) {}

	void SetPath(const FString& Path) { AssetPath = Path; }
	const FString& ToString() const { return AssetPath; }
	bool IsNull() const { return AssetPath.IsEmpty(); }
	bool IsValid() const { return !IsNull(); }
	void Reset() { AssetPath.Empty(); }
	// The object when it is in memory; a reflected class by its script path.
	UObject* ResolveObject() const;
	// The object, loaded from its package when it is not in memory. A bare package path stands
	// for the asset of the package's own name.
	UObject* TryLoad() const;

	friend bool operator==(const FSoftObjectPath& A, const FSoftObjectPath& B) { return A.AssetPath == B.AssetPath; }
	friend bool operator!=(const FSoftObjectPath& A, const FSoftObjectPath& B) { return !(A == B); }

private:
	FString AssetPath;
};

// FSoftClassPath: a soft reference to a class ("/Script/Engine.SystemTimeTimecodeProvider").
struct COREUOBJECT_API FSoftClassPath : public FSoftObjectPath
{
	FSoftClassPath() = default;
	FSoftClassPath(const FString& Path) : FSoftObjectPath(Path) {}
	FSoftClassPath(const UClass* Class);

	// The class when it loads and derives from T; else null.
	template <typename T>
	UClass* TryLoadClass() const { return LoadClassDerivedFrom(T::StaticClass()); }

private:
	UClass* LoadClassDerivedFrom(const UClass* Base) const;
};
