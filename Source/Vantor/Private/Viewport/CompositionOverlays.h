// The composition overlays: framing guides drawn over the plug-in viewport's picture. One of the
// composition kinds (the disabled one, two grids, a focus ring, a crosshair, rabatment lines) is
// selected at a time; the frames (three safe frames and the letterbox mask) are each drawn while
// enabled. Each object's state crosses to and from the core as one overlay entry.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Geometry.h"
#include "Rendering/DrawElements.h"

#include "Tessaly/Overlay.h"

class SWidget;
struct FSlateBrush;

class FCompositionOverlay
{
public:
	virtual ~FCompositionOverlay() = default;

	virtual FText GetDisplayName() const = 0;
	// Null when the kind has no icon.
	virtual const FSlateBrush* GetIcon() const = 0;
	// The kind's own controls in the overlays menu; null when it has none.
	virtual TSharedPtr<SWidget> MakeOptionsWidget() { return nullptr; }
	// Draws on the one layer given, in the local space of the geometry.
	virtual void Paint(const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId) const = 0;
	virtual void ApplyOverlayData(const Tessaly::OverlayEntry& Entry);

	// The entry the overlay set saves for this object.
	Tessaly::OverlayEntry MakeOverlayEntry() const;

	void OnTintChanged(FLinearColor NewTint);
	void OnValue1Changed(float NewValue);
	void OnValue2Changed(float NewValue);

	FLinearColor Tint = FLinearColor::White;
	bool Enabled = false;
	int32 Type = 0;
	float Value1 = 0.0f;
	float Value2 = 0.0f;
	TMulticastDelegate<void()> OnOverlayChanged;
};

class FDisabledOverlay : public FCompositionOverlay
{
public:
	FText GetDisplayName() const override;
	const FSlateBrush* GetIcon() const override;
	void Paint(const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32) const override {}
};

class FGridOverlay : public FCompositionOverlay
{
public:
	FGridOverlay(int32 InColumns, int32 InRows);

	FText GetDisplayName() const override;
	const FSlateBrush* GetIcon() const override;
	void Paint(const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId) const override;

	FName IconName;
	int32 Columns;
	int32 Rows;
};

class FFocusRingOverlay : public FCompositionOverlay
{
public:
	FFocusRingOverlay();

	FText GetDisplayName() const override;
	const FSlateBrush* GetIcon() const override;
	void Paint(const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId) const override;
};

class FCrosshairOverlay : public FCompositionOverlay
{
public:
	FCrosshairOverlay();

	FText GetDisplayName() const override;
	const FSlateBrush* GetIcon() const override;
	void Paint(const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId) const override;
};

class FRabatmentOverlay : public FCompositionOverlay
{
public:
	FRabatmentOverlay();

	FText GetDisplayName() const override;
	const FSlateBrush* GetIcon() const override;
	void Paint(const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId) const override;
};

class FSafeFrameOverlay : public FCompositionOverlay
{
public:
	FSafeFrameOverlay(const FText& InName, int32 InPercentage, const FLinearColor& InColor, int32 InType);

	FText GetDisplayName() const override { return Name; }
	const FSlateBrush* GetIcon() const override { return nullptr; }
	TSharedPtr<SWidget> MakeOptionsWidget() override;
	void Paint(const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId) const override;
	void ApplyOverlayData(const Tessaly::OverlayEntry& Entry) override;

	int32 Percentage;
	FText Name;
};

class FLetterboxMaskOverlay : public FCompositionOverlay
{
public:
	FLetterboxMaskOverlay();

	FText GetDisplayName() const override;
	const FSlateBrush* GetIcon() const override { return nullptr; }
	TSharedPtr<SWidget> MakeOptionsWidget() override;
	void Paint(const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId) const override;
	void ApplyOverlayData(const Tessaly::OverlayEntry& Entry) override;

	float AspectWidth = 2.35f;
	float AspectHeight = 1.0f;
	FLinearColor BarColor = FLinearColor(0.0f, 0.0f, 0.0f, 0.5f);
};
