// Quill::ListView: the kit's table, rows known only by their index 0 to N-1 under an optional
// header of named columns and an optional search row. The owner keeps the records: it says how
// many rows there are, builds each cell from a row index and a column name, and filters on the
// search itself. The rows follow a change of the count at the list's next tick.
#pragma once

#include "Widgets/SQuillRow.h"
#include "Widgets/Views/SListView.h"

class SHeaderRow;
class SVerticalBox;

namespace Quill
{
	struct ListViewColumn
	{
		ListViewColumn() = default;
		// A fill column without a tooltip.
		ListViewColumn(const FString& InName) : Name(InName) {}
		ListViewColumn(const FString& InName, const FString& InTooltip, float InWidth) : Name(InName), Tooltip(InTooltip), Width(InWidth) {}

		// The header label and, as an FName, the column id the cells are asked for.
		FString Name;
		FString Tooltip;
		// Above 0 a manual column of that starting width; otherwise a fill column of share 1.
		float Width = 0.0f;
	};

	class VANTOR_API ListView : public Row
	{
	public:
		DECLARE_DELEGATE_RetVal_TwoParams(TSharedRef<SWidget>, FOnGenerateColumnWidget, int32, FName);
		DECLARE_DELEGATE_OneParam(FOnRowSelected, int32);
		DECLARE_DELEGATE_OneParam(FOnRowDoubleClicked, int32);
		DECLARE_DELEGATE_OneParam(FOnRowRightClicked, int32);
		DECLARE_DELEGATE_TwoParams(FOnListSearch, FString, bool);

		SLATE_BEGIN_ARGS(ListView) : _SelectionMode(ESelectionMode::Single), _ShowSearch(false), _AutoHeight(true) {}
		SLATE_ARGUMENT(TArray<ListViewColumn>, Columns)
		// ESelectionMode::Type as a plain number: 0 none, 1 single, 2 single toggling, 3 multiple.
		SLATE_ARGUMENT(int32, SelectionMode)
		SLATE_ATTRIBUTE(int32, NumRows)
		SLATE_ARGUMENT(bool, ShowSearch)
		SLATE_ATTRIBUTE(FString, SearchHint)
		// Read once, at construction; 0 for no cap.
		SLATE_ATTRIBUTE(int32, MaxHeight)
		// Read once, at construction.
		SLATE_ATTRIBUTE(bool, AutoHeight)
		SLATE_EVENT(FOnRowRightClicked, OnRowRightClicked)
		SLATE_EVENT(FOnRowDoubleClicked, OnRowDoubleClicked)
		SLATE_EVENT(FOnRowSelected, OnRowSelected)
		SLATE_EVENT(FOnGenerateColumnWidget, OnGenerateColumnWidget)
		SLATE_EVENT(FSimpleDelegate, OnConstructed)
		SLATE_EVENT(FOnListSearch, OnSearch)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);
		void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;

		// Builds the shown rows again from the owner's data, for the same count.
		void Refresh();
		TArray<TSharedRef<int32>> GetSelectedRows() const;
		// A row index selects that row; any other index selects an item of its own, reported as is.
		void SetSelectedRow(int32 RowIndex);
		// Clears the selection and reports -1.
		void ClearSelection();

	private:
		friend class ListViewRow;
		friend class HeaderLessListViewRow;

		TSharedRef<ITableRow> OnGenerateRow(TSharedRef<int32> Item, const TSharedRef<STableViewBase>& OwnerTable, bool bHasHeader);
		void HandleSelectionChanged(TSharedPtr<int32> Item, ESelectInfo::Type SelectInfo);
		void HandleRowDoubleClicked(TSharedRef<int32> Item);
		FReply HandleHeaderMouseDown(const FGeometry& Geometry, const FPointerEvent& MouseEvent);
		void HandleSearchTextChanged(const FText& Text);
		void ToggleCaseSensitivity();
		FLinearColor GetCaseToggleColor() const;
		FText GetSearchHintText() const;
		TSharedRef<SWidget> MakeSearchRow();
		void AddColumns(SHeaderRow& HeaderRow, const TArray<ListViewColumn>& Columns);

		FOnGenerateColumnWidget OnGenerateColumnWidget;
		TAttribute<int32> NumRows;
		TAttribute<int32> MaxHeight;
		TAttribute<bool> AutoHeight;
		TAttribute<bool> IsEnabledAttribute;
		FString SearchText;
		bool bCaseSensitive = false;
		TAttribute<FString> SearchHint;
		TSharedPtr<SVerticalBox> VerticalBox;
		FOnListSearch OnSearch;
		FSimpleDelegate OnConstructed;
		FOnRowSelected OnRowSelected;
		FOnRowRightClicked OnRowRightClicked;
		FOnRowDoubleClicked OnRowDoubleClicked;
		TAttribute<ESelectionMode::Type> SelectionMode;
		TArray<TSharedRef<int32>> Items;
		TSharedPtr<SListView<TSharedRef<int32>>> ListView;
	};
}
