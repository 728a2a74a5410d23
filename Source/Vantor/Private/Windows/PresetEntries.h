// How a presets tab finds its entries in the core, by row and the equipped one, for what every
// such tab does alike with its selected rows.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SQuillListView.h"

template <typename EntryType>
struct TPresetEntries
{
	EntryType (*At)(int32 Row);
	EntryType (*Equipped)();
	bool (*IsSame)(EntryType A, EntryType B);

	bool IsEquipped(const EntryType& Entry) const { return IsSame(Entry, Equipped()); }

	// Rows are selected and none holds the equipped entry, which the core would refuse to delete.
	bool CanDeleteSelection(const Quill::ListView* List) const
	{
		if (!List) return false;
		const TArray<TSharedRef<int32>> Selected = List->GetSelectedRows();
		if (Selected.IsEmpty()) return false;
		const EntryType Current = Equipped();
		return !Selected.ContainsByPredicate([this, &Current](const TSharedRef<int32>& Row) { return IsSame(At(*Row), Current); });
	}

	// Every entry first: each deletion shifts the positions of the rows after it.
	void DeleteSelection(const Quill::ListView* List, bool (*Delete)(EntryType Entry)) const
	{
		if (!List) return;
		TArray<EntryType> Doomed;
		for (const TSharedRef<int32>& Row : List->GetSelectedRows()) Doomed.Add(At(*Row));
		for (const EntryType& Entry : Doomed) Delete(Entry);
	}
};
