// FDetailWidgetRow: a row of a details panel as a customization fills it: a name and a value
// column, each one widget with its alignment and width limits.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Visibility.h"
#include "Types/SlateEnums.h"
#include "Widgets/SNullWidget.h"

class SWidget;

class FDetailWidgetDecl
{
public:
	FDetailWidgetDecl(EHorizontalAlignment InHAlign, EVerticalAlignment InVAlign) : HorizontalAlignment(InHAlign), VerticalAlignment(InVAlign) {}

	FDetailWidgetDecl& operator[](const TSharedRef<SWidget>& InWidget)
	{
		Widget = InWidget;
		return *this;
	}
	FDetailWidgetDecl& HAlign(EHorizontalAlignment InAlignment)
	{
		HorizontalAlignment = InAlignment;
		return *this;
	}
	FDetailWidgetDecl& VAlign(EVerticalAlignment InAlignment)
	{
		VerticalAlignment = InAlignment;
		return *this;
	}
	FDetailWidgetDecl& MinDesiredWidth(TOptional<float> InWidth)
	{
		MinWidth = InWidth;
		return *this;
	}
	FDetailWidgetDecl& MaxDesiredWidth(TOptional<float> InWidth)
	{
		MaxWidth = InWidth;
		return *this;
	}

	TSharedRef<SWidget> Widget = SNullWidget::NullWidget;
	EHorizontalAlignment HorizontalAlignment;
	EVerticalAlignment VerticalAlignment;
	TOptional<float> MinWidth;
	TOptional<float> MaxWidth;
};

class FDetailWidgetRow
{
public:
	FDetailWidgetDecl& NameContent() { return NameWidget; }
	FDetailWidgetDecl& ValueContent() { return ValueWidget; }
	// The whole row as one widget, in place of the two columns.
	FDetailWidgetDecl& WholeRowContent() { return WholeRowWidget; }

	FDetailWidgetRow& FilterString(const FText& InFilterString)
	{
		FilterTextString = InFilterString;
		return *this;
	}
	FDetailWidgetRow& Visibility(const TAttribute<EVisibility>& InVisibility)
	{
		VisibilityAttr = InVisibility;
		return *this;
	}
	FDetailWidgetRow& IsEnabled(const TAttribute<bool>& InIsEnabled)
	{
		IsEnabledAttr = InIsEnabled;
		return *this;
	}

	bool HasColumns() const { return NameWidget.Widget != SNullWidget::NullWidget || ValueWidget.Widget != SNullWidget::NullWidget; }
	bool HasAnyContent() const { return HasColumns() || WholeRowWidget.Widget != SNullWidget::NullWidget; }

	FDetailWidgetDecl NameWidget{HAlign_Fill, VAlign_Center};
	FDetailWidgetDecl ValueWidget{HAlign_Left, VAlign_Center};
	FDetailWidgetDecl WholeRowWidget{HAlign_Fill, VAlign_Fill};
	FText FilterTextString;
	TAttribute<EVisibility> VisibilityAttr = EVisibility::Visible;
	TAttribute<bool> IsEnabledAttr = true;
};
