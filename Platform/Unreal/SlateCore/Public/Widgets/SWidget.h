// SWidget: a node of the retained widget tree. Each frame a window's tree is laid out and
// painted: the attribute pass reads every attribute of the widgets in the layout once, in tree
// order (of a collapsed widget only its visibility, and nothing below it); desired sizes follow
// bottom-up; arrangement gives each widget its geometry; the paint pass ticks each visible
// widget that can tick just before painting it, then paints it. Hidden widgets keep their space
// but neither tick nor paint. Everything repaints every frame: an invalidation is only counted.
// A widget paints its children where the arrangement pass put them when it paints in the same
// geometry and nothing an arrangement reads changed since; otherwise it arranges them anew.
#pragma once

#include "CoreMinimal.h"
#include "Input/Reply.h"
#include "Layout/ArrangedChildren.h"
#include "Layout/Clipping.h"
#include "Layout/Geometry.h"
#include "Layout/Visibility.h"
#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"
#include "Templates/UniquePtr.h"
#include "Types/PaintArgs.h"
#include "Widgets/InvalidateWidgetReason.h"

class FChildren;
class IToolTip;
struct FSlateBaseNamedArgs;

class SLATECORE_API SWidget : public TSharedFromThis<SWidget>
{
public:
	SWidget();
	virtual ~SWidget();
	SWidget(const SWidget&) = delete;
	SWidget& operator=(const SWidget&) = delete;

	// The type SNew named, as written: "SVerticalBox", "Quill::NumericField<float>".
	FName GetType() const { return TypeOfWidget; }
	// The widget's id: distinct among the live widgets.
	uint64 GetId() const { return reinterpret_cast<uint64>(this); }
	FString GetTypeAsString() const { return TypeOfWidget.ToString(); }

	void SetEnabled(const TAttribute<bool>& InEnabledState) { EnabledState = InEnabledState; }
	// The widget's own state, read now; the ancestors' do not count.
	bool IsEnabled() const { return EnabledState.Get(); }
	void SetVisibility(const TAttribute<EVisibility>& InVisibility) { Visibility = InVisibility; }
	EVisibility GetVisibility() const { return Visibility.Get(); }
	// The attribute itself, getter included, so that code that overrides it for a while can put it back.
	const TAttribute<EVisibility>& GetVisibilityAttribute() const { return Visibility; }
	void SetToolTipText(const TAttribute<FText>& InToolTipText);
	// Read when the tooltip is shown, never by the frame.
	FText GetToolTipText() const;
	// A tooltip made of widgets, shown in place of the text; read when the tooltip is shown.
	void SetToolTip(const TAttribute<TSharedPtr<IToolTip>>& InToolTip);
	TSharedPtr<IToolTip> GetToolTip();
	void SetClipping(EWidgetClipping InClipping) { Clipping = InClipping; }
	EWidgetClipping GetClipping() const { return Clipping; }

	void SetCanTick(bool bInCanTick) { bCanTick = bInCanTick; }
	bool GetCanTick() const { return bCanTick; }
	virtual void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime);

	virtual FChildren* GetChildren() = 0;
	TSharedPtr<SWidget> GetParentWidget() const { return ParentWidget.Pin(); }
	void AssignParentWidget(const TSharedPtr<SWidget>& InParent) { ParentWidget = InParent; }

	// The attribute pass and desired sizes of this widget and everything below it.
	// Evaluates the attributes of this widget and those below it and measures them, at once (also
	// before the first frame).
	void SlatePrepass(float InLayoutScaleMultiplier = 1.0f);
	const FVector2D& GetDesiredSize() const { return DesiredSize; }
	// Arrangement: this widget and everything below it that takes space get their geometry.
	void ArrangeTree(const FGeometry& AllottedGeometry);
	void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const;
	const FGeometry& GetCachedGeometry() const { return CachedGeometry; }
	const FGeometry& GetTickSpaceGeometry() const { return CachedGeometry; }
	const FGeometry& GetPaintSpaceGeometry() const { return CachedGeometry; }

	int32 Paint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const;

	void Invalidate(EInvalidateWidgetReason InvalidateReason);
	int32 GetInvalidationCount() const { return InvalidationCount; }

	// What the last frame's attribute pass read: for tests and for layout.
	EVisibility GetFrameVisibility() const { return FrameVisibility; }
	// Enabled itself and under every ancestor.
	bool IsFrameEnabled() const { return bFrameEnabled; }

	// Input. The application routes each event to the widgets on its path; a handler that does not
	// handle it answers Unhandled, so the event goes on to the parent.
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual void OnMouseLeave(const FPointerEvent& MouseEvent);
	virtual void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent);
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent);
	virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent);
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent);
	virtual bool SupportsKeyboardFocus() const { return false; }

	void SetOnMouseButtonDown(FPointerEventHandler EventHandler);
	void SetOnMouseButtonUp(FPointerEventHandler EventHandler);
	void SetOnMouseDoubleClick(FPointerEventHandler EventHandler);
	void SetOnMouseMove(FPointerEventHandler EventHandler);

	// True while the pointer is over this widget or any widget below it.
	bool IsHovered() const { return bIsHovered; }
	bool HasKeyboardFocus() const { return bHasKeyboardFocus; }
	bool HasMouseCapture() const { return bHasMouseCapture; }

	// Run by the declarative syntax before Construct.
	void SetWidgetType(const FName& InType) { TypeOfWidget = InType; }
	void SWidgetConstruct(const FSlateBaseNamedArgs& Args);

