// FMath: the numeric helpers the modules call.
#pragma once

#include "CoreTypes.h"

#include <algorithm>
#include <cmath>

#undef PI
#define UE_PI (3.1415926535897932)
#define UE_SMALL_NUMBER (1.e-8)
#define UE_KINDA_SMALL_NUMBER (1.e-4)
#define PI UE_PI
#define SMALL_NUMBER UE_SMALL_NUMBER
#define KINDA_SMALL_NUMBER UE_KINDA_SMALL_NUMBER

struct FMath
{
	template <typename T> static constexpr T Min(T A, T B) { return A < B ? A : B; }
	template <typename T> static constexpr T Max(T A, T B) { return A < B ? B : A; }
	template <typename T> static constexpr T Clamp(T X, T Low, T High) { return X < Low ? Low : (X < High ? X : High); }
	template <typename T> static constexpr T Abs(T A) { return A < T(0) ? -A : A; }
	template <typename T> static constexpr T Square(T A) { return A * A; }
	template <typename T> static constexpr T Sign(T A) { return A > T(0) ? T(1) : (A < T(0) ? T(-1) : T(0)); }
	template <typename T, typename U> static constexpr T Lerp(const T& A, const T& B, const U& Alpha) { return T(A + Alpha * (B - A)); }
	// The multiple of Grid nearest to Location; Location itself for a zero grid.
	static double GridSnap(double Location, double Grid) { return Grid == 0.0 ? Location : std::floor((Location + 0.5 * Grid) / Grid) * Grid; }

	static float Sqrt(float Value) { return std::sqrt(Value); }
	static double Sqrt(double Value) { return std::sqrt(Value); }
	static float InvSqrt(float Value) { return 1.0f / std::sqrt(Value); }
	static double InvSqrt(double Value) { return 1.0 / std::sqrt(Value); }
	static float Sin(float Value) { return std::sin(Value); }
	static double Sin(double Value) { return std::sin(Value); }
	static float Cos(float Value) { return std::cos(Value); }
	static double Cos(double Value) { return std::cos(Value); }
	static float Tan(float Value) { return std::tan(Value); }
	static double Tan(double Value) { return std::tan(Value); }
	static float Atan(float Value) { return std::atan(Value); }
	static double Atan(double Value) { return std::atan(Value); }
	static float Atan2(float Y, float X) { return std::atan2(Y, X); }
	static double Atan2(double Y, double X) { return std::atan2(Y, X); }
	static float Asin(float Value) { return std::asin(std::clamp(Value, -1.0f, 1.0f)); }
	static double Asin(double Value) { return std::asin(std::clamp(Value, -1.0, 1.0)); }
	static float Pow(float A, float B) { return std::pow(A, B); }
	static double Pow(double A, double B) { return std::pow(A, B); }
	static float Fmod(float X, float Y) { return std::fmod(X, Y); }
	static double Fmod(double X, double Y) { return std::fmod(X, Y); }
	static void SinCos(float* S, float* C, float Value) { *S = std::sin(Value); *C = std::cos(Value); }
	static void SinCos(double* S, double* C, double Value) { *S = std::sin(Value); *C = std::cos(Value); }

	static int32 TruncToInt(double Value) { return int32(Value); }
	static float TruncToFloat(float Value) { return std::trunc(Value); }
	static double TruncToDouble(double Value) { return std::trunc(Value); }
	static float Log2(float Value) { return std::log2(Value); }
	static double Log2(double Value) { return std::log2(Value); }
	static float FloorToFloat(float Value) { return std::floor(Value); }
	static double FloorToDouble(double Value) { return std::floor(Value); }
	static int32 FloorToInt(float Value) { return int32(std::floor(Value)); }
	static int32 FloorToInt(double Value) { return int32(std::floor(Value)); }
	static int32 CeilToInt(float Value) { return int32(std::ceil(Value)); }
	static int32 CeilToInt(double Value) { return int32(std::ceil(Value)); }
	static double CeilToDouble(double Value) { return std::ceil(Value); }
	static int32 RoundToInt(float Value) { return FloorToInt(Value + 0.5f); }
	static int32 RoundToInt(double Value) { return FloorToInt(Value + 0.5); }
	// Winds InOutAngle1 by whole turns to lie within 180 degrees of InAngle0.
	template <typename T>
	static void WindRelativeAnglesDegrees(T InAngle0, T& InOutAngle1)
	{
		const T Diff = InAngle0 - InOutAngle1;
		const T AbsDiff = std::abs(Diff);
		if (AbsDiff > T(180)) InOutAngle1 += T(360) * (Diff < T(0) ? T(-1) : T(1)) * std::floor(AbsDiff / T(360) + T(0.5));
	}
	static float RoundToFloat(float Value) { return std::floor(Value + 0.5f); }
	static double RoundToDouble(double Value) { return std::floor(Value + 0.5); }
	static float Frac(float Value) { return Value - std::floor(Value); }
	static double Frac(double Value) { return Value - std::floor(Value); }

	static bool IsNaN(float Value) { return std::isnan(Value); }
	static bool IsNaN(double Value) { return std::isnan(Value); }
	static bool IsFinite(float Value) { return std::isfinite(Value); }
	static bool IsFinite(double Value) { return std::isfinite(Value); }
	static bool IsNearlyEqual(float A, float B, float Tolerance = 1.e-8f) { return std::fabs(A - B) <= Tolerance; }
	static bool IsNearlyEqual(double A, double B, double Tolerance = UE_SMALL_NUMBER) { return std::fabs(A - B) <= Tolerance; }
	static bool IsNearlyZero(float Value, float Tolerance = 1.e-8f) { return std::fabs(Value) <= Tolerance; }
	static bool IsNearlyZero(double Value, double Tolerance = UE_SMALL_NUMBER) { return std::fabs(Value) <= Tolerance; }

	template <typename T> static constexpr auto DegreesToRadians(T Degrees) { return Degrees * (T(UE_PI) / T(180)); }
	template <typename T> static constexpr auto RadiansToDegrees(T Radians) { return Radians * (T(180) / T(UE_PI)); }
};
