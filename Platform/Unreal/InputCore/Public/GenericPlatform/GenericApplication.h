// FModifierKeysState: which modifier keys are down with an input event.
#pragma once

#include "CoreMinimal.h"

class FModifierKeysState
{
public:
	FModifierKeysState() = default;
	FModifierKeysState(bool bInShiftDown, bool bInControlDown, bool bInAltDown)
		: bIsShiftDown(bInShiftDown), bIsControlDown(bInControlDown), bIsAltDown(bInAltDown)
	{
	}

	bool IsShiftDown() const { return bIsShiftDown; }
	bool IsControlDown() const { return bIsControlDown; }
	bool IsAltDown() const { return bIsAltDown; }

private:
	bool bIsShiftDown = false;
	bool bIsControlDown = false;
	bool bIsAltDown = false;
};
