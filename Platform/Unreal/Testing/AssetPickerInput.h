// The asset entry box as a user works it: open its drop-down, read what it offers, and choose an
// asset or the clear entry. Each opens the drop-down first and lets it show for two frames, as a
// user sees the menu before clicking in it.
#pragma once

#include "CoreMinimal.h"
#include "PropertyCustomizationHelpers.h"

namespace SlateTest
{
	// The object paths the drop-down offers, in its order; the clear entry is not among them.
	TArray<FString> OfferedAssets(const TSharedRef<SObjectPropertyEntryBox>& Box);
	// Clicks the asset's entry; false when the drop-down does not offer it.
	bool PickAsset(const TSharedRef<SObjectPropertyEntryBox>& Box, const FString& ObjectPath);
	// Clicks the clear entry; false when there is none.
	bool ClearAsset(const TSharedRef<SObjectPropertyEntryBox>& Box);
}
