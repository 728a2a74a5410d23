/*
 * Shows a colour as a block in a labelled row, reading colour, tooltip and enabled state through
 * lambdas so that the field follows its attributes after construction.
 */
#include "Widgets/SQuillColorField.h"

#include "Widgets/Colors/SColorBlock.h"

void Quill::ColorField::Construct(const FArguments& InArgs)
{
	Color = InArgs._Color;
	ToolTip = InArgs._ToolTip;
	IsEnabledAttribute = InArgs._IsEnabled;
	UseSRGB = InArgs._UseSRGB;

	Row::Construct(Row::FArguments()
		.Label(InArgs._Label)
		.ToolTip_Lambda([this]() { return ToolTip.Get(FString()); })
		.Enabled_Lambda([this]() { return IsEnabledAttribute.Get(); })
		+ MoveTemp(Row::FillSlot()[
			SNew(SColorBlock)
			.Color_Lambda([this]() { return Color.Get(); })
			.UseSRGB(UseSRGB)
		]));
}
