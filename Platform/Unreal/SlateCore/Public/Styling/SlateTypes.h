// The widget-style structs: each a plain copyable value whose members widgets read as they
// paint. A default-constructed style is the type's default.
#pragma once

#include "Fonts/SlateFontInfo.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "Styling/SlateWidgetStyle.h"

// The state a check box shows.
enum class ECheckBoxState : uint8 { Unchecked, Checked, Undetermined };

#define SLATE_STYLE_MEMBER(Type, Name) \
	Type Name{}; \
	auto& Set##Name(const Type& In##Name) \
	{ \
		Name = In##Name; \
		return *this; \
	}

struct SLATECORE_API FTextBlockStyle : public FSlateWidgetStyle
{
	SLATE_WIDGET_STYLE_TYPE(FTextBlockStyle)
	SLATE_STYLE_MEMBER(FSlateFontInfo, Font)
	SLATE_STYLE_MEMBER(FSlateColor, ColorAndOpacity)
	SLATE_STYLE_MEMBER(FVector2D, ShadowOffset)
	SLATE_STYLE_MEMBER(FLinearColor, ShadowColorAndOpacity)
	SLATE_STYLE_MEMBER(FSlateColor, SelectedBackgroundColor)
	SLATE_STYLE_MEMBER(FSlateColor, HighlightColor)
};

struct SLATECORE_API FButtonStyle : public FSlateWidgetStyle
{
	SLATE_WIDGET_STYLE_TYPE(FButtonStyle)
	SLATE_STYLE_MEMBER(FSlateBrush, Normal)
	SLATE_STYLE_MEMBER(FSlateBrush, Hovered)
	SLATE_STYLE_MEMBER(FSlateBrush, Pressed)
	SLATE_STYLE_MEMBER(FSlateBrush, Disabled)
	SLATE_STYLE_MEMBER(FSlateColor, NormalForeground)
	SLATE_STYLE_MEMBER(FSlateColor, HoveredForeground)
	SLATE_STYLE_MEMBER(FSlateColor, PressedForeground)
	SLATE_STYLE_MEMBER(FSlateColor, DisabledForeground)
	SLATE_STYLE_MEMBER(FMargin, NormalPadding)
	SLATE_STYLE_MEMBER(FMargin, PressedPadding)
};

struct SLATECORE_API FCheckBoxStyle : public FSlateWidgetStyle
{
	SLATE_WIDGET_STYLE_TYPE(FCheckBoxStyle)
	SLATE_STYLE_MEMBER(FSlateBrush, UncheckedImage)
	SLATE_STYLE_MEMBER(FSlateBrush, UncheckedHoveredImage)
	SLATE_STYLE_MEMBER(FSlateBrush, UncheckedPressedImage)
	SLATE_STYLE_MEMBER(FSlateBrush, CheckedImage)
	SLATE_STYLE_MEMBER(FSlateBrush, CheckedHoveredImage)
	SLATE_STYLE_MEMBER(FSlateBrush, CheckedPressedImage)
	SLATE_STYLE_MEMBER(FSlateBrush, UndeterminedImage)
	SLATE_STYLE_MEMBER(FSlateColor, ForegroundColor)
	SLATE_STYLE_MEMBER(FMargin, Padding)
};

struct SLATECORE_API FSliderStyle : public FSlateWidgetStyle
{
	SLATE_WIDGET_STYLE_TYPE(FSliderStyle)
	SLATE_STYLE_MEMBER(FSlateBrush, NormalBarImage)
	SLATE_STYLE_MEMBER(FSlateBrush, HoveredBarImage)
	SLATE_STYLE_MEMBER(FSlateBrush, DisabledBarImage)
	SLATE_STYLE_MEMBER(FSlateBrush, NormalThumbImage)
	SLATE_STYLE_MEMBER(FSlateBrush, HoveredThumbImage)
	SLATE_STYLE_MEMBER(FSlateBrush, DisabledThumbImage)
	SLATE_STYLE_MEMBER(float, BarThickness)
};

struct SLATECORE_API FSpinBoxStyle : public FSlateWidgetStyle
{
	SLATE_WIDGET_STYLE_TYPE(FSpinBoxStyle)
	SLATE_STYLE_MEMBER(FSlateBrush, BackgroundBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, HoveredBackgroundBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, ActiveBackgroundBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, ActiveFillBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, HoveredFillBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, InactiveFillBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, ArrowsImage)
	SLATE_STYLE_MEMBER(FSlateColor, ForegroundColor)
	SLATE_STYLE_MEMBER(FMargin, TextPadding)
};

struct SLATECORE_API FEditableTextBoxStyle : public FSlateWidgetStyle
{
	SLATE_WIDGET_STYLE_TYPE(FEditableTextBoxStyle)
	SLATE_STYLE_MEMBER(FSlateBrush, BackgroundImageNormal)
	SLATE_STYLE_MEMBER(FSlateBrush, BackgroundImageHovered)
	SLATE_STYLE_MEMBER(FSlateBrush, BackgroundImageFocused)
	SLATE_STYLE_MEMBER(FSlateBrush, BackgroundImageReadOnly)
	SLATE_STYLE_MEMBER(FMargin, Padding)
	SLATE_STYLE_MEMBER(FTextBlockStyle, TextStyle)
	SLATE_STYLE_MEMBER(FSlateColor, ForegroundColor)
	SLATE_STYLE_MEMBER(FSlateColor, BackgroundColor)
	SLATE_STYLE_MEMBER(FSlateColor, ReadOnlyForegroundColor)
	SLATE_STYLE_MEMBER(FSlateColor, FocusedForegroundColor)
};

