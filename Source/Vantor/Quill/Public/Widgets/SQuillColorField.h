// Quill::ColorField: a labelled colour swatch that only shows the colour the window supplies;
// label and swatch are enabled or disabled together.
#pragma once

#include "Widgets/SQuillRow.h"

namespace Quill
{
	class VANTOR_API ColorField : public Row
	{
	public:
		SLATE_BEGIN_ARGS(ColorField) : _Color(FLinearColor::White), _UseSRGB(true) {}
		SLATE_ARGUMENT(FString, Label)
		SLATE_ATTRIBUTE(FString, ToolTip)
		SLATE_ATTRIBUTE(FLinearColor, Color)
		SLATE_ATTRIBUTE(bool, UseSRGB)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

	private:
		TAttribute<FLinearColor> Color;
		TAttribute<FString> ToolTip;
		TAttribute<bool> IsEnabledAttribute;
		TAttribute<bool> UseSRGB;
	};
}
