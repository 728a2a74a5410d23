/*
 * Looks reflected enums up by name and by value, for a fixture enum and for a plain engine enum
 * stored in a byte. The second test also goes from the struct's property to its enum and sets a
 * field from text through that property.
 */
#include "EnginePrinters.h"
#include "ItemFixture.h"
#include "Materials/MaterialExpressionCustom.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	TEST(ReflectedEnums, ReadValuesOfAnySpelling)
	{
		const UEnum* Enum = StaticEnum<EFixtureCount>();
		const struct
		{
			const TCHAR* Name;
			int64 Value;
			// Dozen is the case whose display name differs from its own name, so a mix-up of the
			// two would show.
			const TCHAR* DisplayName;
		} Cases[] = {{TEXT("Unit"), 1, TEXT("Unit")}, {TEXT("Dozen"), 12, TEXT("Twelve")}, {TEXT("Gross"), 144, TEXT("Gross")}};
		for (const auto& Case : Cases)
		{
			EXPECT_EQ(Enum->GetValueByNameString(Case.Name), Case.Value) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_EQ(Enum->GetDisplayNameTextByValue(Case.Value).ToString(), FString(Case.DisplayName)) << TCHAR_TO_UTF8(Case.Name);
		}
	}

	// A plain enum reflected in a byte keeps the engine's names without a scope.
	TEST(ReflectedEnums, APlainEnumInAByteIsReflectedByItsShortNames)
	{
		const UEnum* Enum = StaticEnum<ECustomMaterialOutputType>();
		EXPECT_EQ(Enum->GetValueByNameString(TEXT("CMOT_Float2")), 1);
		EXPECT_EQ(Enum->GetNameStringByValue(CMOT_MaterialAttributes), FString(TEXT("CMOT_MaterialAttributes")));
		const FByteProperty* Property = CastField<FByteProperty>(FCustomOutput::StaticStruct()->FindPropertyByName(TEXT("OutputType")));
		ASSERT_NE(Property, nullptr);
		EXPECT_EQ(Property->Enum, Enum);
		FCustomOutput Output;
		// The import returns null when it cannot read the text, so a non-null result means it was
		// parsed.
		EXPECT_NE(Property->ImportText_InContainer(TEXT("CMOT_Float4"), &Output, nullptr, 0), nullptr);
		EXPECT_EQ(Output.OutputType, CMOT_Float4);
	}
}
