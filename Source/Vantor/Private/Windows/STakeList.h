// STakeList: the review panel's list of the project's takes whose title ("<name>_v<version>")
// holds the search text, a button per take whose click selects it for review. Only the rows in
// view are made. The takes are read again when the runtime says they changed (a take's data
// saved or removed, a take stopped, the configuration or a multi-user session loaded) and when
// the count of take files, asked once a second, says takes came or went from outside.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorIdentifierStructs.h"
#include "VantorRuntimeDelegates.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Views/SListView.h"

class STakeList : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(STakeList) {}
	SLATE_ATTRIBUTE(FText, SearchText)
	SLATE_END_ARGS()

	~STakeList() override;

	void Construct(const FArguments& InArgs);
	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;

private:
	struct FTakeEntry
	{
		FVantorIdentifier Take;
		FString Title;
	};
	using FTakeEntryPtr = TSharedPtr<FTakeEntry>;

	// Every take of the project in the core's order; an entry of a take still there is kept, so
	// its row is too.
	void ReadTakes();
	// The one take's title again, or every take when it is not listed or is gone.
	void HandleTakeChanged(uint32 RecordingId);
	void HandleTakesReloaded() { bTakesChanged = true; }
	// The entries whose title holds the search text, for the list.
	void FilterEntries();
	TSharedRef<ITableRow> MakeRow(FTakeEntryPtr Entry, const TSharedRef<STableViewBase>& OwnerTable) const;

	TAttribute<FText> SearchText;
	TArray<FTakeEntryPtr> Entries;
	TArray<FTakeEntryPtr> ShownEntries;
	TSharedPtr<SListView<FTakeEntryPtr>> List;
	FString ListedSearch;
	int32 ListedTakes = 0;
	bool bTakesChanged = false;
	bool bEntriesChanged = false;
	double NextTakeCount = 0.0;
	TArray<TPair<FVantorRuntimeEvent*, FDelegateHandle>> ReloadBindings;
	FDelegateHandle TakeChangedBinding;
	FDelegateHandle TakeStoppedBinding;
};
