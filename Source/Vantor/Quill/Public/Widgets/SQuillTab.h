// Quill::Tab: the kit's paged container, a row of tab buttons above a scrolling page area that
// shows one page at a time. The shown page follows a click while ActiveIndex has no getter, and
// the window's getter while it has one; every change is reported through OnTabChanged.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SBoxPanel.h"

class SScrollBox;
class SWidgetSwitcher;
struct FSlateBrush;

namespace Quill
{
	class VANTOR_API Tab : public SVerticalBox
	{
	public:
		DECLARE_DELEGATE_OneParam(FOnTabChanged, int32);

		SLATE_BEGIN_ARGS(Tab) : _TabsEnabled(true), _ShowTabs(true), _ScrollToStartOnTabClick(false), _ActiveIndex(0) {}
		SLATE_ATTRIBUTE(TArray<FString>, TabNames)
		// Optional: one per tab when set.
		SLATE_ATTRIBUTE(TArray<FString>, TabToolTips)
		// One page per tab, its widgets top to bottom.
		SLATE_ATTRIBUTE(TArray<TArray<TSharedRef<SWidget>>>, TabContents)
		SLATE_ATTRIBUTE(bool, TabsEnabled)
		SLATE_ATTRIBUTE(bool, ShowTabs)
		SLATE_ATTRIBUTE(bool, ScrollToStartOnTabClick)
		SLATE_ATTRIBUTE(int32, ActiveIndex)
		SLATE_EVENT(FOnTabChanged, OnTabChanged)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

		// Fixes the switcher's index: ActiveIndex is no longer consulted and nothing is reported.
		void SetActiveTabIndex(int32 Index);
		// The switcher's index read now; -1 before the tab was built.
		TSharedPtr<int32> GetActiveTabIndex() const;

	private:
		int32 GetSwitcherIndex();
		FReply HandleTabClicked(int32 TabIndex);
		const FSlateBrush* GetTabBrush(int32 TabIndex) const;
		FText GetTabToolTip(int32 TabIndex) const;

		TAttribute<FOnTabChanged> OnTabChanged;
		TAttribute<bool> ScrollToStartOnTabClick;
		TAttribute<TArray<FString>> TabToolTips;
		TAttribute<int32> ActiveIndex;
		TSharedPtr<SWidgetSwitcher> Switcher;
		TSharedPtr<SScrollBox> ScrollBox;
		int32 LastIndex = 0;
	};
}
