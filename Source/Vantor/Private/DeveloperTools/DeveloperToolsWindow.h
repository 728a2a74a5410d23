// The developer settings tab: switches for the plug-in's developers. Nothing in the editor opens
// it; the Simulcam set-up reads its setting whether or not it was ever shown.
#pragma once

#include "CoreMinimal.h"

class FSpawnTabArgs;
class SDockTab;

class VANTOR_API FDeveloperToolsWindow
{
public:
	TSharedRef<SDockTab> SpawnTab(const FSpawnTabArgs& Args);
	// One undo step; in Simulcam mode the media plate changes its feed at once.
	void OnShowSampleSDIFeedChanged(bool bValue);
};
