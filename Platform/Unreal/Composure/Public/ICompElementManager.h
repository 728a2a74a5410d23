// ICompElementManager: the Composure panel's list of compositing elements in the editor.
#pragma once

#include "CoreMinimal.h"

class ICompElementManager
{
public:
	virtual ~ICompElementManager() = default;
	// Looks for the element actors of the scene again and rebuilds the panel's list.
	virtual void RefreshElementsList() = 0;
};

namespace UE::StandIn
{
	// How often the element list was refreshed since the last call.
	COMPOSURE_API int32 TakeCompElementListRefreshes();
}
