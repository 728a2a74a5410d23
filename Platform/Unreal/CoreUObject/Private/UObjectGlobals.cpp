/*
 * Creates, names, finds and garbage-collects objects, all through one shared registry keyed by
 * outer and name. Construction settles the archetype and a free name, runs the class constructor,
 * copies archetype values and then lets the object finish its setup. Collection marks what can be
 * reached from the roots and destroys the rest in separate passes.
 */
#include "UObject/UObjectGlobals.h"
#include "UObject/GCObject.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UObjectRegistry.h"

#include <vector>

namespace
{
	// A deleted object keeps its name until garbage is collected; as in the engine, a new object
	// may take the name at once, so the old one steps aside under a name of its own.
	void MoveGarbageAside(UObject* Outer, FName Name)
	{
		UObject* Existing = FUObjectRegistry::Get().FindFast(Outer, Name);
		if (!Existing || !Existing->IsGarbage()) return;
		// A garbage "Door" becomes "TRASHED_Door" with a number, leaving "Door" free in the same
		// outer.
		const FName Aside = MakeUniqueObjectName(Outer, Existing->GetClass(), FName(*(FString(TEXT("TRASHED_")) + Name.ToString())));
		FUObjectRegistry::Get().Rename(Existing, Aside, Outer);
	}

	// Never destroyed, so that a static FGCObject may unregister at exit.
	std::vector<FGCObject*>& Referencers()
	{
		static std::vector<FGCObject*>* List = new std::vector<FGCObject*>;
		return *List;
	}

	// One counter per base name, shared by all outers and classes, so numbers can have gaps within
	// an outer.
	int32& NameCounter(const FName& Base)
	{
		static TMap<FName, int32> Counters;
		return Counters.FindOrAdd(Base);
	}

	// Marks from the roots through outers and reflected references; clears references to garbage.
	class FMarkingCollector final : public FReferenceCollector
	{
	public:
		explicit FMarkingCollector(FUObjectRegistry& InRegistry) : Registry(InRegistry) {}

		// Takes the pointer by reference, so that a reference to garbage is nulled in its holder.
		void AddReferencedObject(UObject*& Object, const UObject*) override
		{
			if (!Object) return;
			if (Registry.SlotOf(Object).bGarbage)
			{
				Object = nullptr;
				return;
			}
			Mark(Object);
		}

		void Mark(UObject* Object)
		{
			const int32 Index = FUObjectRegistry::IndexOf(Object);
			if (Reached.size() <= size_t(Index)) Reached.resize(Index + 1, false);
			// Each object is queued at most once, which ends reference cycles.
			if (Reached[Index]) return;
			Reached[Index] = true;
			Pending.push_back(Object);
		}

		// Works from an explicit stack, so long reference chains do not deepen the call stack.
		void Drain()
		{
			while (!Pending.empty())
			{
				UObject* Object = Pending.back();
				Pending.pop_back();
				// Outers and classes are marked directly, without the garbage test, as a reached
				// object cannot do without them.
				if (UObject* Outer = FUObjectRegistry::OuterOf(Object)) Mark(Outer);
				// An object keeps its class, as a Blueprint's generated one is collectable.
				if (UObject* Class = Object->GetClass(); Class && FUObjectRegistry::IndexOf(Class) != INDEX_NONE) Mark(Class);
				Object->GetClass()->AddReferencedObjects(Object, *this);
			}
		}

		bool WasReached(const UObject* Object) const
		{
			const int32 Index = FUObjectRegistry::IndexOf(Object);
			// Reached grows only as far as the highest marked index, so an index beyond it was not
			// reached.
			return size_t(Index) < Reached.size() && Reached[Index];
		}

	private:
		FUObjectRegistry& Registry;
		std::vector<bool> Reached;
		std::vector<UObject*> Pending;
	};

	bool HasConfigProperties(const UClass* Class)
	{
		for (TFieldIterator<FProperty> It(Class); It; ++It)
		{
			if (It->HasAnyPropertyFlags(CPF_Config)) return true;
		}
		return false;
	}

