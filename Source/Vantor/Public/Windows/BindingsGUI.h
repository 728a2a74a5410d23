// The state of the joystick bindings window, which lives as long as the editor behaviour, not as long as its tab.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"

class SDockTab;

class VANTOR_API FBindingsGUI
{
public:
	// The window's dock tab, built afresh each time the tab opens.
	TSharedRef<SDockTab> SpawnTab(const FSpawnTabArgs& Args);
	// Reloads the lists of camera and action bindings from the core.
	void RefreshBindings();

	TArray<FString> CameraBindingNames;
	TArray<FString> ActionBindingNames;
};
