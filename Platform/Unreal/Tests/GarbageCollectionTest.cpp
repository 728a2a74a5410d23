/*
 * Pins down which objects a garbage collection keeps, what weak pointers report before, during and
 * after it, and how object names, packages and classes behave around it. A test creates objects,
 * watches them through weak pointers and collects; a raw local pointer keeps nothing alive, so
 * after the collection it may be dangling. Objects survive by being rooted, standalone, the outer
 * of a survivor, or reported by the holder class below.
 */
#include "DestroyRecorder.h"
#include "Engine/Texture2D.h"
#include "EnginePrinters.h"
#include "GameFramework/Actor.h"
#include "UObject/GCObject.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	// Holds its objects for the collector, as engine code that is not an object does.
	class FHolder final : public FGCObject
	{
	public:
		TArray<UObject*> Objects;
		// The array is passed by reference, so the collector can also write to it: an entry marked
		// as garbage becomes null while the array keeps its length.
		void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObjects(Objects); }
		FString GetReferencerName() const override { return TEXT("FHolder"); }
	};

	TEST(GarbageCollection, DestroysAnObjectHeldOnlyByARawPointer)
	{
		UTexture2D* Texture = NewObject<UTexture2D>();
		const TWeakObjectPtr<UTexture2D> Weak(Texture);
		ASSERT_TRUE(Weak.IsValid());
		CollectGarbage();
		EXPECT_FALSE(Weak.IsValid());
		// Stale means that the pointer once had an object and lost it, unlike one that was never
		// set.
		EXPECT_TRUE(Weak.IsStale());
		EXPECT_EQ(Weak.Get(true), nullptr);
	}

	// As the engine's: what a collection found unreachable is given by no weak pointer, even if
	// garbage, from before its destruction begins.
	TEST(GarbageCollection, AnObjectBeingDestroyedIsGivenByNoWeakPointer)
	{
		UDestroyRecorder* Dying = NewObject<UDestroyRecorder>();
		const FWeakObjectPtr Weak(Dying);
		bool bDestroyed = false;
		// Starts non-null, so the null expected at the end can only come from the callback's own
		// read of the weak pointer.
		const UObject* GivenWhileDestroyed = Dying;
		// Captures locals by reference, so the collection that runs it has to happen inside this
		// test.
		Dying->WhenBeginDestroy = [&] {
			bDestroyed = true;
			GivenWhileDestroyed = Weak.Get(true);
		};
		CollectGarbage();
		EXPECT_TRUE(bDestroyed);
		EXPECT_EQ(GivenWhileDestroyed, nullptr);
	}

	TEST(GarbageCollection, KeepsRootedStandaloneAndReferencedObjects)
	{
		UTexture2D* Rooted = NewObject<UTexture2D>(GetTransientPackage(), TEXT("Rooted"));
		Rooted->AddToRoot();
		UTexture2D* Standalone = NewObject<UTexture2D>(GetTransientPackage(), TEXT("Standalone"), RF_Standalone);
		FHolder Holder;
		Holder.Objects.Add(NewObject<UTexture2D>(GetTransientPackage(), TEXT("Held")));
		// One object for each way of being kept: the root set, the standalone flag and a reported
		// reference.
		const TWeakObjectPtr<UTexture2D> Weaks[] = {Rooted, Standalone, Cast<UTexture2D>(Holder.Objects[0])};
		CollectGarbage();
		for (const auto& Weak : Weaks) EXPECT_TRUE(Weak.IsValid());
		// Takes away all three reasons, so the next collection must destroy what the last one
		// kept.
		Rooted->RemoveFromRoot();
		Standalone->ClearFlags(RF_Standalone);
		Holder.Objects.Empty();
		CollectGarbage();
		for (const auto& Weak : Weaks) EXPECT_FALSE(Weak.IsValid());
	}

	TEST(GarbageCollection, AReachableObjectKeepsItsOuter)
	{
		UPackage* Package = CreatePackage(TEXT("/Game/Lenses"));
		FHolder Holder;
		Holder.Objects.Add(NewObject<UTexture2D>(Package, TEXT("STMap")));
		const TWeakObjectPtr<UPackage> WeakPackage(Package);
		// Nothing holds the package directly. It survives because the held texture has it as its
		// outer.
		CollectGarbage();
		EXPECT_TRUE(WeakPackage.IsValid());
		EXPECT_EQ(FindObject<UTexture2D>(nullptr, TEXT("/Game/Lenses.STMap")), Holder.Objects[0]);
	}

	TEST(GarbageCollection, AnObjectMarkedAsGarbageIsInvalidAtOnceAndItsReferencesAreCleared)
	{
		FHolder Holder;
		UTexture2D* Texture = NewObject<UTexture2D>();
		Holder.Objects.Add(Texture);
		const TWeakObjectPtr<UTexture2D> Weak(Texture);
		Texture->MarkAsGarbage();
		EXPECT_FALSE(IsValid(Texture));
		EXPECT_FALSE(Weak.IsValid());
		// Passing true accepts garbage, so the object can still be reached until the collection,
		// although the plain check already fails.
		EXPECT_EQ(Weak.Get(true), Texture);
		CollectGarbage();
		EXPECT_EQ(Holder.Objects[0], nullptr);
		EXPECT_EQ(Weak.Get(true), nullptr);
	}

	TEST(Objects, NamesArePathsUniqueWithinTheirOuter)
	{
		UPackage* Package = CreatePackage(TEXT("/Game/Maps/Set"));
		AActor* Actor = NewObject<AActor>(Package, TEXT("Camera"));
		UTexture2D* Sub = NewObject<UTexture2D>(Actor, TEXT("Icon"));
		EXPECT_EQ(Actor->GetPathName(), FString(TEXT("/Game/Maps/Set.Camera")));
		// A dot follows the package and a colon follows the top-level object, so the icon inside
		// the actor is "Set.Camera:Icon".
		EXPECT_EQ(Sub->GetPathName(), FString(TEXT("/Game/Maps/Set.Camera:Icon")));
		EXPECT_EQ(FindObject<UTexture2D>(nullptr, TEXT("/Game/Maps/Set.Camera:Icon")), Sub);
		EXPECT_EQ(FindObject<UTexture2D>(nullptr, TEXT("/game/maps/set.camera:icon")), Sub);
		// The path exists, but a texture is not an actor, so the lookup by class gives null.
		EXPECT_EQ(FindObject<AActor>(nullptr, TEXT("/Game/Maps/Set.Camera:Icon")), nullptr);
		EXPECT_EQ(CreatePackage(TEXT("/Game/Maps/Set")), Package);
		const FName First = MakeUniqueObjectName(Package, AActor::StaticClass());
		// Making a name does not reserve it. An object must take it before the next call is bound
		// to give another.
		NewObject<AActor>(Package, First);
		EXPECT_NE(MakeUniqueObjectName(Package, AActor::StaticClass()), First);
		EXPECT_TRUE(First.ToString().StartsWith(TEXT("Actor_")));
		EXPECT_EQ(GetTransientPackage()->GetPathName(), FString(TEXT("/Engine/Transient")));
	}

	TEST(Objects, AGarbageObjectsNameAndPackageCanBeTakenAgainBeforeCollection)
	{
		UPackage* Package = CreatePackage(TEXT("/Game/Maps/Reused"));
		UObject* Old = NewObject<AActor>(Package, TEXT("Reused"));
		Old->MarkAsGarbage();
		Package->MarkAsGarbage();

		// A garbage package is not handed out again; the same path gets a new one.
		UPackage* Fresh = CreatePackage(TEXT("/Game/Maps/Reused"));
		UObject* New = NewObject<AActor>(Fresh, TEXT("Reused"));

		EXPECT_NE(Fresh, Package);
		EXPECT_TRUE(IsValid(Fresh));
		EXPECT_EQ(FindObject<AActor>(nullptr, TEXT("/Game/Maps/Reused.Reused")), New);
		// The old ones are still there until collected, under another path.
		EXPECT_FALSE(IsValid(Old));
		EXPECT_NE(Old->GetPathName(), New->GetPathName());
	}

	TEST(ObjectsDeathTest, TwoObjectsCannotShareANameInOneOuter)
	{
		NewObject<AActor>(GetTransientPackage(), TEXT("Twin"));
		// Names ignore case, so "twin" collides with "Twin". The statement runs in a child
		// process, so the abort does not end the test program.
		EXPECT_DEATH(NewObject<AActor>(GetTransientPackage(), TEXT("twin")), "already exists");
	}

	TEST(Classes, KnowTheirHierarchyPathAndDefaultObject)
	{
		UClass* Class = UTexture2D::StaticClass();
		EXPECT_EQ(Class->GetName(), FString(TEXT("Texture2D")));
		EXPECT_EQ(Class->GetPathName(), FString(TEXT("/Script/Engine.Texture2D")));
		EXPECT_TRUE(Class->IsChildOf(UTexture::StaticClass()));
		EXPECT_TRUE(Class->IsChildOf(UObject::StaticClass()));
		EXPECT_FALSE(UTexture::StaticClass()->IsChildOf(Class));
		EXPECT_TRUE(UTexture::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
		UObject* Default = Class->GetDefaultObject();
		EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));
		EXPECT_EQ(Default->GetPathName(), FString(TEXT("/Script/Engine.Default__Texture2D")));
		CollectGarbage();
		// The default object belongs to its class, so it survives a collection with no other
		// holder, at the same address.
		EXPECT_EQ(Class->GetDefaultObject(), Default);
		EXPECT_EQ(Cast<UTexture>(Default), Default);
		EXPECT_EQ(Cast<AActor>(Default), nullptr);
		EXPECT_EQ(FindReflectedField(TEXT("/Script/Engine.Texture2D")), Class);
	}
}
