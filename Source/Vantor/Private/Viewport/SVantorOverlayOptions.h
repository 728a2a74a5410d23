// SVantorOverlayOptions: the overlay set of one plug-in viewport. It owns one object of every
// overlay kind, keeps their state in step with the overlay entries the core keeps in its project
// settings, makes the painter that draws the active overlays over the picture, and shows itself
// as the small button that opens the "Composition Overlays" menu.
#pragma once

#include "CoreMinimal.h"
#include "Viewport/CompositionOverlays.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

// The painter: draws the overlays it is given, in order, one layer each. It takes no input.
class VANTOR_API SVantorOverlay : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SVantorOverlay) {}
	SLATE_ATTRIBUTE(TArray<FCompositionOverlay*>, Overlays)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	TAttribute<TArray<FCompositionOverlay*>> Overlays;
};

class VANTOR_API SVantorOverlayOptions : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SVantorOverlayOptions) {}
	SLATE_END_ARGS()

	~SVantorOverlayOptions() override;

	void Construct(const FArguments& InArgs);

	TSharedRef<SVantorOverlay> GetOverlayWidget() const { return OverlayWidget.ToSharedRef(); }
	void LoadOverlays();
	void SaveOverlays();
	TArray<FCompositionOverlay*> GetActiveOverlays() const;
	const FSlateBrush* GetCurrentIcon() const;
	TSharedRef<SWidget> MakeOverlaysMenu();
	void OnTintChanged(FLinearColor NewTint);

	// The menu pieces (VirtualCameraOverlayGUI).
	FReply OnKindClicked(int32 KindKey);
	TSharedRef<SWidget> MakeKindGrid();
	TSharedRef<SWidget> MakeFramesGrid();

	TMap<int32, TSharedPtr<FCompositionOverlay>> Overlays;
	TSharedPtr<FCompositionOverlay> CurrentOverlay;
	FLinearColor Tint;
	TMap<int32, TUniquePtr<FCompositionOverlay>> Frames;
	TSharedPtr<SVantorOverlay> OverlayWidget;
	TMulticastDelegate<void()> OnOverlaysChanged;

private:
	// This set's handler of the runtime's overlays event; every set adds its own.
	FDelegateHandle OverlaysModifiedHandle;
};
