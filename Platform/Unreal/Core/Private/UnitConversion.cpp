/*
 * Describes units of measure and answers whether two can be converted, which type a unit has, how
 * it is displayed and which unit a string means. All answers come from the constant table Units,
 * which is indexed by the numeric value of EUnit; InfoOf does that lookup and gives null for a
 * value outside the table. UnitFromString goes the other way and turns a table position back into
 * an EUnit. The order of the table therefore matters as much as its contents.
 */
#include "Math/UnitConversion.h"

#include "Containers/UnrealString.h"

#include <numbers>

namespace
{
	// FactorToBase says how many base units one of this unit makes. The bases are the entries with
	// factor 1.0: meters, degrees and seconds. Three feet are 3 * 0.3048 = 0.9144 meters, which
	// divided by the factor of yards is 1 yard. A year counts 365.25 days, 365.25 * 86400 =
	// 31557600 seconds, and a month is a twelfth of that, 2629800.
	struct FUnitInfo
	{
		// Used only to recognise a unit in UnitFromString, next to Display.
		const TCHAR* Name;
		const TCHAR* Display;
		// Units convert only within the same type.
		EUnitType Type;
		// 0 for a unit the stand-in does not convert.
		double FactorToBase;
	};

	// Angles have degrees as their base, so this is the factor of one radian, about 57.2958.
	constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

