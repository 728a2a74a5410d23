// The draw elements widgets paint into: boxes, texts, lines and viewports, each with its layer, window
// geometry, tint, effects, clip rectangle and the widget that drew it. A window's list holds
// one frame; the draw buffer holds the lists of the last frame's windows.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/PaintGeometry.h"
#include "Layout/SlateRect.h"
#include "Rendering/RenderingCommon.h"
#include "Styling/SlateBrush.h"

class FSlateWindowElementList;
class SWidget;
class SWindow;

class SLATECORE_API FSlateDrawElement
{
public:
	enum class EElementType : uint8 { ET_Box, ET_Text, ET_Line, ET_Viewport };

	// Nothing is recorded for a null brush or one that does not draw.
	static void MakeBox(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry, const FSlateBrush* InBrush,
		ESlateDrawEffect InDrawEffects = ESlateDrawEffect::None, const FLinearColor& InTint = FLinearColor::White);
	// Nothing is recorded for an empty text.
	static void MakeText(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry, const FString& InText,
		const FSlateFontInfo& InFontInfo, ESlateDrawEffect InDrawEffects = ESlateDrawEffect::None, const FLinearColor& InTint = FLinearColor::White);
	// The points are local to the paint geometry.
	static void MakeLines(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry, const TArray<FVector2D>& Points,
		ESlateDrawEffect InDrawEffects = ESlateDrawEffect::None, const FLinearColor& InTint = FLinearColor::White, bool bAntialias = true,
		float Thickness = 1.0f);
	// What the viewport last rendered, over the paint geometry; nothing for a null viewport.
	static void MakeViewport(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry, TSharedPtr<const ISlateViewport> Viewport,
		ESlateDrawEffect InDrawEffects = ESlateDrawEffect::None, const FLinearColor& InTint = FLinearColor::White);

	EElementType GetElementType() const { return ElementType; }
	int32 GetLayer() const { return Layer; }
	const FPaintGeometry& GetPaintGeometry() const { return Geometry; }
	const FSlateBrush& GetBrush() const { return Brush; }
	const FString& GetText() const { return Text; }
	const FSlateFontInfo& GetFontInfo() const { return Font; }
	const TArray<FVector2D>& GetPoints() const { return Points; }
	// Null once the viewport is gone: the element does not keep it.
	TSharedPtr<const ISlateViewport> GetViewport() const { return Viewport.Pin(); }
	float GetThickness() const { return Thickness; }
	const FLinearColor& GetTint() const { return Tint; }
	ESlateDrawEffect GetDrawEffects() const { return DrawEffects; }
	const FSlateRect& GetClippingRect() const { return ClipRect; }
	const SWidget* GetPaintingWidget() const { return PaintingWidget; }

private:
	static FSlateDrawElement& Add(FSlateWindowElementList& ElementList, EElementType InType, uint32 InLayer, const FPaintGeometry& PaintGeometry,
		ESlateDrawEffect InDrawEffects, const FLinearColor& InTint);

	EElementType ElementType = EElementType::ET_Box;
	int32 Layer = 0;
	FPaintGeometry Geometry;
	FSlateBrush Brush;
	FString Text;
	FSlateFontInfo Font;
	TArray<FVector2D> Points;
	TWeakPtr<const ISlateViewport> Viewport;
	float Thickness = 1.0f;
	FLinearColor Tint = FLinearColor::White;
	ESlateDrawEffect DrawEffects = ESlateDrawEffect::None;
	FSlateRect ClipRect;
	const SWidget* PaintingWidget = nullptr;
};

class SLATECORE_API FSlateWindowElementList
{
public:
	explicit FSlateWindowElementList(const TSharedRef<SWindow>& InPaintWindow);

	TSharedRef<SWindow> GetPaintWindow() const { return PaintWindow; }
	const TArray<FSlateDrawElement>& GetDrawElements() const { return Elements; }

	// What is drawn next is clipped to the rectangle, within the current clip unless told not to.
	void PushClip(const FSlateRect& InClipRect, bool bIntersect = true);
	void PopClip();
	const FSlateRect& GetClippingRect() const { return ClipStack.Last(); }

	// The widget whose paint is under way, recorded with its elements.
	const SWidget* SetPaintingWidget(const SWidget* InWidget);

private:
	friend class FSlateDrawElement;
	friend class FSlateDrawBuffer;
	friend class SWindow;

	// Empty for a new frame of the window, keeping the room the last one took.
	void ResetForFrame();
	// The next element of the frame: one of the last frame's where there is one, to be written
	// over, so that a text keeps the room of its characters from frame to frame.
	FSlateDrawElement& NextElement();
	// Drops what the last frame drew beyond this one's elements.
	void FinishFrame();

	TSharedRef<SWindow> PaintWindow;
	// This frame's elements; during the paint, the last frame's follow from UsedElements on.
	TArray<FSlateDrawElement> Elements;
	int32 UsedElements = 0;
	TArray<FSlateRect> ClipStack;
	const SWidget* PaintingWidget = nullptr;
};

// The element lists of one frame, a window's each. A window's list is reused from frame to frame.
class SLATECORE_API FSlateDrawBuffer
{
public:
	FSlateWindowElementList& AddWindowElementList(const TSharedRef<SWindow>& ForWindow);
	// Starts a frame: no window has a list until it is added again.
	void Reset();
	const FSlateWindowElementList* FindWindowElementList(const SWindow& Window) const;
	const TArray<TSharedRef<FSlateWindowElementList>>& GetWindowElementLists() const { return WindowElementLists; }

private:
	TArray<TSharedRef<FSlateWindowElementList>> WindowElementLists;
	TArray<TSharedRef<FSlateWindowElementList>> LastFrameLists;
};