	// After the constructors: from an explicit archetype every property but the transient ones,
	// from the class default object the config properties (the rest the constructors just set).
	void InitPropertiesFromArchetype(UObject* Object, const UObject* Archetype)
	{
		const bool bAll = !Archetype->HasAnyFlags(RF_ClassDefaultObject);
		// Walks the archetype's class, not the object's: properties added by a subclass do not
		// exist in the archetype and keep their constructor values.
		for (TFieldIterator<FProperty> It(Archetype->GetClass()); It; ++It)
		{
			if (bAll ? It->HasAnyPropertyFlags(CPF_Transient) : !It->HasAnyPropertyFlags(CPF_Config)) continue;
			It->CopyCompleteValue(It->ContainerPtrToValuePtr(Object), It->ContainerPtrToValuePtr(Archetype));
		}
	}
}

void FReferenceCollector::AddPropertyReferences(const UStruct* Struct, void* Instance, const UObject*)
{
	Struct->AddReferencedObjects(Instance, *this);
}

void FReferenceCollector::AddPropertyReferencesWithStructARO(const UScriptStruct* Struct, void* Instance, const UObject* ReferencingObject)
{
	AddPropertyReferences(Struct, Instance, ReferencingObject);
}

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& InParams)
{
	checkf(InParams.Class->GetConstructor(), "The class cannot be instanced");
	checkf(!InParams.Class->HasAnyClassFlags(CLASS_Abstract) || (InParams.SetFlags & RF_ClassDefaultObject),
		"Objects of an abstract class cannot be made");
	FStaticConstructObjectParameters Params = InParams;
	// Made first: making the class default object makes objects too.
	UObject* Archetype = Params.Template;
	// A class default object is excluded, as it would otherwise ask for itself while being made.
	if (!Archetype && !(Params.SetFlags & RF_ClassDefaultObject) && HasConfigProperties(Params.Class))
	{
		Archetype = const_cast<UClass*>(Params.Class)->GetDefaultObject();
	}
	checkf(!Archetype || Params.Class->IsChildOf(Archetype->GetClass()), "An object copies an archetype of its class");
	if (Params.Name.IsNone()) Params.Name = MakeUniqueObjectName(Params.Outer, Params.Class);
	// A garbage holder of the name is renamed before the check below, which therefore fails only
	// on a live object.
	MoveGarbageAside(Params.Outer, Params.Name);
	checkf(!FUObjectRegistry::Get().FindFast(Params.Outer, Params.Name), "An object of that name already exists in that outer");
	// Points at this function's own parameters. It is set after GetDefaultObject, whose nested
	// constructions set the same pointer.
	FUObjectRegistry::PendingConstruction() = &Params;
	const FObjectInitializer Initializer(Params, Archetype);
	UObject* Object = Params.Class->GetConstructor()(Initializer);
	// Copied before PostInitProperties, so that the object sees its archetype's values there.
	if (Archetype) InitPropertiesFromArchetype(Object, Archetype);
	Object->PostInitProperties();
	return Object;
}

// Here, not with the package files: the package fuzz target compiles those in a second time.
UPackage::FPreSavePackageWithContext UPackage::PreSavePackageWithContextEvent;
UPackage::FOnPackageSavedWithContext UPackage::PackageSavedWithContextEvent;

UPackage* CreatePackage(const TCHAR* PackageName)
{
	UObject* Existing = FUObjectRegistry::Get().FindFast(nullptr, FName(PackageName));
	// A live package is returned as it is; a garbage one is moved aside when the new package is
	// constructed.
	if (Existing && !Existing->IsGarbage()) return static_cast<UPackage*>(Existing);
	return NewObject<UPackage>(nullptr, FName(PackageName), RF_Public);
}

UPackage* GetTransientPackage()
{
	static UPackage* Package = [] {
		UPackage* Transient = NewObject<UPackage>(nullptr, TEXT("/Engine/Transient"), RF_Transient | RF_Public);
		// Rooted, since the static pointer is unknown to the collector and would not keep the
		// package alive.
		Transient->AddToRoot();
		return Transient;
	}();
	return Package;
}

FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName)
{
	// Drops the number, so "Door_5" and "Door" share the counter of "Door"; the first candidate is
	// "Door_0".
	const FName Base = BaseName.IsNone() ? Class->GetFName() : FName(BaseName, NAME_NO_NUMBER_INTERNAL);
	while (true)
	{
		const FName Candidate(Base, NAME_EXTERNAL_TO_INTERNAL(NameCounter(Base)++));
		// Garbage still in the registry counts as taken too, so the loop moves on to the next
		// number.
		if (!FUObjectRegistry::Get().FindFast(Outer, Candidate)) return Candidate;
	}
}

