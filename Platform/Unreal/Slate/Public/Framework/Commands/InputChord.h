// FInputChord: a key with the modifiers held with it.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

namespace EModifierKey
{
	typedef uint8 Type;
	const Type None = 0;
	const Type Control = 1 << 0;
	const Type Alt = 1 << 1;
	const Type Shift = 1 << 2;
	const Type Command = 1 << 3;
}

struct FInputChord
{
	FInputChord() = default;
	FInputChord(const FKey& InKey) : Key(InKey) {}
	FInputChord(const EModifierKey::Type InModifierKeys, const FKey& InKey)
		: Key(InKey), bShift((InModifierKeys & EModifierKey::Shift) != 0), bCtrl((InModifierKeys & EModifierKey::Control) != 0),
		  bAlt((InModifierKeys & EModifierKey::Alt) != 0), bCmd((InModifierKeys & EModifierKey::Command) != 0)
	{
	}

	bool IsValidChord() const { return Key.IsValid(); }
	bool NeedsShift() const { return bShift; }
	bool NeedsControl() const { return bCtrl; }
	bool NeedsAlt() const { return bAlt; }
	bool NeedsCommand() const { return bCmd; }

	bool operator==(const FInputChord& Other) const
	{
		return Key == Other.Key && bShift == Other.bShift && bCtrl == Other.bCtrl && bAlt == Other.bAlt && bCmd == Other.bCmd;
	}
	bool operator!=(const FInputChord& Other) const { return !(*this == Other); }

	FKey Key;
	bool bShift = false;
	bool bCtrl = false;
	bool bAlt = false;
	bool bCmd = false;
};
