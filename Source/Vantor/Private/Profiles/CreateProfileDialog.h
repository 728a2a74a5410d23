// The modal window a profile factory shows before it makes its asset.
#pragma once

#include "CoreMinimal.h"

namespace VantorProfileDialog
{
	// Shows the window with that title and waits; true when the user chose "Create".
	bool ShowCreateProfileDialog(const FText& Title);
}
