// Making, finding and collecting objects. UObject/Object.h brings it, as in the engine, so it
// needs only UObject here: Class.h comes last.
#pragma once

#include "UObject/Object.h"
#include "UObject/Package.h"

class UScriptStruct;
class UStruct;

// What the collector asks of everything that holds objects.
class COREUOBJECT_API FReferenceCollector
{
public:
	virtual ~FReferenceCollector() = default;
	// Keeps the object alive; a reference to an object marked as garbage is cleared.
	virtual void AddReferencedObject(UObject*& Object, const UObject* ReferencingObject = nullptr) = 0;

	template <typename T>
	void AddReferencedObject(T*& Object, const UObject* ReferencingObject = nullptr)
	{
		AddReferencedObject(reinterpret_cast<UObject*&>(Object), ReferencingObject);
	}
	template <typename T>
	void AddReferencedObjects(TArray<T*>& Objects, const UObject* ReferencingObject = nullptr)
	{
		for (T*& Object : Objects) AddReferencedObject(Object, ReferencingObject);
	}
	// Every object the reflected properties of an instance of Struct hold.
	void AddPropertyReferences(const UStruct* Struct, void* Instance, const UObject* ReferencingObject = nullptr);
	void AddPropertyReferencesWithStructARO(const UScriptStruct* Struct, void* Instance, const UObject* ReferencingObject = nullptr);
};

struct COREUOBJECT_API FStaticConstructObjectParameters
{
	explicit FStaticConstructObjectParameters(const UClass* InClass) : Class(InClass) {}
	const UClass* Class;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags SetFlags = RF_NoFlags;
	// The archetype the new object copies; null for the class default object.
	UObject* Template = nullptr;
};

// What an object's constructor is given: the object being made, its class and the archetype its
// properties are copied from once the constructors have run.
class COREUOBJECT_API FObjectInitializer
{
public:
	explicit FObjectInitializer(const FStaticConstructObjectParameters& InParams, UObject* InArchetype)
		: Params(InParams), Archetype(InArchetype) {}
	FObjectInitializer(const FObjectInitializer&) = delete;
	FObjectInitializer& operator=(const FObjectInitializer&) = delete;

	// Null until UObject's constructor has run.
	UObject* GetObj() const { return Obj; }
	UClass* GetClass() const { return const_cast<UClass*>(Params.Class); }
	UObject* GetArchetype() const { return Archetype; }

private:
	friend class UObject;
	const FStaticConstructObjectParameters& Params;
	UObject* Archetype;
	mutable UObject* Obj = nullptr;
};

enum class EPackageReloadPhase : uint8;
class FPackageReloadedEvent;
class FTransactionObjectEvent;

struct COREUOBJECT_API FCoreUObjectDelegates
{
	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnPackageReloaded, EPackageReloadPhase, FPackageReloadedEvent*);
	// Each phase of a reload; the event is given in the package phases and null in the batch ones.
	static FOnPackageReloaded OnPackageReloaded;

	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnObjectTransacted, UObject*, const FTransactionObjectEvent&);
	// An object's part in an undo transaction: as the transaction ends, and at its undo or redo.
	static FOnObjectTransacted OnObjectTransacted;
};

COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

COREUOBJECT_API UPackage* GetTransientPackage();
// The package of that name, made if there is none.
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
// "Base_N" with the first N not used in Outer; the class name when there is no base.
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None);

// With an outer, Name is the object's name in it; without, a full path "/Pkg/Path.Object:Sub".
COREUOBJECT_API UObject* StaticFindObject(const UClass* Class, UObject* Outer, const TCHAR* Name, bool bExactClass = false);
// The package of that long name: the one in memory, else the one read from its file; null when
// neither exists or the file cannot be read (said in the log).
COREUOBJECT_API UPackage* LoadPackage(UPackage* InOuter, const TCHAR* InLongPackageName, uint32 LoadFlags = 0);
// The object of that path ("/Game/Path/Package.Asset"): the one in the in-memory registry, else
// the one read from its package's file; null when there is none or it is not of the class.
COREUOBJECT_API UObject* StaticLoadObject(const UClass* Class, UObject* InOuter, const TCHAR* Name);
// The class of that path (a script class, or a Blueprint's generated class, whose package is
// loaded when needed) when it derives from BaseClass; null otherwise.
COREUOBJECT_API UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name);
COREUOBJECT_API UObject* StaticFindObjectFast(const UClass* Class, UObject* Outer, FName Name, bool bExactClass = false);

// Mark and sweep: objects reachable from the root set, from objects with KeepFlags (and class
// default objects), and from every FGCObject, through reflected object properties and outers,
// survive; the rest are destroyed.
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags = RF_Standalone, bool bPerformFullPurge = true);
COREUOBJECT_API int32 GetNumLiveObjects();

// A new object starts as a copy of Template when one is given; otherwise its config properties
// come from its class default object, as in the engine.
template <typename T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr)
{
	check(Class);
	FStaticConstructObjectParameters Params(Class);
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	Params.Template = Template;
	UObject* Object = StaticConstructObject_Internal(Params);
	check(Object->IsA(T::StaticClass()));
	return static_cast<T*>(Object);
}

template <typename T>
T* NewObject(UObject* Outer)
{
	return NewObject<T>(Outer, T::StaticClass());
}

template <typename T>
T* NewObject()
{
	return NewObject<T>(GetTransientPackage(), T::StaticClass());
}

template <typename T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags)
{
	return NewObject<T>(Outer, T::StaticClass(), Name, Flags);
}

template <typename T>
T* FindObject(UObject* Outer, const TCHAR* Name, bool bExactClass = false)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, bExactClass));
}

template <typename T>
T* LoadObject(UObject* Outer, const TCHAR* Name)
{
	return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Name));
}

#include "UObject/Class.h"
