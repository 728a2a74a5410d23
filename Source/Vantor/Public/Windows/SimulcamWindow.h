// The Simulcam keyer window: its state lives as long as the editor behaviour, not as long as its
// tab. Once a Composure build binds it to the media plate, its tab shows the plate's key and
// despill colours and the keyer's sixteen parameters on two pages; every change goes to the
// composite and the core at once.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "Input/Reply.h"
#include "UObject/WeakObjectPtr.h"

class ACompositingElement;
class SDockTab;
class SWidget;
class UMultiPassChromaKeyer;
namespace Quill
{
	class ListView;
}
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

	// The key colours (true) and the despill colours (false) side by side, each one editor.
	TSharedRef<SWidget> BuildColorSection();
	TSharedRef<SWidget> BuildColorEditor(bool bChromaKey);
	// Made once and kept, so every later tab shows the same list.
	TSharedRef<SWidget> BuildKeyColorList();
	TSharedRef<SWidget> BuildDespillColorList();
	TSharedRef<SWidget> BuildColorList(bool bChromaKey);
	TSharedRef<SWidget> MakeColorRow(bool bChromaKey, int32 RowIndex);
	// The side's colours while the plate and its pass are there, else none.
	TArray<FLinearColor>* ColorsOf(bool bChromaKey) const;
	int32& SelectedIndexOf(bool bChromaKey);
	// The selected colour, black when there is no valid selection.
	FLinearColor GetSelectedColor(bool bChromaKey) const;
	// Writes the selected colour, opaque, and stores the side's list.
	void SetSelectedColor(bool bChromaKey, FLinearColor Color);
	void StoreColors(bool bChromaKey) const;
	void AddColor(bool bChromaKey);
	FReply RemoveSelectedColor(bool bChromaKey);
	FReply PickColor(bool bChromaKey);

	// Turns invalid by itself when the plate's actor goes.
	TWeakObjectPtr<ACompositingElement> WeakMediaPlate;
	// The plate's first two transform passes, kept only when they are of the keyer classes.
	TWeakObjectPtr<UMultiPassChromaKeyer> ChromaKeyerPass;
	TWeakObjectPtr<UMultiPassDespill> DespillPass;
	int32 SelectedKeyColorIndex = -1;
	int32 SelectedDespillColorIndex = -1;
	// What a cancelled pick writes back.
	FLinearColor ColorBeforePick;
	TSharedPtr<Quill::ListView> KeyColorList;
	TSharedPtr<Quill::ListView> DespillColorList;
};
