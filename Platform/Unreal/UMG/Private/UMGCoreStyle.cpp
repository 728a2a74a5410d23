#include "Styling/UMGCoreStyle.h"

#include "Brushes/SlateColorBrush.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateTypes.h"

namespace
{
	void FillUMGCoreStyle(FSlateStyleSet& Style)
	{
		const FLinearColor Field(0.02f, 0.02f, 0.02f, 1.0f);
		const FLinearColor FieldHovered(0.06f, 0.06f, 0.06f, 1.0f);
		Style.Set(TEXT("NormalEditableTextBox"), FEditableTextBoxStyle()
			.SetBackgroundImageNormal(FSlateColorBrush(Field))
			.SetBackgroundImageHovered(FSlateColorBrush(FieldHovered))
			.SetBackgroundImageFocused(FSlateColorBrush(FieldHovered))
			.SetBackgroundImageReadOnly(FSlateColorBrush(Field))
			.SetPadding(FMargin(8.0f, 3.0f))
			.SetTextStyle(FTextBlockStyle().SetFont(FCoreStyle::GetDefaultFont()).SetColorAndOpacity(FSlateColor(FLinearColor::Black)))
			.SetForegroundColor(FSlateColor(FLinearColor::Black))
			.SetBackgroundColor(FSlateColor(FLinearColor::White))
			.SetReadOnlyForegroundColor(FSlateColor(FLinearColor::Gray)));
	}
}

const ISlateStyle& FUMGCoreStyle::Get()
{
	static const TUniquePtr<FSlateStyleSet> Style = [] {
		TUniquePtr<FSlateStyleSet> Made = MakeUnique<FSlateStyleSet>(TEXT("UMGCoreStyle"));
		FillUMGCoreStyle(*Made);
		return Made;
	}();
	return *Style;
}
