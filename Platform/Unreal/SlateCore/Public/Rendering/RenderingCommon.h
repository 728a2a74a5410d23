// ESlateDrawEffect: how a draw element is blended, with the engine's flag values. ISlateViewport:
// what a viewport widget shows.
#pragma once

#include "CoreTypes.h"
#include "Misc/EnumClassFlags.h"
#include "CoreMinimal.h"

enum class ESlateDrawEffect : uint8
{
	None = 0,
	NoBlending = 1 << 0,
	PreMultipliedAlpha = 1 << 1,
	// Colours are drawn as given, without the linear-to-sRGB conversion.
	NoGamma = 1 << 2,
	InvertAlpha = 1 << 3,
	NoPixelSnapping = 1 << 4,
	DisabledEffect = 1 << 5,
	IgnoreTextureAlpha = 1 << 6,
	ReverseGamma = 1 << 7,
};
ENUM_CLASS_FLAGS(ESlateDrawEffect)

struct FGeometry;

class ISlateViewport
{
public:
	virtual ~ISlateViewport() = default;

	// The size the viewport renders at.
	virtual FIntPoint GetSize() const = 0;
	// Run by the viewport widget's tick with the geometry it was given.
	virtual void Tick(const FGeometry& /*AllottedGeometry*/, double /*InCurrentTime*/, float /*DeltaTime*/) {}
	virtual bool RequiresVsync() const { return false; }

	// Stand-in only: the pixels the viewport was last rendered into, row by row, for the window
	// painter; false when it has none.
	virtual bool ReadStandInPixels(TArray<FColor>& /*OutPixels*/, FIntPoint& /*OutSize*/) const { return false; }
};
