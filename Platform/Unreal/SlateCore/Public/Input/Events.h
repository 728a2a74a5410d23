// The input events a widget receives: pointer, key, character and focus events.
#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/GenericApplication.h"
#include "InputCoreTypes.h"

// Why keyboard focus moved.
enum class EFocusCause : uint8 { Mouse, Navigation, SetDirectly, Cleared, OtherWidgetLostFocus, WindowActivate };

class FInputEvent
{
public:
	FInputEvent() = default;
	explicit FInputEvent(const FModifierKeysState& InModifierKeys) : ModifierKeys(InModifierKeys) {}

	bool IsShiftDown() const { return ModifierKeys.IsShiftDown(); }
	bool IsControlDown() const { return ModifierKeys.IsControlDown(); }
	bool IsAltDown() const { return ModifierKeys.IsAltDown(); }
	const FModifierKeysState& GetModifierKeys() const { return ModifierKeys; }

private:
	FModifierKeysState ModifierKeys;
};

class FPointerEvent : public FInputEvent
{
public:
	FPointerEvent() = default;
	FPointerEvent(const FVector2D& InScreenSpacePosition, const FVector2D& InLastScreenSpacePosition, const FKey& InEffectingButton,
		const FModifierKeysState& InModifierKeys = FModifierKeysState())
		: FInputEvent(InModifierKeys), ScreenSpacePosition(InScreenSpacePosition), LastScreenSpacePosition(InLastScreenSpacePosition),
		  EffectingButton(InEffectingButton)
	{
	}

	const FVector2D& GetScreenSpacePosition() const { return ScreenSpacePosition; }
	const FVector2D& GetLastScreenSpacePosition() const { return LastScreenSpacePosition; }
	FVector2D GetCursorDelta() const { return ScreenSpacePosition - LastScreenSpacePosition; }
	// The button this event is about; invalid for a move.
	const FKey& GetEffectingButton() const { return EffectingButton; }

private:
	FVector2D ScreenSpacePosition;
	FVector2D LastScreenSpacePosition;
	FKey EffectingButton;
};

class FKeyEvent : public FInputEvent
{
public:
	FKeyEvent() = default;
	FKeyEvent(const FKey& InKey, const FModifierKeysState& InModifierKeys, uint32 InCharacterCode = 0)
		: FInputEvent(InModifierKeys), Key(InKey), CharacterCode(InCharacterCode)
	{
	}

	const FKey& GetKey() const { return Key; }
	uint32 GetCharacter() const { return CharacterCode; }

private:
	FKey Key;
	uint32 CharacterCode = 0;
};

class FCharacterEvent : public FInputEvent
{
public:
	FCharacterEvent() = default;
	FCharacterEvent(TCHAR InCharacter, const FModifierKeysState& InModifierKeys = FModifierKeysState())
		: FInputEvent(InModifierKeys), Character(InCharacter)
	{
	}

	TCHAR GetCharacter() const { return Character; }

private:
	TCHAR Character = 0;
};

class FFocusEvent
{
public:
	explicit FFocusEvent(EFocusCause InCause = EFocusCause::SetDirectly) : Cause(InCause) {}

	EFocusCause GetCause() const { return Cause; }

private:
	EFocusCause Cause;
};

// Told to the widget that had the mouse captured when it loses it.
class FCaptureLostEvent
{
};
