// Units as the engine numbers them, and numbers typed in a unit: a bare number is in the
// underlying unit, a unit of the same kind converts, another kind reads as nothing.
#include "Math/UnitConversion.h"
#include "Widgets/Input/NumericUnitTypeInterface.inl"

#include <gtest/gtest.h>

// The numeric values are pinned because they must match the engine's own numbering. Compatibility
// and conversion go by kind: metres and millimetres are both lengths, seconds are not.
TEST(NumericUnitTypeInterface, TheUnitsTheWindowsNameHaveTheEnginesValues)
{
	EXPECT_EQ(static_cast<int>(EUnit::Millimeters), 1);
	EXPECT_EQ(static_cast<int>(EUnit::Centimeters), 2);
	EXPECT_EQ(static_cast<int>(EUnit::Degrees), 10);
	EXPECT_EQ(static_cast<int>(EUnit::Seconds), 63);
	EXPECT_TRUE(FUnitConversion::AreUnitsCompatible(EUnit::Meters, EUnit::Millimeters));
	EXPECT_FALSE(FUnitConversion::AreUnitsCompatible(EUnit::Seconds, EUnit::Millimeters));
	EXPECT_DOUBLE_EQ(FUnitConversion::Convert(2.0, EUnit::Minutes, EUnit::Seconds), 120.0);
	EXPECT_DOUBLE_EQ(FUnitConversion::Convert(2.0, EUnit::Kilograms, EUnit::Grams), 2.0) << "a kind the stand-in does not convert stays as it is";
}

TEST(NumericUnitTypeInterface, TypedNumbersAreReadInTheUnderlyingUnit)
{
	struct FCase
	{
		EUnit Underlying;
		const TCHAR* Typed;
		TOptional<double> Read;
	};
	// 1.5e1 mm is 15 mm, so 1.5 in centimetres, and 3.5 CM is 35 in millimetres. Case and
	// surrounding spaces do not matter, and full unit names work as well as symbols. The rows with
	// an empty optional must read as unset, not as zero.
	const FCase Cases[] = {
		{EUnit::Centimeters, TEXT("2 m"), 200.0},
		{EUnit::Centimeters, TEXT("2m"), 200.0},
		{EUnit::Centimeters, TEXT(" 35 "), 35.0},
		{EUnit::Centimeters, TEXT("1.5e1 mm"), 1.5},
		{EUnit::Centimeters, TEXT("-3 Meters"), -300.0},
		{EUnit::Millimeters, TEXT("3.5 CM"), 35.0},
		{EUnit::Degrees, TEXT("0.5 rad"), 0.5 * 180.0 / 3.14159265358979323846},
		{EUnit::Seconds, TEXT("1.5 min"), 90.0},
		{EUnit::Centimeters, TEXT("2 s"), TOptional<double>()},
		{EUnit::Centimeters, TEXT("2 parsecs"), TOptional<double>()},
		{EUnit::Centimeters, TEXT("m"), TOptional<double>()},
		{EUnit::Centimeters, TEXT(""), TOptional<double>()},
		{EUnit::Centimeters, TEXT("1..2 m"), TOptional<double>()},
	};
	for (const FCase& Case : Cases)
	{
		TNumericUnitTypeInterface<double> Interface(Case.Underlying);
		// The second argument is the field's current value. No row expects 7, so handing it back
		// instead of a reading would show.
		const TOptional<double> Read = Interface.FromString(Case.Typed, 7.0);
		// An assertion rather than an expectation, because GetValue below needs both optionals to
		// agree on being set.
		ASSERT_EQ(Read.IsSet(), Case.Read.IsSet()) << TCHAR_TO_UTF8(Case.Typed);
		if (Read.IsSet())
		{
			EXPECT_NEAR(Read.GetValue(), Case.Read.GetValue(), 1e-9) << TCHAR_TO_UTF8(Case.Typed);
		}
	}
}

TEST(NumericUnitTypeInterface, AShownValueReadsBackAsItself)
{
	for (const EUnit Unit : {EUnit::Millimeters, EUnit::Centimeters, EUnit::Degrees, EUnit::Seconds})
	{
		TNumericUnitTypeInterface<float> Interface(Unit);
		// The shown text goes straight back into the parser, so whatever unit ToString writes has
		// to be one that FromString accepts.
		const TOptional<float> Read = Interface.FromString(Interface.ToString(42.5f), 0.0f);
		ASSERT_TRUE(Read.IsSet()) << static_cast<int>(Unit);
		EXPECT_FLOAT_EQ(Read.GetValue(), 42.5f);
	}
	TNumericUnitTypeInterface<int32> Whole(EUnit::Millimeters);
	// 1.26 cm is 12.6 mm, which rounds to 13 where truncation would give 12. An unset result reads
	// as 0 through Get and fails as well.
	EXPECT_EQ(Whole.FromString(TEXT("1.26 cm"), 0).Get(0), 13) << "a whole-number field rounds the converted value";
}
