/*
 * Keeps live objects in a shared registry and builds naming, garbage flags, renaming, weak
 * pointers and event calls on it. A constructor takes its parameters from a thread-local pointer
 * and hands them to Add, which files the object in a slot, a name map and a set per outer; the
 * destructor calls Remove to undo this. Those three records change together under the registry
 * mutex. Weak pointers remember a slot index and serial number, which tells them when the slot has
 * passed to another object.
 */
#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "UObject/StructOnScope.h"
#include "UObject/WeakObjectPtr.h"
#include "UObjectRegistry.h"
#include "Serialization/StructuredArchiveAdapters.h"

#include <algorithm>

FUObjectRegistry& FUObjectRegistry::Get()
{
	// Never destroyed: objects stay reachable through it until the process ends, and code run
	// by static destructors may still look objects up.
	static FUObjectRegistry* Registry = new FUObjectRegistry;
	return *Registry;
}

// Thread-local, so objects constructed at the same time on different threads cannot take each
// other's parameters. It is returned by reference so that the constructor can clear it.
const FStaticConstructObjectParameters*& FUObjectRegistry::PendingConstruction()
{
	static thread_local const FStaticConstructObjectParameters* Params = nullptr;
	return Params;
}

void FUObjectRegistry::Add(UObject* Object, const FStaticConstructObjectParameters& Params)
{
	std::lock_guard Lock(Mutex);
	Object->ClassPrivate = const_cast<UClass*>(Params.Class);
	Object->OuterPrivate = Params.Outer;
	Object->NamePrivate = Params.Name;
	Object->ObjectFlags = Params.SetFlags;
	int32 Index;
	if (!FreeSlots.empty())
	{
		Index = FreeSlots.back();
		FreeSlots.pop_back();
	}
	else
	{
		Index = AppendSlot();
	}
	FSlot& Slot = *SlotFor(Index);
	Slot.Object = Object;
	// Each registration gets a new serial number. If slot 5 held serial 12 and is reused with
	// serial 40, a weak pointer storing 5 and 12 no longer matches and gives null.
	Slot.SerialNumber = NextSerialNumber++;
	Slot.bRooted = (Params.SetFlags & RF_MarkAsRootSet) != 0;
	Slot.bGarbage = false;
	Slot.bUnreachable = false;
	Object->InternalIndex = Index;
	ByName.Add(FKey{Params.Outer, Params.Name}, Object);
	ByOuter[Params.Outer].insert(Object);
	++LiveCount;
}

void FUObjectRegistry::Remove(UObject* Object)
{
	std::lock_guard Lock(Mutex);
	// Once removed, an object has no slot of its own, and its old one may already belong to
	// another object.
	if (Object->InternalIndex == INDEX_NONE) return;
	ByName.Remove(FKey{Object->OuterPrivate, Object->NamePrivate});
	ForgetOuter(Object);
	FSlot& Slot = SlotOf(Object);
	Slot.Object = nullptr;
	// No weak pointer matches an empty slot, because Get treats serial number 0 as null before it
	// looks at the slot.
	Slot.SerialNumber = 0;
	Slot.bRooted = false;
	Slot.bGarbage = false;
	Slot.bUnreachable = false;
	FreeSlots.push_back(Object->InternalIndex);
	Object->InternalIndex = INDEX_NONE;
	--LiveCount;
}

// Call with the mutex held. Chunks are allocated on demand and not moved, so existing slots keep
// their address as the array grows.
int32 FUObjectRegistry::AppendSlot()
{
	const int32 Index = SlotCount.load();
	checkf(Index < SlotsPerChunk * MaxChunks, "The object array is full");
	std::atomic<FSlot*>& Chunk = Chunks[Index / SlotsPerChunk];
	if (!Chunk.load()) Chunk.store(new FSlot[SlotsPerChunk], std::memory_order_release);
	// Stored after the chunk: a reader that acquires the new count must also find the chunk that
	// holds the new slot.
	SlotCount.store(Index + 1, std::memory_order_release);
	return Index;
}