struct SLATECORE_API FSearchBoxStyle : public FSlateWidgetStyle
{
	SLATE_WIDGET_STYLE_TYPE(FSearchBoxStyle)
	SLATE_STYLE_MEMBER(FEditableTextBoxStyle, TextBoxStyle)
	SLATE_STYLE_MEMBER(FSlateFontInfo, ActiveFontInfo)
	SLATE_STYLE_MEMBER(FSlateBrush, UpArrowImage)
	SLATE_STYLE_MEMBER(FSlateBrush, DownArrowImage)
	SLATE_STYLE_MEMBER(FSlateBrush, GlassImage)
	SLATE_STYLE_MEMBER(FSlateBrush, ClearImage)
	SLATE_STYLE_MEMBER(FMargin, ImagePadding)
	bool bLeftAlignButtons = false;
	FSearchBoxStyle& SetLeftAlignButtons(bool bInLeftAlignButtons)
	{
		bLeftAlignButtons = bInLeftAlignButtons;
		return *this;
	}
};

struct SLATECORE_API FTableRowStyle : public FSlateWidgetStyle
{
	SLATE_WIDGET_STYLE_TYPE(FTableRowStyle)
	SLATE_STYLE_MEMBER(FSlateBrush, SelectorFocusedBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, ActiveHoveredBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, ActiveBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, InactiveHoveredBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, InactiveBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, EvenRowBackgroundHoveredBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, EvenRowBackgroundBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, OddRowBackgroundHoveredBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, OddRowBackgroundBrush)
	SLATE_STYLE_MEMBER(FSlateColor, TextColor)
	SLATE_STYLE_MEMBER(FSlateColor, SelectedTextColor)
	SLATE_STYLE_MEMBER(FSlateBrush, DropIndicator_Above)
	SLATE_STYLE_MEMBER(FSlateBrush, DropIndicator_Onto)
	SLATE_STYLE_MEMBER(FSlateBrush, DropIndicator_Below)
	SLATE_STYLE_MEMBER(FSlateBrush, ActiveHighlightedBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, InactiveHighlightedBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, ParentRowBackgroundBrush)
	SLATE_STYLE_MEMBER(FSlateBrush, ParentRowBackgroundHoveredBrush)
};

struct SLATECORE_API FHeaderRowStyle : public FSlateWidgetStyle
{
	SLATE_WIDGET_STYLE_TYPE(FHeaderRowStyle)
	SLATE_STYLE_MEMBER(FSlateBrush, BackgroundBrush)
	SLATE_STYLE_MEMBER(FSlateColor, ForegroundColor)
	SLATE_STYLE_MEMBER(FSlateBrush, HorizontalSeparatorBrush)
	SLATE_STYLE_MEMBER(float, HorizontalSeparatorThickness)
};

struct SLATECORE_API FTableViewStyle : public FSlateWidgetStyle
{
	SLATE_WIDGET_STYLE_TYPE(FTableViewStyle)
	SLATE_STYLE_MEMBER(FSlateBrush, BackgroundBrush)
};

struct SLATECORE_API FComboButtonStyle : public FSlateWidgetStyle
{
	SLATE_WIDGET_STYLE_TYPE(FComboButtonStyle)
	SLATE_STYLE_MEMBER(FButtonStyle, ButtonStyle)
	SLATE_STYLE_MEMBER(FSlateBrush, DownArrowImage)
	SLATE_STYLE_MEMBER(FSlateBrush, MenuBorderBrush)
	SLATE_STYLE_MEMBER(FMargin, MenuBorderPadding)
	SLATE_STYLE_MEMBER(FMargin, ContentPadding)
};

struct SLATECORE_API FComboBoxStyle : public FSlateWidgetStyle
{
	SLATE_WIDGET_STYLE_TYPE(FComboBoxStyle)
	SLATE_STYLE_MEMBER(FComboButtonStyle, ComboButtonStyle)
	SLATE_STYLE_MEMBER(FMargin, ContentPadding)
	SLATE_STYLE_MEMBER(FMargin, MenuRowPadding)
};

struct SLATECORE_API FScrollBarStyle : public FSlateWidgetStyle
{
	SLATE_WIDGET_STYLE_TYPE(FScrollBarStyle)
	SLATE_STYLE_MEMBER(FSlateBrush, HorizontalBackgroundImage)
	SLATE_STYLE_MEMBER(FSlateBrush, VerticalBackgroundImage)
	SLATE_STYLE_MEMBER(FSlateBrush, NormalThumbImage)
	SLATE_STYLE_MEMBER(FSlateBrush, HoveredThumbImage)
	SLATE_STYLE_MEMBER(FSlateBrush, DraggedThumbImage)
	SLATE_STYLE_MEMBER(float, Thickness)
};

#undef SLATE_STYLE_MEMBER
