/*
 * Checks a reflected set property in two ways: as text, exported and read back through the
 * FProperty found by name, and as references that garbage collection follows from a rooted object.
 * The text test goes through the property so that its import and export run, while the collection
 * test fills its set directly.
 */
#include "EnginePrinters.h"
#include "ReflectionFixture.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	FProperty* FixtureProperty(const TCHAR* Name)
	{
		return UReflectionFixture::StaticClass()->FindPropertyByName(Name);
	}

	TEST(SetProperties, RoundTripAsTextInTheirOrderAndReadARepeatedElementOnce)
	{
		FProperty* Takes = FixtureProperty(TEXT("Takes"));
		ASSERT_NE(CastField<FSetProperty>(Takes), nullptr);
		EXPECT_EQ(Takes->GetCPPType(), FString(TEXT("TSet<int32>")));
		UReflectionFixture* Source = NewObject<UReflectionFixture>();
		Source->Takes = {3, 1, 2};
		FString Text;
		Takes->ExportText_InContainer(0, Text, Source, nullptr, nullptr, PPF_None);
		EXPECT_EQ(Text, FString(TEXT("(3,1,2)")));

		UReflectionFixture* Read = NewObject<UReflectionFixture>();
		// The 9 must be gone after the import: if the set kept it, Identical below would fail.
		Read->Takes = {9};
		ASSERT_NE(Takes->ImportText_InContainer(*Text, Read, Read, PPF_None), nullptr);
		EXPECT_TRUE(Takes->Identical(Takes->ContainerPtrToValuePtr(Read), Takes->ContainerPtrToValuePtr(Source)));
		ASSERT_NE(Takes->ImportText_InContainer(TEXT("(4, 4, 5)"), Read, Read, PPF_None), nullptr);
		EXPECT_EQ(Read->Takes.Num(), 2);
		EXPECT_TRUE(Read->Takes.Contains(4) && Read->Takes.Contains(5));
	}

	TEST(SetProperties, KeepTheObjectsTheyHoldAlive)
	{
		UReflectionFixture* Owner = NewObject<UReflectionFixture>();
		// Owner stays rooted through both collections, so whether Peer survives hangs on the set
		// alone; the weak pointer holds nothing.
		Owner->AddToRoot();
		UReflectionFixture* Peer = NewObject<UReflectionFixture>();
		Owner->Peers.Add(Peer);
		const TWeakObjectPtr<UReflectionFixture> Weak(Peer);
		CollectGarbage();
		EXPECT_TRUE(Weak.IsValid());
		Owner->Peers.Empty();
		CollectGarbage();
		EXPECT_FALSE(Weak.IsValid());
	}
}
