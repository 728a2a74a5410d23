// Quill::Row: the kit's labelled line, a label column on the left and the caller's slots after
// it. Most kit widgets are rows built on themselves, so every label of a window lines up.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SBoxPanel.h"

namespace Quill
{
	class VANTOR_API Row : public SHorizontalBox
	{
	public:
		SLATE_BEGIN_ARGS(Row) : _ReserveLabelSpace(false), _Enabled(true) {}
		SLATE_SLOT_ARGUMENT(SHorizontalBox::FSlot, Slots)
		SLATE_ARGUMENT(FString, Label)
		SLATE_ATTRIBUTE(FString, ToolTip)
		SLATE_ARGUMENT(bool, ReserveLabelSpace)
		SLATE_ATTRIBUTE(bool, Enabled)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

		static SHorizontalBox::FSlot::FSlotArguments FillSlot();
		static SHorizontalBox::FSlot::FSlotArguments RightSlot();
		static SHorizontalBox::FSlot::FSlotArguments IconSlot();

	protected:
		TAttribute<FString> ToolTip;
		TAttribute<bool> Enabled;
	};
}
