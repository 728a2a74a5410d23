#include "Windows/STakeList.h"

#include "Brushes/SlateNoResource.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Views/STableRow.h"

namespace
{
	// Outside changes of the take files are looked for once a second.
	constexpr double TakeCountSeconds = 1.0;
	// At least a row's height, so the rows have their room in the first frame the list is shown.
	constexpr float TakeRowHeight = 32.0f;

	// "<name>_v<version>" of a take; false when the take is gone.
	bool ReadTakeTitle(FVantorIdentifier Take, FString& Title)
	{
		FRecordingSettings Settings;
		if (!UVantorFunctions::GetRecordingConfiguration(Take, Settings)) return false;
		Title = Settings.RecordingName + TEXT("_v") + FString::FromInt(Settings.Version);
		return true;
	}

	// The rows are plain buttons one under another: the list and its rows draw nothing of their own.
	const FTableViewStyle& PlainListStyle()
	{
		static const FTableViewStyle Style = FTableViewStyle().SetBackgroundBrush(FSlateNoResource());
		return Style;
	}

	const FTableRowStyle& PlainRowStyle()
	{
		static const FTableRowStyle Style = FTableRowStyle()
												.SetEvenRowBackgroundBrush(FSlateNoResource())
												.SetEvenRowBackgroundHoveredBrush(FSlateNoResource())
												.SetOddRowBackgroundBrush(FSlateNoResource())
												.SetOddRowBackgroundHoveredBrush(FSlateNoResource());
		return Style;
	}
}

STakeList::~STakeList()
{
	FVantorRuntimeDelegates::OnRecordingDataChanged.Remove(TakeChangedBinding);
	FVantorRuntimeDelegates::OnCoreStopRecording.Remove(TakeStoppedBinding);
	for (const TPair<FVantorRuntimeEvent*, FDelegateHandle>& Binding : ReloadBindings) Binding.Key->Remove(Binding.Value);
}

void STakeList::Construct(const FArguments& InArgs)
{
	SearchText = InArgs._SearchText;
	ListedSearch = SearchText.Get().ToString();
	ChildSlot[SAssignNew(List, SListView<FTakeEntryPtr>)
			.ListItemsSource(&ShownEntries)
			.ItemHeight(TakeRowHeight)
			.SelectionMode(ESelectionMode::None)
			.ListViewStyle(&PlainListStyle())
			.OnGenerateRow(this, &STakeList::MakeRow)];
	TakeChangedBinding = FVantorRuntimeDelegates::OnRecordingDataChanged.AddSP(this, &STakeList::HandleTakeChanged);
	TakeStoppedBinding = FVantorRuntimeDelegates::OnCoreStopRecording.AddSP(this, &STakeList::HandleTakeChanged);
	for (FVantorRuntimeEvent* Reload : {&FVantorRuntimeDelegates::OnLoadConfig, &FVantorRuntimeDelegates::OnSessionStartup, &FVantorRuntimeDelegates::OnResetAllSettingsBP})
	{
		ReloadBindings.Emplace(Reload, Reload->AddSP(this, &STakeList::HandleTakesReloaded));
	}
	ReadTakes();
	FilterEntries();
}

void STakeList::Tick(const FGeometry&, const double InCurrentTime, const float)
{
	if (InCurrentTime >= NextTakeCount)
	{
		NextTakeCount = InCurrentTime + TakeCountSeconds;
		// A count that found files come or go reloads the takes, yet answers with those held
		// before: the takes held after it show the change at once.
		const bool bCountChanged = UVantorFunctions::GetNumRecordings() != ListedTakes;
		const bool bMoreHeld = UVantorFunctions::GetRecordingIDFromIndex(ListedTakes).Identifier != 0;
		const bool bFewerHeld = ListedTakes > 0 && UVantorFunctions::GetRecordingIDFromIndex(ListedTakes - 1).Identifier == 0;
		bTakesChanged |= bCountChanged || bMoreHeld || bFewerHeld;
	}
	if (bTakesChanged) ReadTakes();
	const FString Search = SearchText.Get().ToString();
	if (bEntriesChanged || !Search.Equals(ListedSearch, ESearchCase::CaseSensitive))
	{
		ListedSearch = Search;
		FilterEntries();
	}
}

void STakeList::ReadTakes()
{
	bTakesChanged = false;
	bEntriesChanged = true;
	TMap<uint32, FTakeEntryPtr> Listed;
	for (const FTakeEntryPtr& Entry : Entries) Listed.Add(Entry->Take.Identifier, Entry);
	Entries.Reset();
	// The count brings the core's takes in line with the files; the takes held after it are listed.
	UVantorFunctions::GetNumRecordings();
	for (int32 Index = 0;; ++Index)
	{
		const FVantorIdentifier Take = UVantorFunctions::GetRecordingIDFromIndex(Index);
		if (Take.Identifier == 0) break;
		FString Title;
		if (!ReadTakeTitle(Take, Title)) Title.Reset();
		const FTakeEntryPtr* Kept = Listed.Find(Take.Identifier);
		const FTakeEntryPtr Entry = Kept ? *Kept : MakeShared<FTakeEntry>();
		Entry->Take = Take;
		Entry->Title = MoveTemp(Title);
		Entries.Add(Entry);
	}
	ListedTakes = Entries.Num();
}

void STakeList::HandleTakeChanged(uint32 RecordingId)
{
	const FTakeEntryPtr* Listed = Entries.FindByPredicate([RecordingId](const FTakeEntryPtr& Entry) { return Entry->Take.Identifier == RecordingId; });
	FString Title;
	if (!Listed || !ReadTakeTitle((*Listed)->Take, Title))
	{
		bTakesChanged = true;
		return;
	}
	bEntriesChanged |= !Title.Equals((*Listed)->Title, ESearchCase::CaseSensitive);
	(*Listed)->Title = MoveTemp(Title);
}

void STakeList::FilterEntries()
{
	bEntriesChanged = false;
	ShownEntries.Reset();
	for (const FTakeEntryPtr& Entry : Entries)
	{
		if (ListedSearch.IsEmpty() || Entry->Title.Contains(ListedSearch)) ShownEntries.Add(Entry);
	}
	List->RebuildList();
}

TSharedRef<ITableRow> STakeList::MakeRow(FTakeEntryPtr Entry, const TSharedRef<STableViewBase>& OwnerTable) const
{
	const FVantorIdentifier Take = Entry->Take;
	return SNew(STableRow<FTakeEntryPtr>, OwnerTable)
		.Style(&PlainRowStyle())
		.ShowSelection(false)
		.Padding(2.0f)[SNew(SButton).Text(FText::FromString(Entry->Title)).OnClicked_Lambda([Take]() {
			UVCamFunctions::SelectRecording({Take}, false);
			return FReply::Handled();
		})];
}
