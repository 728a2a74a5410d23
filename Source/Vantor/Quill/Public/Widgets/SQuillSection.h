// Quill::Section: a titled group, an orange header bar over body slots, which a collapsible
// section folds away with the arrow in its header.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SBoxPanel.h"

namespace Quill
{
	class VANTOR_API Section : public SVerticalBox
	{
	public:
		SLATE_BEGIN_ARGS(Section) {}
		SLATE_SLOT_ARGUMENT(SVerticalBox::FSlot, Slots)
		SLATE_ATTRIBUTE(FString, Title)
		SLATE_ATTRIBUTE(bool, Collapsible)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

		static SVerticalBox::FSlot::FSlotArguments Slot();

		// Folds or shows every body slot as Collapsed says; the header is never touched.
		void UpdateBodyVisibility();

	private:
		FReply OnArrowClicked(const FGeometry& Geometry, const FPointerEvent& MouseEvent);

		bool Collapsed = false;
		bool bHasHeader = false;
		// Each body widget's own visibility, getter included, put back when the body unfolds.
		TArray<TAttribute<EVisibility>> UnfoldedVisibilities;
	};
}
