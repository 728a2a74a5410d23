#include "WidgetQueries.h"

#include "Framework/Application/SlateApplication.h"
#include "Layout/Children.h"

namespace
{
	void CollectWidgetsOfType(const TSharedRef<SWidget>& Widget, const FName& Type, TArray<TSharedRef<SWidget>>& Found)
	{
		if (Widget->GetType() == Type)
		{
			Found.Add(Widget);
		}
		FChildren* Children = Widget->GetChildren();
		for (int32 Index = 0; Index < Children->Num(); ++Index)
		{
			CollectWidgetsOfType(Children->GetChildAt(Index), Type, Found);
		}
	}
}

TArray<TSharedRef<SWidget>> SlateTest::FindWidgetsOfType(const TSharedRef<SWidget>& Root, const FString& Type)
{
	TArray<TSharedRef<SWidget>> Found;
	CollectWidgetsOfType(Root, FName(Type), Found);
	return Found;
}

TSharedPtr<SWidget> SlateTest::FindWidgetShowingText(const FString& Text)
{
	for (const TSharedRef<FSlateWindowElementList>& List : FSlateApplication::Get().GetDrawBuffer().GetWindowElementLists())
	{
		for (const FSlateDrawElement& Element : List->GetDrawElements())
		{
			if (Element.GetElementType() == FSlateDrawElement::EElementType::ET_Text && Element.GetText().Equals(Text, ESearchCase::CaseSensitive) &&
				Element.GetPaintingWidget())
			{
				return TSharedPtr<SWidget>(const_cast<SWidget*>(Element.GetPaintingWidget())->AsShared());
			}
		}
	}
	return nullptr;
}

TSharedPtr<SWidget> SlateTest::FindWidgetOfTypeNearText(const FString& Text, const FString& Type)
{
	for (TSharedPtr<SWidget> Widget = FindWidgetShowingText(Text); Widget; Widget = Widget->GetParentWidget())
	{
		const TArray<TSharedRef<SWidget>> Found = FindWidgetsOfType(Widget.ToSharedRef(), Type);
		if (!Found.IsEmpty()) return Found[0];
	}
	return nullptr;
}

TSharedPtr<SWidget> SlateTest::FindWidgetWithToolTip(const TSharedRef<SWidget>& Root, const FString& Type, const FString& ToolTipStart)
{
	for (const TSharedRef<SWidget>& Widget : FindWidgetsOfType(Root, Type))
	{
		if (Widget->GetToolTipText().ToString().StartsWith(ToolTipStart, ESearchCase::CaseSensitive)) return Widget;
	}
	return nullptr;
}

TArray<const FSlateDrawElement*> SlateTest::LastPaintedElements(const SWidget& Widget)
{
	TArray<const FSlateDrawElement*> Elements;
	for (const TSharedRef<FSlateWindowElementList>& List : FSlateApplication::Get().GetDrawBuffer().GetWindowElementLists())
	{
		for (const FSlateDrawElement& Element : List->GetDrawElements())
		{
			if (Element.GetPaintingWidget() == &Widget) Elements.Add(&Element);
		}
	}
	return Elements;
}

const FSlateWindowElementList* SlateTest::LastPaintedWindow(const SWindow& Window)
{
	return FSlateApplication::Get().GetDrawBuffer().FindWindowElementList(Window);
}