// Takings is odd while the lock is held and even while it is free, for example 4, then 5 on lock
// and 6 on unlock. Depth lets one thread take the lock again without changing the count, and is
// touched only while Inner is held.
void FRegistryMutex::lock()
{
	Inner.lock();
	if (Depth++ > 0) return;
	Takings.store(Takings.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
	// What the holder writes next is not seen before the odd count.
	std::atomic_thread_fence(std::memory_order_release);
}

void FRegistryMutex::unlock()
{
	// The release store makes the holder's writes visible before the even count. It comes before
	// Inner is unlocked, so the next holder cannot change the count at the same time.
	if (--Depth == 0) Takings.store(Takings.load(std::memory_order_relaxed) + 1, std::memory_order_release);
	Inner.unlock();
}

UObject* FUObjectRegistry::FindFast(const UObject* Outer, const FName& Name) const
{
	std::lock_guard Lock(Mutex);
	UObject* const* Found = ByName.Find(FKey{Outer, Name});
	return Found ? *Found : nullptr;
}

void FUObjectRegistry::Rename(UObject* Object, const FName& NewName, UObject* NewOuter)
{
	std::lock_guard Lock(Mutex);
	// The old key and the old outer's set are found through the object's own fields, so both
	// removals must come before the fields are overwritten.
	ByName.Remove(FKey{Object->OuterPrivate, Object->NamePrivate});
	ForgetOuter(Object);
	Object->NamePrivate = NewName;
	Object->OuterPrivate = NewOuter;
	ByName.Add(FKey{NewOuter, NewName}, Object);
	ByOuter[NewOuter].insert(Object);
}

// Call with the mutex held and OuterPrivate still naming the old outer. Empty sets are erased so
// that no entry stays behind for an outer without objects.
void FUObjectRegistry::ForgetOuter(UObject* Object)
{
	const auto Held = ByOuter.find(Object->OuterPrivate);
	if (Held == ByOuter.end()) return;
	Held->second.erase(Object);
	if (Held->second.empty()) ByOuter.erase(Held);
}

std::vector<UObject*> FUObjectRegistry::ObjectsWithin(const UObject* Outer, bool bNested) const
{
	std::vector<UObject*> Found;
	// No object is inside no outer.
	if (!Outer) return Found;
	std::lock_guard Lock(Mutex);
	// A list of outers still to visit replaces recursion, so deep nesting does not use up the
	// stack.
	std::vector<const UObject*> Outers{Outer};
	while (!Outers.empty())
	{
		const auto Held = ByOuter.find(Outers.back());
		Outers.pop_back();
		if (Held == ByOuter.end()) continue;
		for (UObject* Object : Held->second)
		{
			Found.push_back(Object);
			if (bNested) Outers.push_back(Object);
		}
	}
	// Ordered by slot index, so the result does not depend on the order of the walk.
	std::sort(Found.begin(), Found.end(), [](const UObject* A, const UObject* B) { return IndexOf(A) < IndexOf(B); });
	return Found;
}

UObject::UObject()
{
	const FStaticConstructObjectParameters* Params = FUObjectRegistry::PendingConstruction();
	checkf(Params, "Objects are made with NewObject");
	// Cleared before anything else, so an object constructed without NewObject fails the check
	// above instead of reusing these parameters.
	FUObjectRegistry::PendingConstruction() = nullptr;
	FUObjectRegistry::Get().Add(this, *Params);
}

UObject::UObject(const FObjectInitializer& ObjectInitializer) : UObject()
{
	ObjectInitializer.Obj = this;
}

UObject::~UObject()
{
	FUObjectRegistry::Get().Remove(this);
}

// Gives the object itself when it has no outer. The cast is unchecked and relies on the topmost
// object being a package.
UPackage* UObject::GetOutermost() const
{
	const UObject* Top = this;
	while (Top->OuterPrivate) Top = Top->OuterPrivate;
	return static_cast<UPackage*>(const_cast<UObject*>(Top));
}

FString UObject::GetPathName(const UObject* StopOuter) const
{
	if (this == StopOuter) return FString();
	if (!OuterPrivate || OuterPrivate == StopOuter) return GetName();
	// The colon marks the step from a package's direct object to the object inside it; other steps
	// use a dot. Door in Level in asset Map of package /Game/Map gives "/Game/Map.Map:Level.Door".
	const bool bSubObject = !OuterPrivate->IsA<UPackage>() && OuterPrivate->OuterPrivate && OuterPrivate->OuterPrivate->IsA<UPackage>();
	return OuterPrivate->GetPathName(StopOuter) + (bSubObject ? TEXT(":") : TEXT(".")) + GetName();
}

FString UObject::GetFullName() const
{
	return GetClass()->GetName() + TEXT(" ") + GetPathName();
}

bool UObject::IsA(const UClass* SomeBase) const
{
	return ClassPrivate && ClassPrivate->IsChildOf(SomeBase);
}

bool UObject::IsIn(const UObject* SomeOuter) const
{
	// Starts at the outer, so an object is not inside itself.
	for (const UObject* Outer = OuterPrivate; Outer; Outer = Outer->OuterPrivate)
	{
		if (Outer == SomeOuter) return true;
	}
	return false;
}

void UObject::AddToRoot()
{
	std::lock_guard Lock(FUObjectRegistry::Get().Mutex);
	FUObjectRegistry::Get().SlotOf(this).bRooted = true;
}

void UObject::RemoveFromRoot()
{
	std::lock_guard Lock(FUObjectRegistry::Get().Mutex);
	FUObjectRegistry::Get().SlotOf(this).bRooted = false;
}

bool UObject::IsRooted() const
{
	std::lock_guard Lock(FUObjectRegistry::Get().Mutex);
	return FUObjectRegistry::Get().SlotOf(this).bRooted;
}

void UObject::MarkAsGarbage()
{
	std::lock_guard Lock(FUObjectRegistry::Get().Mutex);
	checkf(!FUObjectRegistry::Get().SlotOf(this).bRooted, "A rooted object cannot be marked as garbage");
	FUObjectRegistry::Get().SlotOf(this).bGarbage = true;
}

bool UObject::ConditionalBeginDestroy()
{
	if (HasAnyFlags(RF_BeginDestroyed)) return false;
	// Set before BeginDestroy runs, so a nested or repeated call returns false and does not run it
	// again.
	SetFlags(RF_BeginDestroyed);
	// A rooted object is skipped because MarkAsGarbage would fail its check.
	if (!IsRooted()) MarkAsGarbage();
	BeginDestroy();
	return true;
}

void UObject::ClearGarbage()
{
	std::lock_guard Lock(FUObjectRegistry::Get().Mutex);
	FUObjectRegistry::Get().SlotOf(this).bGarbage = false;
}

bool UObject::IsGarbage() const
{
	std::lock_guard Lock(FUObjectRegistry::Get().Mutex);
	return FUObjectRegistry::Get().SlotOf(this).bGarbage;
}

bool UObject::Rename(const TCHAR* NewName, UObject* NewOuter, ERenameFlags Flags)
{
	// A null outer keeps the current one, and a null name asks for a generated one that is unique
	// in that outer.
	UObject* Outer = NewOuter ? NewOuter : OuterPrivate;
	const FName Name = NewName ? FName(NewName) : MakeUniqueObjectName(Outer, GetClass());
	UObject* Existing = FUObjectRegistry::Get().FindFast(Outer, Name);
	// Finding the object itself is no conflict. On a real one nothing has been changed yet.
	if (Existing && Existing != this) return false;
	const bool bDirty = !(Flags & REN_DoNotDirty);
	// Marked once before and once after the move, because the object may leave one package for
	// another and both have then changed.
	if (bDirty) MarkPackageDirty();
	FUObjectRegistry::Get().Rename(this, Name, Outer);
	if (bDirty) MarkPackageDirty();
	return true;
}

bool UObject::MarkPackageDirty() const
{
	UPackage* Package = GetOutermost();
	// A transient object is never saved, so changing it leaves its package as it was.
	if (!Package || Package->HasAnyFlags(RF_Transient) || HasAnyFlags(RF_Transient)) return false;
	Package->SetDirtyFlag(true);
	return true;
}

UFunction* UObject::FindFunction(FName InName) const
{
	return GetClass()->FindFunctionByName(InName);
}

UFunction* UObject::FindFunctionChecked(FName InName) const
{
	UFunction* Function = FindFunction(InName);
	checkf(Function, "The object's class has no function of that name");
	return Function;
}

namespace
{
	TFunction<void(UObject*, UFunction*, void*)>& ProcessEventObserver()
	{
		static TFunction<void(UObject*, UFunction*, void*)> Observer;
		return Observer;
	}
}

void UE::StandIn::SetProcessEventObserver(TFunction<void(UObject* Object, UFunction* Function, void* Parms)> Observer)
{
	ProcessEventObserver() = MoveTemp(Observer);
}

bool UObject::IsValidLowLevel() const
{
	if (!ClassPrivate) return false;
	FUObjectRegistry& Registry = FUObjectRegistry::Get();
	std::lock_guard Lock(Registry.Mutex);
	// The slot must still hold this very object; after Remove it is empty or belongs to another.
	const FUObjectRegistry::FSlot* Slot = Registry.SlotAt(InternalIndex);
	return Slot && Slot->Object == this;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
	check(Function);
	// The observer runs before the function and sees Parms as passed, even when null.
	if (ProcessEventObserver()) ProcessEventObserver()(this, Function, Parms);
	if (!Parms && Function->ParmsSize > 0)
	{
		// Without a parameter block the function gets a temporary one, and whatever it writes
		// there is lost on return.
		FStructOnScope Defaults(Function);
		Function->Invoke(this, Defaults.GetStructMemory());
		return;
	}
	Function->Invoke(this, Parms);
}

bool IsValid(const UObject* Object)
{
	return Object && !Object->IsGarbage();
}

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	if (!Object)
	{
		Reset();
		return *this;
	}
	FUObjectRegistry& Registry = FUObjectRegistry::Get();
	std::lock_guard Lock(Registry.Mutex);
	// Index and serial number are read under one lock, so that both describe the same
	// registration.
	ObjectIndex = FUObjectRegistry::IndexOf(Object);
	ObjectSerialNumber = Registry.SlotOf(Object).SerialNumber;
	return *this;
}

