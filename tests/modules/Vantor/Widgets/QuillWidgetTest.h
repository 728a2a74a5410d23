// A kit widget in a headless Slate window with the kit's style set held, as an editor window
// shows it: the widget on top, a plain border under it to click elsewhere on.
#pragma once

#include "QuillTestEnvironment.h"

#include "HeadlessSlate.h"
#include "Styling/ISlateStyle.h"
#include "WidgetQueries.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace QuillTest
{
	class QuillWidgetTest : public testing::Test
	{
	protected:
		// The widget in a box of the given size at the window's top left.
		void Open(const TSharedRef<SWidget>& Widget, const FVector2D& Size = FVector2D(600.0, 24.0))
		{
			Window = Slate.OpenWindow(FVector2D(800.0, 400.0), SNew(SVerticalBox)
				+ SVerticalBox::Slot().AutoHeight()[
					SNew(SHorizontalBox) + SHorizontalBox::Slot().AutoWidth()[
						SNew(SBox).WidthOverride(float(Size.X)).HeightOverride(float(Size.Y))[Widget]]]
				+ SVerticalBox::Slot()[SAssignNew(Elsewhere, SBorder)
					.OnMouseButtonDown_Lambda([this](const FGeometry&, const FPointerEvent&) {
						++ElsewherePresses;
						return FReply::Unhandled();
					})]);
			Slate.RunFrames();
		}

		template <typename WidgetType = SWidget>
		TSharedRef<WidgetType> Find(const TSharedRef<SWidget>& Root, const FString& Type, int32 Index = 0)
		{
			const TArray<TSharedRef<SWidget>> Found = SlateTest::FindWidgetsOfType(Root, Type);
			check(Found.IsValidIndex(Index));
			return StaticCastSharedRef<WidgetType>(Found[Index]);
		}

		int32 Count(const TSharedRef<SWidget>& Root, const FString& Type) { return SlateTest::FindWidgetsOfType(Root, Type).Num(); }

		// The colour the widget's text was last drawn in.
		static FLinearColor LastTextTint(const SWidget& Widget)
		{
			for (const FSlateDrawElement* Element : SlateTest::LastPaintedElements(Widget))
			{
				if (Element->GetElementType() == FSlateDrawElement::EElementType::ET_Text) return Element->GetTint();
			}
			return FLinearColor::Transparent;
		}

		// The tint the widget's first element was last drawn with, and what that tint is when the
		// element's brush is drawn in the colour.
		static FLinearColor LastTint(const SWidget& Widget) { return SlateTest::LastPaintedElements(Widget)[0]->GetTint(); }
		static FLinearColor BrushTintIn(const SWidget& Widget, const FLinearColor& Color)
		{
			return SlateTest::LastPaintedElements(Widget)[0]->GetBrush().TintColor.GetSpecifiedColor() * Color;
		}

		// The brush the widget's first element was last drawn with is the style set's brush of that name.
		static bool LastDrewBrush(const SWidget& Widget, const ISlateStyle& Style, const FName Name)
		{
			const TArray<const FSlateDrawElement*> Elements = SlateTest::LastPaintedElements(Widget);
			if (Elements.IsEmpty()) return false;
			const FSlateBrush& Drawn = Elements[0]->GetBrush();
			const FSlateBrush& Named = *Style.GetBrush(Name);
			return Drawn.GetResourceName() == Named.GetResourceName() && Drawn.TintColor == Named.TintColor && Drawn.ImageSize == Named.ImageSize;
		}

		FQuillStylesScope Styles;
		SlateTest::FHeadlessSlate Slate;
		TSharedPtr<SWindow> Window;
		TSharedPtr<SBorder> Elsewhere;
		int32 ElsewherePresses = 0;
	};
}
