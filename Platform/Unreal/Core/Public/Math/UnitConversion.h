// EUnit and FUnitConversion: physical units by the engine's values, and conversion between units
// of one kind. The stand-in knows the distance, angle and time units by their factors; a unit of
// any other kind converts only to itself.
#pragma once

#include "CoreTypes.h"
#include "Misc/Optional.h"

enum class EUnit : uint8
{
	Micrometers, Millimeters, Centimeters, Meters, Kilometers,
	Inches, Feet, Yards, Miles,
	Lightyears,
	Degrees, Radians,
	CentimetersPerSecond, MetersPerSecond, KilometersPerHour, MilesPerHour,
	DegreesPerSecond, RadiansPerSecond,
	CentimetersPerSecondSquared, MetersPerSecondSquared,
	Celsius, Farenheit, Kelvin,
	Micrograms, Milligrams, Grams, Kilograms, MetricTons, Ounces, Pounds, Stones,
	GramsPerCubicCentimeter, GramsPerCubicMeter, KilogramsPerCubicCentimeter, KilogramsPerCubicMeter,
	Newtons, PoundsForce, KilogramsForce, KilogramCentimetersPerSecondSquared,
	NewtonMeters, KilogramCentimetersSquaredPerSecondSquared,
	NewtonSeconds, KilogramCentimeters, KilogramMeters,
	Hertz, Kilohertz, Megahertz, Gigahertz, RevolutionsPerMinute,
	Bytes, Kilobytes, Megabytes, Gigabytes, Terabytes,
	Lumens,
	Candela,
	Lux,
	CandelaPerMeter2,
	Nit,
	ExposureValue,
	Nanoseconds, Microseconds, Milliseconds, Seconds, Minutes, Hours, Days, Months, Years,
	PixelsPerInch,
	Percentage, Multiplier,
	Pascals, KiloPascals, MegaPascals, GigaPascals,
	Unspecified
};

enum class EUnitType
{
	Distance, Angle, Speed, AngularSpeed, Acceleration, Temperature, Mass, Density, Force, Torque, Impulse, PositionalImpulse,
	Frequency, DataSize, LuminousFlux, LuminousIntensity, Illuminance, Luminance, Time, PixelDensity, Multipliers, Arbitrary,
	ExposureValue, Stress,
	NumberOf,
};

struct CORE_API FUnitConversion
{
	static bool AreUnitsCompatible(EUnit From, EUnit To);
	static bool IsUnitOfType(EUnit Unit, EUnitType Type) { return GetUnitType(Unit) == Type; }
	static EUnitType GetUnitType(EUnit Unit);
	// "mm", "cm", "m", "°", "s" and so on; empty for Unspecified.
	static const TCHAR* GetUnitDisplayString(EUnit Unit);
	// The unit named by its display string or its name, in any case; unset for none.
	static TOptional<EUnit> UnitFromString(const TCHAR* UnitString);

	// The value in the other unit; unchanged when the units are not of one kind.
	template <typename T>
	static T Convert(T InValue, EUnit From, EUnit To)
	{
		if (From == To || !AreUnitsCompatible(From, To)) return InValue;
		return T(double(InValue) * FactorToBase(From) / FactorToBase(To));
	}

private:
	// How many of the kind's base unit (metres, degrees, seconds) one of the unit is.
	static double FactorToBase(EUnit Unit);
};
