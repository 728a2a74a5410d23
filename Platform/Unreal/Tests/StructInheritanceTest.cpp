/*
 * Checks that reflection treats a struct's inherited properties like its own: when they are
 * walked, written to and read from text, and followed by the garbage collector. The derived
 * fixture struct declares Label and inherits Count and Held from its base.
 */
#include "EnginePrinters.h"
#include "ItemFixture.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	// Puts a space after every name, the last one too, so the expected strings end in a space.
	FString FieldNames(const UStruct* Struct, EFieldIteratorFlags Super)
	{
		FString Names;
		for (TFieldIterator<FProperty> It(Struct, Super); It; ++It) Names += It->GetName() + TEXT(" ");
		return Names;
	}

	TEST(StructInheritance, WalksTheStructsOwnPropertiesBeforeItsParents)
	{
		UScriptStruct* Derived = FFixtureDerivedItem::StaticStruct();
		EXPECT_EQ(Derived->GetSuperStruct(), FFixtureBaseItem::StaticStruct());
		EXPECT_TRUE(Derived->IsChildOf(FFixtureBaseItem::StaticStruct()));
		EXPECT_EQ(FieldNames(Derived, EFieldIteratorFlags::IncludeSuper), FString(TEXT("Label Count Held ")));
		EXPECT_EQ(FieldNames(Derived, EFieldIteratorFlags::ExcludeSuper), FString(TEXT("Label ")));
		EXPECT_NE(Derived->FindPropertyByName(TEXT("Held")), nullptr);
		EXPECT_EQ(Derived->GetStructureSize(), int32(sizeof(FFixtureDerivedItem)));
	}

	TEST(StructInheritance, ExportsAndImportsInheritedPropertiesAsText)
	{
		UScriptStruct* Derived = FFixtureDerivedItem::StaticStruct();
		FFixtureDerivedItem Item;
		Item.Count = 3;
		Item.Label = TEXT("Take");
		Item.Held = NewObject<UFixtureItemHolder>(GetTransientPackage(), TEXT("Holder"));
		FString Text;
		Derived->ExportText(Text, &Item, nullptr, nullptr, PPF_None, nullptr);
		// Own properties come before inherited ones, as in the walk above. The held object is
		// written as its path.
		EXPECT_EQ(Text, FString(TEXT("(Label=\"Take\",Count=3,Held=\"/Engine/Transient.Holder\")")));

		FFixtureDerivedItem Read;
		ASSERT_NE(Derived->ImportText(*Text, &Read, nullptr, PPF_None, nullptr, Derived->GetName()), nullptr);
		EXPECT_EQ(Read.Count, 3);
		EXPECT_EQ(Read.Label, FString(TEXT("Take")));
		// The same object, not a copy: the import looks it up by the path in the text.
		EXPECT_EQ(Read.Held, Item.Held);
		EXPECT_TRUE(Derived->CompareScriptStruct(&Read, &Item));
	}

	TEST(StructInheritance, AnObjectHeldOnlyByAnInheritedPropertySurvivesACollection)
	{
		UFixtureItemHolder* Owner = NewObject<UFixtureItemHolder>();
		// Rooting the owner leaves Item.Held as the one reference that can keep the second object
		// alive. The weak pointer below watches that object without holding it.
		Owner->AddToRoot();
		Owner->Item.Held = NewObject<UFixtureItemHolder>();
		const TWeakObjectPtr<UObject> Held(Owner->Item.Held);
		CollectGarbage();
		EXPECT_TRUE(Held.IsValid());
		// With the field cleared the object must go, which shows that the field was what kept it.
		Owner->Item.Held = nullptr;
		CollectGarbage();
		EXPECT_FALSE(Held.IsValid());
	}
}
