// The rows of Quill::ListView: one cell per header column (ListViewRow), or one content widget
// when the list has no header (HeaderLessListViewRow). The owner list builds every cell; each
// cell sits in a border lit from fixed colours while its row is selected or hovered, and a right
// release over a row goes to the list's right-click event before the row's own handling.
#pragma once

#include "Widgets/SQuillListView.h"
#include "Widgets/Views/STableRow.h"

namespace Quill
{
	class VANTOR_API ListViewRow : public SMultiColumnTableRow<TSharedRef<int32>>
	{
	public:
		SLATE_BEGIN_ARGS(ListViewRow) : _OwnerList(nullptr) {}
		SLATE_ARGUMENT(TSharedPtr<int32>, Item)
		SLATE_ARGUMENT(ListView*, OwnerList)
		SLATE_EVENT(ListView::FOnRowRightClicked, OnRowRightClicked)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView);
		TSharedRef<SWidget> GenerateWidgetForColumn(const FName& InColumnName) override;
		FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

	private:
		TAttribute<int32> RowIndex;
		ListView* OwnerList = nullptr;
		ListView::FOnRowRightClicked OnRowRightClicked;
	};

	class VANTOR_API HeaderLessListViewRow : public STableRow<TSharedRef<int32>>
	{
	public:
		SLATE_BEGIN_ARGS(HeaderLessListViewRow) : _OwnerList(nullptr) {}
		SLATE_ARGUMENT(TSharedPtr<int32>, Item)
		SLATE_ARGUMENT(ListView*, OwnerList)
		SLATE_EVENT(ListView::FOnRowRightClicked, OnRowRightClicked)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView);
		FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

	private:
		TAttribute<int32> RowIndex;
		ListView* OwnerList = nullptr;
		ListView::FOnRowRightClicked OnRowRightClicked;
	};
}
