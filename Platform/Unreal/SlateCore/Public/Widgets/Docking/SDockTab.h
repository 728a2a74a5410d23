// SDockTab: a tab of a dock area. Headless, a tab is only its identity: it is open while its
// owner holds it and until it is asked to close.
#pragma once

#include "CoreMinimal.h"

class SDockTab
{
public:
	virtual ~SDockTab() = default;

	// Closes the tab; its tab manager no longer finds it.
	bool RequestCloseTab()
	{
		bClosed = true;
		return true;
	}
	bool IsClosed() const { return bClosed; }

private:
	bool bClosed = false;
};
