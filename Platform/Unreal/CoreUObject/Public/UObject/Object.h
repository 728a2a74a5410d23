// UObject: the base of every reflected engine object. Objects live in one registry: each has a
// class, a name unique within its outer, and flags; weak pointers, lookup by path and garbage
// collection go through the registry.
#pragma once

#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"
#include "Serialization/StructuredArchive.h"
#include "Templates/Function.h"

#include "Object.generated.h"

class FConfigCacheIni;
class FObjectInitializer;
class UClass;
class UFunction;
class UPackage;
struct FPropertyChangedEvent;

UCLASS()
class COREUOBJECT_API UObject
{
	GENERATED_BODY()

public:
	UObject();
	explicit UObject(const FObjectInitializer& ObjectInitializer);
	virtual ~UObject();
	UObject(const UObject&) = delete;
	UObject& operator=(const UObject&) = delete;

	UClass* GetClass() const { return ClassPrivate; }
	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	UObject* GetOuter() const { return OuterPrivate; }
	// The nearest outer of class T (or derived from it); null without one.
	template <typename T>
	T* GetTypedOuter() const
	{
		for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
		{
			if (Outer->IsA(T::StaticClass())) return static_cast<T*>(Outer);
		}
		return nullptr;
	}
	UPackage* GetOutermost() const;
	UPackage* GetPackage() const { return GetOutermost(); }
	// "/Package/Path.Object", and "Outer:Sub" for an object inside an object of a package.
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	FString GetFullName() const;
	int32 GetUniqueID() const { return InternalIndex; }

	bool IsA(const UClass* SomeBase) const;
	template <typename T>
	bool IsA() const { return IsA(T::StaticClass()); }
	bool IsIn(const UObject* SomeOuter) const;

	EObjectFlags GetFlags() const { return ObjectFlags; }
	EObjectFlags GetMaskedFlags(EObjectFlags Mask) const { return ObjectFlags & Mask; }
	bool HasAnyFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) != 0; }
	bool HasAllFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) == Flags; }
	void SetFlags(EObjectFlags Flags) { ObjectFlags = ObjectFlags | Flags; }
	void ClearFlags(EObjectFlags Flags) { ObjectFlags = ObjectFlags & ~Flags; }
	bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }
	// True for an object the registry holds, with a class.
	bool IsValidLowLevel() const;

	void AddToRoot();
	void RemoveFromRoot();
	bool IsRooted() const;
	// Invalid at once: IsValid is false and weak pointers are null; collected by the next collection.
	void MarkAsGarbage();
	void ClearGarbage();
	bool IsGarbage() const;

	// A new name (unique in the outer without one) and outer; the packages left and entered are
	// marked dirty unless Flags holds REN_DoNotDirty.
	virtual bool Rename(const TCHAR* NewName = nullptr, UObject* NewOuter = nullptr, ERenameFlags Flags = REN_None);
	bool MarkPackageDirty() const;

	// Records the object in the open transaction, if any, and marks its package dirty.
	virtual bool Modify(bool bAlwaysMarkDirty = true);

	// Config classes: the class's config properties go to the editor's saved config file
	// (Saved/Config/<ConfigName>.ini), or to the project's default one (Config/Default<ConfigName>.ini).
	// The stand-in writes every config property to the class's own file.
	void SaveConfig(uint64 RequiredPropertyFlags = CPF_Config, const TCHAR* Filename = nullptr, FConfigCacheIni* Config = nullptr, bool bAllowCopyToDefaultObject = true);
	bool TryUpdateDefaultConfigFile();
	// Reads the default file, then the saved one over it; the engine does this when it makes a
	// class default object.
	void LoadConfig();

	// The function of this object's class (or a super class) of that name, or null.
	UFunction* FindFunction(FName InName) const;
	UFunction* FindFunctionChecked(FName InName) const;
	// Runs Function on this object with Parms, the function's parameter struct (null for none:
	// the parameters then take their default values).
	virtual void ProcessEvent(UFunction* Function, void* Parms);

	virtual void PostInitProperties() {}
	// Loading calls this after the reflected properties are read; the archive carries the
	// versions the data was saved with. The plain form enters the structured one's root record.
	virtual void Serialize(FArchive& Ar);
	virtual void Serialize(FStructuredArchive::FRecord Record);
#if WITH_EDITOR
	// After an edit of the object's properties in the editor.
	virtual void PostEditChangeProperty(FPropertyChangedEvent& /*PropertyChangedEvent*/) {}
	// After a change made in code, as an edit in the editor ends: an event naming no property.
	virtual void PostEditChange();
#endif
	virtual void BeginDestroy() {}
	virtual void FinishDestroy() {}
	// Starts the object's destruction now (once): it is invalid at once, so nothing reaches it
	// half destroyed, and the next collection frees it.
	bool ConditionalBeginDestroy();

protected:
	enum class EInternal { Field };
	// A reflected type: the generated code adds it to the registry once its class exists.
	explicit UObject(EInternal) {}

private:
	friend class FUObjectRegistry;

	UClass* ClassPrivate = nullptr;
	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
	EObjectFlags ObjectFlags = RF_NoFlags;
	int32 InternalIndex = INDEX_NONE;
};

// True for a live object that is not marked as garbage.
COREUOBJECT_API bool IsValid(const UObject* Object);

namespace UE::StandIn
{
	// How often an object of the class saved its configuration in this process.
	COREUOBJECT_API int32 GetNumConfigSaves(const UClass* Class);
	// Called with every ProcessEvent before the function runs, so a test sees the calls made by
	// name; an unbound observer removes it.
	COREUOBJECT_API void SetProcessEventObserver(TFunction<void(UObject* Object, UFunction* Function, void* Parms)> Observer);
}

#include "UObject/UObjectGlobals.h"
// Delegates bound to a UObject hold it weakly, so whoever has UObject has weak pointers too.
#include "UObject/WeakObjectPtr.h"
