// EVisibility: whether a widget is drawn and takes space. Hidden keeps its space undrawn;
// Collapsed takes none.
#pragma once

#include "CoreMinimal.h"

struct SLATECORE_API EVisibility
{
	static const EVisibility Visible;
	static const EVisibility Collapsed;
	static const EVisibility Hidden;
	static const EVisibility HitTestInvisible;
	static const EVisibility SelfHitTestInvisible;
	// Every visibility that takes space: a filter of arrangement.
	static const EVisibility All;

	constexpr EVisibility() = default;

	bool operator==(const EVisibility& Other) const { return Value == Other.Value; }
	bool operator!=(const EVisibility& Other) const { return Value != Other.Value; }
	bool IsVisible() const { return Value == VisibleValue || Value == HitTestInvisibleValue || Value == SelfHitTestInvisibleValue; }
	bool IsHitTestVisible() const { return Value == VisibleValue; }
	bool AreChildrenHitTestVisible() const { return Value == VisibleValue || Value == SelfHitTestInvisibleValue; }
	FString ToString() const;

private:
	enum : uint8 { VisibleValue, CollapsedValue, HiddenValue, HitTestInvisibleValue, SelfHitTestInvisibleValue, AllValue };
	constexpr explicit EVisibility(uint8 InValue) : Value(InValue) {}

	uint8 Value = VisibleValue;
};