protected:
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const = 0;
	virtual void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const = 0;
	virtual int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const = 0;
	// Reads the widget's own attributes for the frame; the base ones are read already.
	virtual void UpdateAttributes() {}

	// Paints children where they were arranged, all from the same layer; returns the topmost.
	int32 PaintArrangedChildren(const FPaintArgs& Args, const FArrangedChildren& ArrangedChildren, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const;

	bool ShouldBeEnabled(bool bParentEnabled) const { return bParentEnabled && bFrameOwnEnabled; }
	static ESlateDrawEffect DrawEffectFor(bool bEnabled) { return bEnabled ? ESlateDrawEffect::None : ESlateDrawEffect::DisabledEffect; }
	// The frame's own pass: each widget's attributes are evaluated once per frame.
	void FramePrepass();

private:
	// The application keeps these as it routes input.
	friend class FSlateApplication;
	// They paint their children through PaintChildren.
	friend class SPanel;
	friend class SCompoundWidget;

	// A slot lets its widget go only once the children being painted are held.
	friend class FSlotBase;

	struct FTreeArrangement;
	struct FChildrenBeingPainted;
	// What no frame reads: the tooltip and the pointer handlers, made when first set.
	struct FRarelyRead;
	FRarelyRead& MutableRarelyRead();
	static thread_local FChildrenBeingPainted* InnermostBeingPainted;
	// Every child being painted now from the arrangement pass stays alive until its painter is
	// done, as the shares of an arrangement made for painting would keep it.
	static void HoldChildrenBeingPainted();
	// Paints the children where this widget arranges them in the geometry, all from the same
	// layer, enabled as this widget is; returns the topmost layer.
	int32 PaintChildren(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const;

	void Prepass(bool bParentEnabled, bool bEvaluateAttributes = false);

	// What every pass of every frame reads first, together at the front of the widget, so a
	// pass over many widgets touches few cache lines of each.
	uint64 AttributeFrame = 0;
	EVisibility FrameVisibility = EVisibility::Visible;
	bool bFrameOwnEnabled = true;
	bool bFrameEnabled = true;
	bool bCanTick = true;
	EWidgetClipping Clipping = EWidgetClipping::Inherit;
	FVector2D DesiredSize;
	FGeometry CachedGeometry;
	// What the arrangement pass gave the children, for the paint pass (once the widget has children).
	TUniquePtr<FTreeArrangement> TreeArrangement;
	// The attribute pass asks every child for it.
	TWeakPtr<SWidget> ParentWidget;

	FName TypeOfWidget;
	TAttribute<bool> EnabledState = true;
	TAttribute<EVisibility> Visibility = EVisibility::Visible;
	TUniquePtr<FRarelyRead> RarelyRead;
	int32 InvalidationCount = 0;

	bool bIsHovered = false;
	bool bHasKeyboardFocus = false;
	bool bHasMouseCapture = false;
};

namespace UE::Slate
{
	// Whether the widget cuts what it paints, its children included, to the geometry it is given:
	// by its clipping, or on demand when it wants more room than it has.
	SLATECORE_API bool ClipsToBounds(const SWidget& Widget, const FGeometry& AllottedGeometry);
}