UObject* StaticFindObjectFast(const UClass* Class, UObject* Outer, FName Name, bool bExactClass)
{
	UObject* Object = FUObjectRegistry::Get().FindFast(Outer, Name);
	// A null class accepts an object of whatever type.
	if (!Object || !Class) return Object;
	const bool bClassMatches = bExactClass ? Object->GetClass() == Class : Object->IsA(Class);
	return bClassMatches ? Object : nullptr;
}

UObject* StaticFindObject(const UClass* Class, UObject* Outer, const TCHAR* Name, bool bExactClass)
{
	RegisterPendingFields();
	// With an outer given, Name is one plain object name and is not split as a path.
	if (Outer) return StaticFindObjectFast(Class, Outer, FName(Name), bExactClass);
	// A path: the package, then each object inside, separated by '.' or ':'.
	const FString Path(Name);
	TArray<FString> Parts;
	int32 Start = 0;
	// Runs one step past the last character to close the final part: "/Game/A.B:C" gives
	// "/Game/A", "B" and "C".
	for (int32 Index = 0; Index <= Path.Len(); ++Index)
	{
		if (Index == Path.Len() || Path[Index] == u'.' || Path[Index] == u':')
		{
			Parts.Add(Path.Mid(Start, Index - Start));
			Start = Index + 1;
		}
	}
	UObject* Current = nullptr;
	for (int32 Index = 0; Index < Parts.Num(); ++Index)
	{
		if (Parts[Index].IsEmpty()) return nullptr;
		// The class is required of the last part only; the ones before it are just outers to
		// search in.
		Current = StaticFindObjectFast(Index + 1 == Parts.Num() ? Class : nullptr, Current, FName(Parts[Index]), bExactClass && Index + 1 == Parts.Num());
		if (!Current) return nullptr;
	}
	return Current;
}

void CollectGarbage(EObjectFlags KeepFlags, bool)
{
	FUObjectRegistry& Registry = FUObjectRegistry::Get();
	std::vector<UObject*> Unreachable;
	{
		// The lock covers marking and flagging, and is released before the destruction callbacks
		// run.
		std::lock_guard Lock(Registry.Mutex);
		FMarkingCollector Collector(Registry);
		Registry.ForEachObject([&](UObject* Object, const FUObjectRegistry::FSlot& Slot) {
			// A rooted object is kept even when it is garbage; the flags protect only objects that
			// are not.
			const bool bKept = Slot.bRooted || (!Slot.bGarbage && Object->HasAnyFlags(KeepFlags | RF_ClassDefaultObject));
			if (bKept) Collector.Mark(Object);
		});
		// These references must be added before Drain, which follows everything queued so far.
		for (FGCObject* Referencer : Referencers()) Referencer->AddReferencedObjects(Collector);
		Collector.Drain();
		Registry.ForEachObject([&](UObject* Object, const FUObjectRegistry::FSlot&) {
			if (!Collector.WasReached(Object)) Unreachable.push_back(Object);
		});
		// As the engine's: weak pointers give none of them from here on, before any is destroyed.
		for (UObject* Object : Unreachable) Registry.SlotOf(Object).bUnreachable = true;
	}
	for (UObject* Object : Unreachable)
	{
		// The flag may have been set before this pass, and BeginDestroy must not run twice.
		if (Object->HasAnyFlags(RF_BeginDestroyed)) continue;
		Object->SetFlags(RF_BeginDestroyed);
		Object->BeginDestroy();
	}
	// Separate passes: each object has begun destruction before the first one finishes, and none
	// is deleted until all have finished, so callbacks can still touch other unreachable objects.
	for (UObject* Object : Unreachable)
	{
		Object->SetFlags(RF_FinishDestroyed);
		Object->FinishDestroy();
	}
	for (UObject* Object : Unreachable) delete Object;
}

int32 GetNumLiveObjects()
{
	std::lock_guard Lock(FUObjectRegistry::Get().Mutex);
	return FUObjectRegistry::Get().NumLive();
}

FGCObject::FGCObject()
{
	// The list holds raw pointers, so registration must last exactly as long as the object; the
	// destructor ends it.
	Referencers().push_back(this);
}

// A copy is an object at another address and needs its own entry, hence the default constructor.
FGCObject::FGCObject(const FGCObject&) : FGCObject() {}

FGCObject::~FGCObject()
{
	std::erase(Referencers(), this);
}
