/*
 * Checks how hard and soft object pointers behave as reflected properties, both for garbage
 * collection and for text. Each test exports a pointer as an object path, imports that into
 * another object and expects the same target back.
 */
#include "EnginePrinters.h"
#include "ReflectionFixture.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	TEST(ObjectPtrProperties, KeepTheirObjectAliveAndRoundTripAsText)
	{
		UReflectionFixture* Owner = NewObject<UReflectionFixture>(GetTransientPackage(), TEXT("Owner"));
		// Rooting Owner makes it the thing that keeps the pointee alive; nothing roots the pointee
		// itself.
		Owner->AddToRoot();
		Owner->Other = NewObject<UReflectionFixture>(GetTransientPackage(), TEXT("Pointee"));
		// A weak pointer does not hold its object, so it can tell whether the collection destroyed
		// it.
		const TWeakObjectPtr<UReflectionFixture> Pointee(Owner->Other.Get());
		CollectGarbage();
		ASSERT_TRUE(Pointee.IsValid());

		FProperty* Property = UReflectionFixture::StaticClass()->FindPropertyByName(TEXT("Other"));
		ASSERT_NE(CastField<FObjectProperty>(Property), nullptr);
		FString Text;
		Property->ExportText_InContainer(0, Text, Owner, nullptr, nullptr, PPF_None);
		EXPECT_EQ(Text, FString(TEXT("/Engine/Transient.Pointee")));
		UReflectionFixture* Read = NewObject<UReflectionFixture>();
		ASSERT_NE(Property->ImportText_InContainer(*Text, Read, Read, PPF_None), nullptr);
		EXPECT_EQ(Read->Other, Pointee.Get());

		// With the only owning reference gone, the next collection has to destroy the pointee.
		// Read, which also points at it, is not rooted.
		Owner->Other = nullptr;
		CollectGarbage();
		EXPECT_FALSE(Pointee.IsValid());
	}

	TEST(SoftObjectPtrProperties, RoundTripThePathAndResolveAnObjectInMemory)
	{
		UReflectionFixture* Target = NewObject<UReflectionFixture>(GetTransientPackage(), TEXT("Target"));
		UReflectionFixture* Source = NewObject<UReflectionFixture>();
		Source->Lazy = Target;
		FProperty* Property = UReflectionFixture::StaticClass()->FindPropertyByName(TEXT("Lazy"));
		EXPECT_EQ(Property->GetCPPType(), FString(TEXT("TSoftObjectPtr<UReflectionFixture>")));
		FString Text;
		Property->ExportText_InContainer(0, Text, Source, nullptr, nullptr, PPF_None);
		EXPECT_EQ(Text, FString(TEXT("/Engine/Transient.Target")));
		UReflectionFixture* Read = NewObject<UReflectionFixture>();
		ASSERT_NE(Property->ImportText_InContainer(*Text, Read, Read, PPF_None), nullptr);
		EXPECT_EQ(Read->Lazy.Get(), Target);
		// A path to an object of another class resolves to nothing.
		Read->Lazy = TSoftObjectPtr<UReflectionFixture>(FSoftObjectPath(GetTransientPackage()));
		EXPECT_EQ(Read->Lazy.Get(), nullptr);
		// Null asks whether there is a path, not whether it resolves: the package path is still
		// held although Get returns nothing.
		EXPECT_FALSE(Read->Lazy.IsNull());
	}
}