	// In the order of EUnit.
	const FUnitInfo Units[] = {
		{TEXT("Micrometers"), TEXT("\u00B5m"), EUnitType::Distance, 1e-6},
		{TEXT("Millimeters"), TEXT("mm"), EUnitType::Distance, 1e-3},
		{TEXT("Centimeters"), TEXT("cm"), EUnitType::Distance, 1e-2},
		{TEXT("Meters"), TEXT("m"), EUnitType::Distance, 1.0},
		{TEXT("Kilometers"), TEXT("km"), EUnitType::Distance, 1e3},
		{TEXT("Inches"), TEXT("in"), EUnitType::Distance, 0.0254},
		{TEXT("Feet"), TEXT("ft"), EUnitType::Distance, 0.3048},
		{TEXT("Yards"), TEXT("yd"), EUnitType::Distance, 0.9144},
		{TEXT("Miles"), TEXT("mi"), EUnitType::Distance, 1609.344},
		{TEXT("Lightyears"), TEXT("ly"), EUnitType::Distance, 9.4607304725808e15},
		{TEXT("Degrees"), TEXT("\u00B0"), EUnitType::Angle, 1.0},
		{TEXT("Radians"), TEXT("rad"), EUnitType::Angle, DegreesPerRadian},
		{TEXT("CentimetersPerSecond"), TEXT("cm/s"), EUnitType::Speed, 0.0},
		{TEXT("MetersPerSecond"), TEXT("m/s"), EUnitType::Speed, 0.0},
		{TEXT("KilometersPerHour"), TEXT("km/h"), EUnitType::Speed, 0.0},
		{TEXT("MilesPerHour"), TEXT("mi/h"), EUnitType::Speed, 0.0},
		{TEXT("DegreesPerSecond"), TEXT("\u00B0/s"), EUnitType::AngularSpeed, 0.0},
		{TEXT("RadiansPerSecond"), TEXT("rad/s"), EUnitType::AngularSpeed, 0.0},
		{TEXT("CentimetersPerSecondSquared"), TEXT("cm/s\u00B2"), EUnitType::Acceleration, 0.0},
		{TEXT("MetersPerSecondSquared"), TEXT("m/s\u00B2"), EUnitType::Acceleration, 0.0},
		{TEXT("Celsius"), TEXT("\u00B0C"), EUnitType::Temperature, 0.0},
		{TEXT("Farenheit"), TEXT("\u00B0F"), EUnitType::Temperature, 0.0},
		{TEXT("Kelvin"), TEXT("K"), EUnitType::Temperature, 0.0},
		{TEXT("Micrograms"), TEXT("\u00B5g"), EUnitType::Mass, 0.0},
		{TEXT("Milligrams"), TEXT("mg"), EUnitType::Mass, 0.0},
		{TEXT("Grams"), TEXT("g"), EUnitType::Mass, 0.0},
		{TEXT("Kilograms"), TEXT("kg"), EUnitType::Mass, 0.0},
		{TEXT("MetricTons"), TEXT("t"), EUnitType::Mass, 0.0},
		{TEXT("Ounces"), TEXT("oz"), EUnitType::Mass, 0.0},
		{TEXT("Pounds"), TEXT("lb"), EUnitType::Mass, 0.0},
		{TEXT("Stones"), TEXT("st"), EUnitType::Mass, 0.0},
		{TEXT("GramsPerCubicCentimeter"), TEXT("g/cm\u00B3"), EUnitType::Density, 0.0},
		{TEXT("GramsPerCubicMeter"), TEXT("g/m\u00B3"), EUnitType::Density, 0.0},
		{TEXT("KilogramsPerCubicCentimeter"), TEXT("kg/cm\u00B3"), EUnitType::Density, 0.0},
		{TEXT("KilogramsPerCubicMeter"), TEXT("kg/m\u00B3"), EUnitType::Density, 0.0},
		{TEXT("Newtons"), TEXT("N"), EUnitType::Force, 0.0},
		{TEXT("PoundsForce"), TEXT("lbf"), EUnitType::Force, 0.0},
		{TEXT("KilogramsForce"), TEXT("kgf"), EUnitType::Force, 0.0},
		{TEXT("KilogramCentimetersPerSecondSquared"), TEXT("kg\u00B7cm/s\u00B2"), EUnitType::Force, 0.0},
		{TEXT("NewtonMeters"), TEXT("N\u00B7m"), EUnitType::Torque, 0.0},
		{TEXT("KilogramCentimetersSquaredPerSecondSquared"), TEXT("kg\u00B7cm\u00B2/s\u00B2"), EUnitType::Torque, 0.0},
		{TEXT("NewtonSeconds"), TEXT("N\u00B7s"), EUnitType::Impulse, 0.0},
		{TEXT("KilogramCentimeters"), TEXT("kg\u00B7cm"), EUnitType::PositionalImpulse, 0.0},
		{TEXT("KilogramMeters"), TEXT("kg\u00B7m"), EUnitType::PositionalImpulse, 0.0},
		{TEXT("Hertz"), TEXT("Hz"), EUnitType::Frequency, 0.0},
		{TEXT("Kilohertz"), TEXT("KHz"), EUnitType::Frequency, 0.0},
		{TEXT("Megahertz"), TEXT("MHz"), EUnitType::Frequency, 0.0},
		{TEXT("Gigahertz"), TEXT("GHz"), EUnitType::Frequency, 0.0},
		{TEXT("RevolutionsPerMinute"), TEXT("rpm"), EUnitType::Frequency, 0.0},
		{TEXT("Bytes"), TEXT("B"), EUnitType::DataSize, 0.0},
		{TEXT("Kilobytes"), TEXT("KiB"), EUnitType::DataSize, 0.0},
		{TEXT("Megabytes"), TEXT("MiB"), EUnitType::DataSize, 0.0},
		{TEXT("Gigabytes"), TEXT("GiB"), EUnitType::DataSize, 0.0},
		{TEXT("Terabytes"), TEXT("TiB"), EUnitType::DataSize, 0.0},
		{TEXT("Lumens"), TEXT("lm"), EUnitType::LuminousFlux, 0.0},
		{TEXT("Candela"), TEXT("cd"), EUnitType::LuminousIntensity, 0.0},
		{TEXT("Lux"), TEXT("lux"), EUnitType::Illuminance, 0.0},
		{TEXT("CandelaPerMeter2"), TEXT("cd/m2"), EUnitType::Luminance, 0.0},
		{TEXT("Nit"), TEXT("nt"), EUnitType::Luminance, 0.0},
		{TEXT("ExposureValue"), TEXT("EV"), EUnitType::ExposureValue, 0.0},
		{TEXT("Nanoseconds"), TEXT("ns"), EUnitType::Time, 1e-9},
		{TEXT("Microseconds"), TEXT("\u00B5s"), EUnitType::Time, 1e-6},
		{TEXT("Milliseconds"), TEXT("ms"), EUnitType::Time, 1e-3},
		{TEXT("Seconds"), TEXT("s"), EUnitType::Time, 1.0},
		{TEXT("Minutes"), TEXT("min"), EUnitType::Time, 60.0},
		{TEXT("Hours"), TEXT("hr"), EUnitType::Time, 3600.0},
		{TEXT("Days"), TEXT("dy"), EUnitType::Time, 86400.0},
		{TEXT("Months"), TEXT("mth"), EUnitType::Time, 2629800.0},
		{TEXT("Years"), TEXT("yr"), EUnitType::Time, 31557600.0},
		{TEXT("PixelsPerInch"), TEXT("ppi"), EUnitType::PixelDensity, 0.0},
		{TEXT("Percentage"), TEXT("%"), EUnitType::Multipliers, 0.0},
		{TEXT("Multiplier"), TEXT("x"), EUnitType::Multipliers, 0.0},
		{TEXT("Pascals"), TEXT("Pa"), EUnitType::Stress, 0.0},
		{TEXT("KiloPascals"), TEXT("KPa"), EUnitType::Stress, 0.0},
		{TEXT("MegaPascals"), TEXT("MPa"), EUnitType::Stress, 0.0},
		{TEXT("GigaPascals"), TEXT("GPa"), EUnitType::Stress, 0.0},
	};
	// Catches a unit added to the enum but not to the table, or the reverse. It compares only the
	// counts, so two swapped entries still compile and would give wrong answers.
	static_assert(sizeof(Units) / sizeof(Units[0]) == static_cast<size_t>(EUnit::Unspecified), "one entry per unit");

