/*
 * Pins where a new object's values come from: config properties from the class default object, the
 * rest from the constructor, or everything checked from an archetype when one is passed.
 */
#include "EnginePrinters.h"
#include "ReflectionFixture.h"

#include <gtest/gtest.h>

namespace
{
	TEST(ObjectConstruction, ANewObjectTakesTheConfigValuesOfItsClassDefaultObject)
	{
		UReflectionFixture* Defaults = GetMutableDefault<UReflectionFixture>();
		Defaults->Level = 7;
		// A property that is not config is changed on the defaults too, so the 0 expected below
		// proves it is not copied.
		Defaults->Item.Count = 9;
		UReflectionFixture* Made = NewObject<UReflectionFixture>();
		EXPECT_EQ(Made->Level, 7);
		// What is not config is the constructor's.
		EXPECT_EQ(Made->Item.Count, 0);
		EXPECT_EQ(Made->MadeBy, FString(TEXT("ReflectionFixture")));
	}

	TEST(ObjectConstruction, AConstructorIsGivenTheClassBeingMade)
	{
		// The subclass's name shows up although MadeBy is compared on an object of a derived
		// class.
		EXPECT_EQ(NewObject<USubReflectionFixture>()->MadeBy, FString(TEXT("SubReflectionFixture")));
	}

	TEST(ObjectConstruction, ANewObjectCopiesAnArchetypeItIsGiven)
	{
		UReflectionFixture* Archetype = NewObject<UReflectionFixture>(GetTransientPackage(), TEXT("Archetype"), RF_ArchetypeObject);
		Archetype->Level = 4;
		Archetype->Item.Label = TEXT("Template");
		Archetype->Kind = USubReflectionFixture::StaticClass();
		Archetype->MadeBy = TEXT("Archetype");
		// The archetype comes last, after the name and flags. Its values here differ from the
		// constructor's, so each match below must be a copy.
		UReflectionFixture* Made = NewObject<UReflectionFixture>(GetTransientPackage(), UReflectionFixture::StaticClass(), NAME_None, RF_NoFlags, Archetype);
		EXPECT_EQ(Made->Level, 4);
		EXPECT_EQ(Made->Item.Label, FString(TEXT("Template")));
		EXPECT_EQ(Made->Kind.Get(), USubReflectionFixture::StaticClass());
		EXPECT_EQ(Made->MadeBy, FString(TEXT("Archetype")));
	}
}
