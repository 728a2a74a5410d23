// FLinearColor (float RGBA) and FColor (8-bit, laid out B, G, R, A in memory).
#pragma once

#include "Containers/UnrealString.h"

struct FColor;

struct CORE_API FLinearColor
{
	float R = 0.0f;
	float G = 0.0f;
	float B = 0.0f;
	float A = 0.0f;

	static const FLinearColor White;
	static const FLinearColor Black;
	static const FLinearColor Gray;
	static const FLinearColor Transparent;
	static const FLinearColor Red;
	static const FLinearColor Green;
	static const FLinearColor Blue;
	static const FLinearColor Yellow;

	constexpr FLinearColor() = default;
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}
	bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	bool operator!=(const FLinearColor& C) const { return !(*this == C); }
	// Channel 0 to 3: R, G, B, A.
	float& Component(int32 Index) { return (&R)[Index]; }
	const float& Component(int32 Index) const { return (&R)[Index]; }
	// Component by component, as tints combine.
	constexpr FLinearColor operator*(const FLinearColor& C) const { return FLinearColor(R * C.R, G * C.G, B * C.B, A * C.A); }

	// Each channel's 0..1 in rounded 255ths, not sRGB-encoded. Beyond 0..1 it is clamped, and NaN
	// reads 0, as a float texture may hold anything.
	FColor QuantizeRound() const;

	// Hue in degrees (0 to 360) in R, saturation in G, value in B; alpha kept.
	FLinearColor LinearRGBToHSV() const;
	// The inverse, reading this colour as hue, saturation and value.
	FLinearColor HSVToLinearRGB() const;
};

struct CORE_API FColor
{
	uint8 B = 0;
	uint8 G = 0;
	uint8 R = 0;
	uint8 A = 0;

	static const FColor White;
	static const FColor Black;

	constexpr FColor() = default;
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	bool operator!=(const FColor& C) const { return !(*this == C); }
};