UObject* FWeakObjectPtr::Get(bool bEvenIfGarbage) const
{
	if (ObjectSerialNumber == 0) return nullptr;
	const FUObjectRegistry& Registry = FUObjectRegistry::Get();
	// Without the lock while nobody holds it, as the engine reads its object array.
	return Registry.Mutex.ReadConsistently([&]() -> UObject* {
		const FUObjectRegistry::FSlot* Slot = Registry.SlotAt(ObjectIndex);
		if (!Slot || Slot->SerialNumber.load(std::memory_order_relaxed) != ObjectSerialNumber) return nullptr;
		// Unreachable objects stay hidden even with bEvenIfGarbage, which lets through only those
		// marked as garbage.
		if (Slot->bUnreachable.load(std::memory_order_relaxed) || (Slot->bGarbage.load(std::memory_order_relaxed) && !bEvenIfGarbage)) return nullptr;
		return Slot->Object.load(std::memory_order_relaxed);
	});
}

UObject* FSoftObjectPath::ResolveObject() const
{
	// Finds only what is already in memory; TryLoad is the call that loads.
	return IsNull() ? nullptr : StaticFindObject(nullptr, nullptr, *AssetPath);
}

void UObject::Serialize(FArchive& Ar)
{
	// Passes on to the record overload, which does nothing by default, so a class that overrides
	// only that one is reached from a plain archive too.
	Serialize(FStructuredArchiveFromArchive(Ar).GetSlot().EnterRecord());
}

