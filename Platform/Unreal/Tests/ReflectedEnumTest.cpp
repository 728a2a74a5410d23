#include "EnginePrinters.h"
#include "ItemFixture.h"
#include "UObject/Class.h"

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
			const TCHAR* DisplayName;
		} Cases[] = {{TEXT("Unit"), 1, TEXT("Unit")}, {TEXT("Dozen"), 12, TEXT("Twelve")}, {TEXT("Gross"), 144, TEXT("Gross")}};
		for (const auto& Case : Cases)
		{
			EXPECT_EQ(Enum->GetValueByNameString(Case.Name), Case.Value) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_EQ(Enum->GetDisplayNameTextByValue(Case.Value).ToString(), FString(Case.DisplayName)) << TCHAR_TO_UTF8(Case.Name);
		}
	}
}
