// The Simulcam keyer window: its state lives as long as the editor behaviour, not as long as its
// tab. Once a Composure build binds it to the media plate, its tab shows the keyer's sixteen
// parameters on two pages; every change goes to the composite and the core at once.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "UObject/WeakObjectPtr.h"

class ACompositingElement;
class SDockTab;
class SWidget;
class UMultiPassChromaKeyer;
class UMultiPassDespill;

class VANTOR_API FSimulcamWindow
{
public:
	// The window's dock tab, built afresh each time the tab opens.
	TSharedRef<SDockTab> SpawnTab(const FSpawnTabArgs& Args);
	// Binds the window to the media plate each Composure build makes; none unbinds.
	void SetMediaPlate(ACompositingElement* MediaPlate);
	ACompositingElement* GetMediaPlate() const;
	bool IsBound() const { return WeakMediaPlate.IsValid(); }
	UMultiPassChromaKeyer* GetChromaKeyerPass() const;
	UMultiPassDespill* GetDespillPass() const;
	int32 GetSelectedKeyColorIndex() const { return SelectedKeyColorIndex; }
	int32 GetSelectedDespillColorIndex() const { return SelectedDespillColorIndex; }

private:
	TSharedRef<SWidget> BuildEmptySection() const;
	TSharedRef<SWidget> BuildParametersSection();
	TSharedRef<SWidget> BuildBasicParametersPage();
	TSharedRef<SWidget> BuildAdvancedParametersPage();
	TSharedRef<SWidget> BuildChromaKeySection();
	TSharedRef<SWidget> BuildDevignetteSection();
	TSharedRef<SWidget> BuildDespillSection();
	TSharedRef<SWidget> BuildErodeSection();
	TSharedRef<SWidget> BuildBlurringSection();
	TSharedRef<SWidget> BuildClippingSection();

	// Turns invalid by itself when the plate's actor goes.
	TWeakObjectPtr<ACompositingElement> WeakMediaPlate;
	// The plate's first two transform passes, kept only when they are of the keyer classes.
	TWeakObjectPtr<UMultiPassChromaKeyer> ChromaKeyerPass;
	TWeakObjectPtr<UMultiPassDespill> DespillPass;
	int32 SelectedKeyColorIndex = -1;
	int32 SelectedDespillColorIndex = -1;
};
