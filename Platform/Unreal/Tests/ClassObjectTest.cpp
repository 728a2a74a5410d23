/*
 * Checks that reflected classes act as full objects of the engine's object system: they can be
 * found, carry flags, survive a garbage collection, travel as text and answer interface queries.
 * The fixtures form a chain from UReflectionFixture through USubReflectionFixture to
 * UHiddenReflectionFixture, on which the derivation checks rest. Class references are tested
 * through FProperty, which exports a class path from one object and imports it into another,
 * refusing a class outside the property's base.
 */
#include "EnginePrinters.h"
#include "ReflectionFixture.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	TEST(ClassObjects, IteratingClassesFindsAModulesClassesBeforeAnyoneAsksForThem)
	{
		// The loop has to run before this test's first StaticClass call, since that call could
		// itself be what registers a class.
		TArray<UClass*> Found;
		for (TObjectIterator<UClass> It; It; ++It)
		{
			if (It->GetPackageName() == TEXT("/Script/StandInFixtures")) Found.Add(*It);
		}
		EXPECT_TRUE(Found.Contains(UReflectionFixture::StaticClass()));
		EXPECT_TRUE(Found.Contains(USubReflectionFixture::StaticClass()));
		EXPECT_TRUE(Found.Contains(UHiddenReflectionFixture::StaticClass()));

		TArray<UClass*> Derived;
		GetDerivedClasses(UReflectionFixture::StaticClass(), Derived);
		// By default all levels count and the class itself does not. With false, as below, only
		// direct children come back, so UHiddenReflectionFixture, which derives through
		// USubReflectionFixture, drops out.
		EXPECT_EQ(Derived.Num(), 2);
		EXPECT_TRUE(Derived.Contains(USubReflectionFixture::StaticClass()));
		EXPECT_TRUE(Derived.Contains(UHiddenReflectionFixture::StaticClass()));
		TArray<UClass*> Children;
		GetDerivedClasses(UReflectionFixture::StaticClass(), Children, false);
		ASSERT_EQ(Children.Num(), 1);
		EXPECT_EQ(Children[0], USubReflectionFixture::StaticClass());
	}

	TEST(ClassObjects, CarryTheEnginesClassFlagsAndInheritTheConfigOnes)
	{
		// Abstract is 0x00000001, Deprecated 0x02000000 and NewerVersionExists 0x80000000,
		// together 0x82000001.
		EXPECT_EQ(uint32(CLASS_Abstract | CLASS_Deprecated | CLASS_NewerVersionExists), 0x82000001u);
		EXPECT_EQ(uint32(CLASS_HideDropDown), 0x04000000u);
		const struct
		{
			UClass* Class;
			EClassFlags Flags;
		} Cases[] = {
			{UReflectionFixture::StaticClass(), CLASS_Native | CLASS_Config},
			{USubReflectionFixture::StaticClass(), CLASS_Native | CLASS_Config},
			{UHiddenReflectionFixture::StaticClass(), CLASS_Native | CLASS_Abstract | CLASS_HideDropDown | CLASS_Deprecated},
			{UField::StaticClass(), CLASS_Native | CLASS_Abstract},
		};
		// Masked with the expected flags, so further flags on a class do not matter but a missing
		// one fails.
		for (const auto& Case : Cases) EXPECT_EQ(uint32(Case.Class->GetClassFlags() & Case.Flags), uint32(Case.Flags)) << TCHAR_TO_UTF8(*Case.Class->GetName());
		EXPECT_FALSE(USubReflectionFixture::StaticClass()->HasAnyClassFlags(CLASS_Abstract | CLASS_Deprecated));
		EXPECT_EQ(USubReflectionFixture::StaticClass()->ClassConfigName, FName(TEXT("StandInFixture")));
	}

	TEST(ClassObjects, AreObjectsOfTheirPackageThatACollectionKeeps)
	{
		UClass* Class = UReflectionFixture::StaticClass();
		EXPECT_EQ(Class->GetClass(), UClass::StaticClass());
		EXPECT_TRUE(Class->IsA<UClass>());
		// Object names go without the C++ prefix: UReflectionFixture is found as
		// ReflectionFixture, and FFixtureDerivedItem as FixtureDerivedItem.
		EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/StandInFixtures.ReflectionFixture")), Class);
		EXPECT_EQ(Cast<UScriptStruct>(StaticFindObject(nullptr, nullptr, TEXT("/Script/StandInFixtures.FixtureDerivedItem"))), FFixtureDerivedItem::StaticStruct());
		EXPECT_TRUE(Class->GetOuter()->IsA<UPackage>());
		// A local pointer does not keep an object alive through a collection, so the object system
		// itself must hold the classes.
		CollectGarbage();
		EXPECT_TRUE(IsValid(Class));
		EXPECT_TRUE(IsValid(UClass::StaticClass()));
	}

	// A class property by name, the value written to it and the text it must export.
	struct FClassTextCase
	{
		const TCHAR* Property;
		UClass* Class;
		const TCHAR* Text;
	};

	TEST(ClassObjects, ASubclassReferenceRoundTripsAsText)
	{
		const FClassTextCase Cases[] = {
			{TEXT("Kind"), USubReflectionFixture::StaticClass(), TEXT("/Script/StandInFixtures.SubReflectionFixture")},
			{TEXT("Kind"), UPackage::StaticClass(), TEXT("/Script/CoreUObject.Package")},
			{TEXT("FixtureKind"), UReflectionFixture::StaticClass(), TEXT("/Script/StandInFixtures.ReflectionFixture")},
			{TEXT("Kind"), nullptr, TEXT("None")},
		};
		for (const FClassTextCase& Case : Cases)
		{
			FProperty* Property = UReflectionFixture::StaticClass()->FindPropertyByName(Case.Property);
			ASSERT_NE(Property, nullptr);
			UReflectionFixture* Source = NewObject<UReflectionFixture>();
			*Property->ContainerPtrToValuePtr<UClass*>(Source) = Case.Class;
			FString Text;
			Property->ExportText_InContainer(0, Text, Source, nullptr, nullptr, PPF_None);
			EXPECT_EQ(Text, FString(Case.Text));
			// Filled with a class beforehand, so the None case passes only if the import really
			// writes null.
			UReflectionFixture* Read = NewObject<UReflectionFixture>();
			*Property->ContainerPtrToValuePtr<UClass*>(Read) = UReflectionFixture::StaticClass();
			// The import returns the position where reading stopped, or null when the text was
			// refused.
			EXPECT_NE(Property->ImportText_InContainer(*Text, Read, Read, PPF_None), nullptr) << TCHAR_TO_UTF8(Case.Text);
			EXPECT_EQ(*Property->ContainerPtrToValuePtr<UClass*>(Read), Case.Class) << TCHAR_TO_UTF8(Case.Text);
		}
		EXPECT_EQ(UReflectionFixture::StaticClass()->FindPropertyByName(TEXT("Kind"))->GetCPPType(), FString(TEXT("TSubclassOf<UObject>")));
	}

	TEST(ClassObjects, AClassThatDoesNotDeriveFromTheReferencesBaseDoesNotRead)
	{
		FProperty* Property = UReflectionFixture::StaticClass()->FindPropertyByName(TEXT("FixtureKind"));
		UReflectionFixture* Read = NewObject<UReflectionFixture>();
		// Package is a real class, and Kind accepts it in the round trip, but it does not derive
		// from the base of FixtureKind. The refused import leaves the property null.
		EXPECT_EQ(Property->ImportText_InContainer(TEXT("/Script/CoreUObject.Package"), Read, Read, PPF_None), nullptr);
		EXPECT_EQ(Read->FixtureKind.Get(), nullptr);
	}

	TEST(ClassObjects, AnObjectIsCastToAnInterfaceItsClassImplements)
	{
		UObject* Speaker = NewObject<UFixtureSpeakerObject>();
		// UObject does not derive from IFixtureSpeaker, so the cast has to find the interface at
		// run time through the object's class.
		IFixtureSpeaker* Interface = Cast<IFixtureSpeaker>(Speaker);
		ASSERT_NE(Interface, nullptr);
		EXPECT_EQ(Interface->Speak(), FString(TEXT("line")));
		EXPECT_EQ(Cast<IFixtureSpeaker>(NewObject<UReflectionFixture>()), nullptr);
		EXPECT_TRUE(UFixtureSpeakerObject::StaticClass()->ImplementsInterface(UFixtureSpeaker::StaticClass()));
		// Holds through inheritance, as UFixtureSpeaker is itself a child of UInterface.
		EXPECT_TRUE(UFixtureSpeakerObject::StaticClass()->ImplementsInterface(UInterface::StaticClass()));
		EXPECT_TRUE(UFixtureSpeaker::StaticClass()->HasAnyClassFlags(CLASS_Interface));
		EXPECT_TRUE(UFixtureSpeaker::StaticClass()->IsChildOf(UInterface::StaticClass()));
	}
}
