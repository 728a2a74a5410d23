#include "Rendering/DrawElements.h"

#include "Widgets/SWindow.h"

FSlateDrawElement& FSlateDrawElement::Add(FSlateWindowElementList& ElementList, EElementType InType, uint32 InLayer, const FPaintGeometry& PaintGeometry,
	ESlateDrawEffect InDrawEffects, const FLinearColor& InTint)
{
	FSlateDrawElement& Element = ElementList.NextElement();
	// An element holds only what its own kind records, every part of which its maker writes;
	// one of another kind starts afresh.
	if (Element.ElementType != InType)
	{
		Element = FSlateDrawElement();
	}
	Element.ElementType = InType;
	Element.Layer = int32(InLayer);
	Element.Geometry = PaintGeometry;
	Element.DrawEffects = InDrawEffects;
	Element.Tint = InTint;
	Element.ClipRect = ElementList.GetClippingRect();
	Element.PaintingWidget = ElementList.PaintingWidget;
	return Element;
}

void FSlateDrawElement::MakeBox(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry, const FSlateBrush* InBrush,
	ESlateDrawEffect InDrawEffects, const FLinearColor& InTint)
{
	if (!InBrush || InBrush->DrawAs == ESlateBrushDrawType::NoDrawType)
	{
		return;
	}
	Add(ElementList, EElementType::ET_Box, InLayer, PaintGeometry, InDrawEffects, InTint).Brush = *InBrush;
}

void FSlateDrawElement::MakeText(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry, const FString& InText,
	const FSlateFontInfo& InFontInfo, ESlateDrawEffect InDrawEffects, const FLinearColor& InTint)
{
	if (InText.IsEmpty())
	{
		return;
	}
	FSlateDrawElement& Element = Add(ElementList, EElementType::ET_Text, InLayer, PaintGeometry, InDrawEffects, InTint);
	Element.Text = InText;
	Element.Font = InFontInfo;
}

void FSlateDrawElement::MakeLines(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry, const TArray<FVector2D>& Points,
	ESlateDrawEffect InDrawEffects, const FLinearColor& InTint, bool, float Thickness)
{
	if (Points.Num() < 2)
	{
		return;
	}
	FSlateDrawElement& Element = Add(ElementList, EElementType::ET_Line, InLayer, PaintGeometry, InDrawEffects, InTint);
	Element.Points = Points;
	Element.Thickness = Thickness;
}

void FSlateDrawElement::MakeViewport(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry,
	TSharedPtr<const ISlateViewport> Viewport, ESlateDrawEffect InDrawEffects, const FLinearColor& InTint)
{
	if (!Viewport) return;
	Add(ElementList, EElementType::ET_Viewport, InLayer, PaintGeometry, InDrawEffects, InTint).Viewport = Viewport;
}

FSlateWindowElementList::FSlateWindowElementList(const TSharedRef<SWindow>& InPaintWindow) : PaintWindow(InPaintWindow)
{
	ResetForFrame();
}

void FSlateWindowElementList::PushClip(const FSlateRect& InClipRect, bool bIntersect)
{
	ClipStack.Add(bIntersect ? GetClippingRect().IntersectionWith(InClipRect) : InClipRect);
}

void FSlateWindowElementList::PopClip()
{
	check(ClipStack.Num() > 1);
	ClipStack.Pop();
}

const SWidget* FSlateWindowElementList::SetPaintingWidget(const SWidget* InWidget)
{
	const SWidget* Previous = PaintingWidget;
	PaintingWidget = InWidget;
	return Previous;
}

FSlateDrawElement& FSlateWindowElementList::NextElement()
{
	if (UsedElements == Elements.Num())
	{
		Elements.Emplace_GetRef();
	}
	return Elements[UsedElements++];
}

void FSlateWindowElementList::FinishFrame()
{
	Elements.SetNum(UsedElements);
}

void FSlateWindowElementList::ResetForFrame()
{
	UsedElements = 0;
	const FVector2D Size = PaintWindow->GetClientSizeInScreen();
	ClipStack.Reset();
	ClipStack.Add(FSlateRect(0.0f, 0.0f, float(Size.X), float(Size.Y)));
	PaintingWidget = nullptr;
}

void FSlateDrawBuffer::Reset()
{
	LastFrameLists = MoveTemp(WindowElementLists);
	WindowElementLists.Reset();
}

FSlateWindowElementList& FSlateDrawBuffer::AddWindowElementList(const TSharedRef<SWindow>& ForWindow)
{
	const int32 Reusable = LastFrameLists.IndexOfByPredicate([&ForWindow](const TSharedRef<FSlateWindowElementList>& List) { return &List->GetPaintWindow().Get() == &ForWindow.Get(); });
	if (Reusable == INDEX_NONE)
	{
		return WindowElementLists.Emplace_GetRef(MakeShared<FSlateWindowElementList>(ForWindow)).Get();
	}
	TSharedRef<FSlateWindowElementList> List = LastFrameLists[Reusable];
	LastFrameLists.RemoveAt(Reusable);
	List->ResetForFrame();
	return WindowElementLists.Emplace_GetRef(List).Get();
}

const FSlateWindowElementList* FSlateDrawBuffer::FindWindowElementList(const SWindow& Window) const
{
	for (const TSharedRef<FSlateWindowElementList>& List : WindowElementLists)
	{
		if (&List->GetPaintWindow().Get() == &Window) return &List.Get();
	}
	return nullptr;
}