	// Unspecified equals the number of entries, so it falls just outside the table and gives null.
	// Callers must check for that.
	const FUnitInfo* InfoOf(EUnit Unit)
	{
		const size_t Index = static_cast<size_t>(Unit);
		return Index < sizeof(Units) / sizeof(Units[0]) ? &Units[Index] : nullptr;
	}
}

bool FUnitConversion::AreUnitsCompatible(EUnit From, EUnit To)
{
	// Equal units need no factor, so this holds even for Unspecified and for units the table
	// cannot convert.
	if (From == To) return true;
	const FUnitInfo* FromInfo = InfoOf(From);
	const FUnitInfo* ToInfo = InfoOf(To);
	// Sharing a type is not enough. Celsius and Kelvin are both temperatures, but their factors
	// are 0, so the answer is false; feet and yards both have factors and give true.
	return FromInfo && ToInfo && FromInfo->Type == ToInfo->Type && FromInfo->FactorToBase > 0.0 && ToInfo->FactorToBase > 0.0;
}

EUnitType FUnitConversion::GetUnitType(EUnit Unit)
{
	const FUnitInfo* Info = InfoOf(Unit);
	// NumberOf stands for "no type" when the unit is not in the table.
	return Info ? Info->Type : EUnitType::NumberOf;
}

const TCHAR* FUnitConversion::GetUnitDisplayString(EUnit Unit)
{
	const FUnitInfo* Info = InfoOf(Unit);
	// Either way the pointer is to a string literal, so it stays valid and the caller must not
	// free it.
	return Info ? Info->Display : TEXT("");
}

// Null, empty and unknown strings give an unset optional. The whole string must match, so "5 km"
// is not recognised.
TOptional<EUnit> FUnitConversion::UnitFromString(const TCHAR* UnitString)
{
	if (!UnitString || !*UnitString) return TOptional<EUnit>();
	const FString Wanted(UnitString);
	for (size_t Index = 0; Index < sizeof(Units) / sizeof(Units[0]); ++Index)
	{
		// Case is ignored, so "KM" and "kilometers" both find the entry at index 4. The first
		// match in table order wins, which means a new entry that repeats an earlier display
		// string or name could not be reached by it.
		if (Wanted.Equals(Units[Index].Display, ESearchCase::IgnoreCase) || Wanted.Equals(Units[Index].Name, ESearchCase::IgnoreCase))
		{
			// The position is the enum value, which holds only while the table keeps the order of
			// EUnit.
			return static_cast<EUnit>(Index);
		}
	}
	return TOptional<EUnit>();
}

double FUnitConversion::FactorToBase(EUnit Unit)
{
	const FUnitInfo* Info = InfoOf(Unit);
	// Units without a factor give 1.0 and not 0, so multiplying or dividing by the result leaves a
	// value unchanged. Celsius and Kelvin both give 1.0, so this result cannot tell whether a
	// conversion is possible; AreUnitsCompatible does.
	return Info && Info->FactorToBase > 0.0 ? Info->FactorToBase : 1.0;
}
