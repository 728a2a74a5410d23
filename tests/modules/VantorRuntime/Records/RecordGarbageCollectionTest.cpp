/*
 * Exercises lens records, and one asset identifier, through the engine's reflection, first under
 * garbage collection and then as property text. The collection tests hold a lens in a
 * collector-aware wrapper, run a full collection and look through weak pointers at what survived.
 * The text tests export records to strings, read them back into fresh ones and compare, then feed
 * a texture property references it must refuse. Each test builds its own records, but objects made
 * in named packages are found again by path, so those names matter.
 */
#include "AssetRegistry/AssetData.h"
#include "EnginePrinters.h"
#include "Records/VantorIdentifierStructs.h"
#include "Records/VantorLensStructs.h"
#include "UObject/GCObject.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	// A lens record held the way engine code holds a record that is not inside an object.
	class FRootedLens final : public FGCObject
	{
	public:
		// Held by value, so nothing inside it is visible to the collector except through
		// AddReferencedObjects.
		FLensProfileSettings Lens;
		void AddReferencedObjects(FReferenceCollector& Collector) override
		{
			// Walks the struct's reflected properties from the address of Lens, which is how
			// object pointers inside the map and the nested curve pair are reached. A member that
			// is not reflected would not be visited.
			Collector.AddPropertyReferences(FLensProfileSettings::StaticStruct(), &Lens);
		}
		FString GetReferencerName() const override { return TEXT("FRootedLens"); }
	};

	// Two objects hang from the rooted lens, one in a map value and one in a nested struct; the
	// third is known to a local raw pointer, which the collector does not count as a reference.
	TEST(RecordGarbageCollection, KeepsWhatTheMapOfTexturesHoldsAndNothingHeldByARawPointer)
	{
		FRootedLens Rooted;
		UTexture2D* InMap = NewObject<UTexture2D>(GetTransientPackage(), TEXT("STMap_100cm"));
		UTexture2D* RawOnly = NewObject<UTexture2D>(GetTransientPackage(), TEXT("Forgotten"));
		UCurveVector* Curve = NewObject<UCurveVector>(GetTransientPackage(), TEXT("CxCyCurve"));
		Rooted.Lens.STMaps.Add(100.0f, InMap);
		Rooted.Lens.CxCy.CurveValue = Curve;
		// Weak pointers are taken before the collection because they can still be asked afterwards
		// whether the object exists; the raw pointer RawOnly may dangle by then.
		const TWeakObjectPtr<UTexture2D> WeakInMap(InMap);
		const TWeakObjectPtr<UTexture2D> WeakRawOnly(RawOnly);
		const TWeakObjectPtr<UCurveVector> WeakCurve(Curve);

		CollectGarbage();

		EXPECT_TRUE(WeakInMap.IsValid());
		EXPECT_EQ(*Rooted.Lens.STMaps.Find(100.0f), InMap);
		EXPECT_TRUE(WeakCurve.IsValid());
		EXPECT_FALSE(WeakRawOnly.IsValid());
		// Passing true also accepts objects that are merely marked for destruction, so null here
		// means the object is really gone.
		EXPECT_EQ(WeakRawOnly.Get(true), nullptr);
	}

	// The map still refers to the texture, but an object marked as garbage is not kept alive by
	// that; the collector nulls the reference instead.
	TEST(RecordGarbageCollection, ClearsAMapEntryWhoseTextureWasMarkedAsGarbage)
	{
		FRootedLens Rooted;
		UTexture2D* Texture = NewObject<UTexture2D>();
		Rooted.Lens.STMaps.Add(50.0f, Texture);
		Texture->MarkAsGarbage();
		CollectGarbage();
		// The key 50 stays and its value alone is cleared. This must be an ASSERT, since Find
		// would return null for a missing key and the next line dereferences its result.
		ASSERT_EQ(Rooted.Lens.STMaps.Num(), 1);
		EXPECT_EQ(*Rooted.Lens.STMaps.Find(50.0f), nullptr);
	}

	TEST(RecordText, RoundTripsAFilledLensWithItsTexturesCurvesAndTexts)
	{
		FLensProfileSettings Lens;
		// The quotes and the comma are deliberate: both have meaning in property text, so they
		// come back intact only if the string is quoted and escaped.
		Lens.Name = TEXT("Cooke \"S4\", 32mm");
		Lens.LensType = ELensType::Anamorphic;
		Lens.SqueezeRatio = 1.8f;
		// The larger key goes in first, so the later checks tell insertion order (300, 50) from
		// sorted order (50, 300).
		Lens.STMaps.Add(300.0f, NewObject<UTexture2D>(CreatePackage(TEXT("/Vantor/STMaps")), TEXT("Far")));
		Lens.STMaps.Add(50.0f, NewObject<UTexture2D>(CreatePackage(TEXT("/Vantor/STMaps")), TEXT("Near")));
		Lens.STMapPaths.Add(300.0f, TEXT("/Vantor/STMaps.Far"));
		Lens.FocusDistanceMappingCurve = NewObject<UCurveFloat>(CreatePackage(TEXT("/Vantor/Curves")), TEXT("Focus"));
		Lens.DistortionModel.K1 = -0.125f;
		Lens.ID.AssetPath = NSLOCTEXT("VantorRuntime", "Key", "/Game/Lens");
		FString Text;
		FLensProfileSettings::StaticStruct()->ExportText(Text, &Lens, nullptr, nullptr, PPF_None, nullptr);
		EXPECT_TRUE(Text.Contains(TEXT("STMaps=((300.0, \"/Vantor/STMaps.Far\"),(50.0, \"/Vantor/STMaps.Near\"))"), ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Text);
		EXPECT_TRUE(Text.Contains(TEXT("Name=\"Cooke \\\"S4\\\", 32mm\""), ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Text);

		FLensProfileSettings Read;
		// ImportText returns the position after the text it consumed, or null on failure.
		ASSERT_NE(FLensProfileSettings::StaticStruct()->ImportText(*Text, &Read, nullptr, PPF_None, nullptr, TEXT("LensProfileSettings")), nullptr);
		// Object properties compare by pointer, so the paths in the text must have resolved to the
		// very same textures and curve. ID differs between the two records, yet they count as
		// equal because the comparison sees reflected properties.
		EXPECT_TRUE(FLensProfileSettings::StaticStruct()->CompareScriptStruct(&Lens, &Read));
		TArray<float> Keys;
		Read.STMaps.GetKeys(Keys);
		EXPECT_EQ(Keys, (TArray<float>{300.0f, 50.0f}));
		EXPECT_EQ(Read.Name, Lens.Name);
		// The unreflected identity is not part of the text.
		EXPECT_TRUE(Read.ID.AssetPath.IsEmpty());

		FAssetData Asset;
		Asset.PackageName = TEXT("/Game/Maps/Set");
		Asset.AssetName = TEXT("Set");
		FVantorAssetIdentifier Identifier;
		Identifier.AssetPath = NSLOCTEXT("VantorRuntime", "Key", "/Game/Lens");
		const FProperty* AssetPath = FVantorAssetIdentifier::StaticStruct()->FindPropertyByName(TEXT("AssetPath"));
		FString PathText;
		// The text property is written with its namespace and key as well as its string, so its
		// localization identity survives.
		AssetPath->ExportText_InContainer(0, PathText, &Identifier, nullptr, nullptr, PPF_None);
		EXPECT_EQ(PathText, FString(TEXT("NSLOCTEXT(\"VantorRuntime\", \"Key\", \"/Game/Lens\")")));
		EXPECT_EQ(Asset.GetObjectPathString(), FString(TEXT("/Game/Maps/Set.Set")));
	}

	TEST(RecordText, RefusesAReferenceToAnObjectThatDoesNotExist)
	{
		FLensProfileSettings Lens;
		const FProperty* STMap = FLensProfileSettings::StaticStruct()->FindPropertyByName(TEXT("STMap"));
		// A refused import returns null and leaves the property as it was, here still null.
		EXPECT_EQ(STMap->ImportText_InContainer(TEXT("/Game/Missing.Texture"), &Lens, nullptr, PPF_None), nullptr);
		EXPECT_EQ(Lens.STMap, nullptr);
		// An object of another class does not fit either.
		NewObject<UCurveFloat>(CreatePackage(TEXT("/Game/Curves")), TEXT("NotATexture"));
		EXPECT_EQ(STMap->ImportText_InContainer(TEXT("/Game/Curves.NotATexture"), &Lens, nullptr, PPF_None), nullptr);
		UTexture2D* Texture = NewObject<UTexture2D>(CreatePackage(TEXT("/Game/Textures")), TEXT("Grid"));
		// The form with a class name and quotes around the path is accepted as well as a bare
		// path.
		ASSERT_NE(STMap->ImportText_InContainer(TEXT("Texture2D'/Game/Textures.Grid'"), &Lens, nullptr, PPF_None), nullptr);
		EXPECT_EQ(Lens.STMap, Texture);
	}
}