void UObject::Serialize(FStructuredArchive::FRecord)
{
}

FSoftClassPath::FSoftClassPath(const UClass* Class) : FSoftObjectPath(Class ? Class->GetPathName() : FString()) {}

UClass* FSoftClassPath::LoadClassDerivedFrom(const UClass* Base) const
{
	return IsNull() ? nullptr : StaticLoadClass(const_cast<UClass*>(Base), nullptr, *ToString());
}

UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name)
{
	// A full path names its package whatever the outer; that package is loaded when it is not in memory.
	const bool bFullPath = Name && Name[0] == u'/';
	// "/Script/Engine.Actor" may load its package, while a name such as "Actor" is only looked up
	// in memory within InOuter. A class not derived from BaseClass gives null; a null BaseClass
	// accepts any class.
	UClass* Class = Cast<UClass>(bFullPath ? StaticLoadObject(UClass::StaticClass(), nullptr, Name) : StaticFindObject(nullptr, InOuter, Name));
	return Class && (!BaseClass || Class->IsChildOf(BaseClass)) ? Class : nullptr;
}

#if WITH_EDITOR
void UObject::PostEditChange()
{
	// A null property says that no particular one is named as changed.
	FPropertyChangedEvent PropertyChangedEvent(nullptr);
	PostEditChangeProperty(PropertyChangedEvent);
}
#endif
