// Quill::InfoLabel: the kit's read-only value line, a row with an optional label and a text
// whose content, tooltip and colour follow the window's getters on every paint.
#pragma once

#include "Widgets/SQuillRow.h"

namespace Quill
{
	class VANTOR_API InfoLabel : public Row
	{
	public:
		SLATE_BEGIN_ARGS(InfoLabel) : _ReserveLabelSpace(true), _TextColor(FLinearColor::White) {}
		SLATE_ARGUMENT(FString, Label)
		SLATE_ATTRIBUTE(FString, ToolTip)
		SLATE_ATTRIBUTE(FString, Text)
		// With an empty Label the row still keeps its label column.
		SLATE_ARGUMENT(bool, ReserveLabelSpace)
		SLATE_ATTRIBUTE(FLinearColor, TextColor)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

	private:
		TAttribute<FString> Text;
		TAttribute<FString> ToolTip;
		TAttribute<FLinearColor> TextColor;
	};
}
