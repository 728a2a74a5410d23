// What a user does with the pointer and the keyboard, acted through the Slate application as
// its platform would deliver it. A pointer act names a widget and a point in it (its centre
// unless told) and moves the cursor there first. An act aimed at a widget that cannot be
// reached (in no open window, not shown, or without size) routes nothing and fails the
// running test, naming the widget.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "GenericPlatform/GenericApplication.h"
#include "InputCoreTypes.h"

class SWidget;

namespace SlateTest
{
	struct FPointerAct
	{
		FKey Button = EKeys::LeftMouseButton;
		FModifierKeysState Modifiers;
		// A point in the widget's own space; its centre when unset.
		TOptional<FVector2D> LocalPoint;
	};

	bool Hover(const TSharedRef<SWidget>& Widget, const FPointerAct& Act = FPointerAct());
	bool Press(const TSharedRef<SWidget>& Widget, const FPointerAct& Act = FPointerAct());
	bool Release(const TSharedRef<SWidget>& Widget, const FPointerAct& Act = FPointerAct());
	bool Click(const TSharedRef<SWidget>& Widget, const FPointerAct& Act = FPointerAct());
	// Down, up, the double click, up: as the platform sends them.
	bool DoubleClick(const TSharedRef<SWidget>& Widget, const FPointerAct& Act = FPointerAct());
	// Press on the widget, move the pointer by the offset, release there.
	bool Drag(const TSharedRef<SWidget>& Widget, const FVector2D& Offset, const FPointerAct& Act = FPointerAct());

	// Characters to the focused widget, one character event each.
	void Type(const FString& Text);
	// Down, the character the key types if any, up.
	void PressKey(const FKey& Key, const FModifierKeysState& Modifiers = FModifierKeysState());
	// The text goes on the clipboard and Ctrl+V is pressed: no character events.
	void Paste(const FString& Text);
	// Focus leaves the focused widget as when the user tabs away.
	void MoveFocusAway();

	// What a test program does with a misaimed act; unset, it is only logged.
	using FMisaimHandler = void (*)(const FString& Message);
	// Returns the handler it replaces.
	FMisaimHandler SetMisaimHandler(FMisaimHandler Handler);
	// Logs and hands on that the act cannot be done on the widget, and why; returns false.
	bool ReportMisaim(const SWidget& Widget, const TCHAR* Why);
}
