// The state of the Simulcam window, which lives as long as the editor behaviour, not as long as its tab.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "UObject/WeakObjectPtr.h"

class ACompositingElement;
class SDockTab;

class VANTOR_API FSimulcamWindow
{
public:
	// The window's dock tab, built afresh each time the tab opens.
	TSharedRef<SDockTab> SpawnTab(const FSpawnTabArgs& Args);
	// Binds the window to the media plate each Composure build makes.
	void SetMediaPlate(ACompositingElement* MediaPlate);
	ACompositingElement* GetMediaPlate() const;

private:
	// Turns invalid by itself when the plate's actor goes.
	TWeakObjectPtr<ACompositingElement> WeakMediaPlate;
};
