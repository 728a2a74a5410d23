// What each row of a presets list was built for: the key of the entry at its position when its
// cells were made. A row whose entry is no longer the core's at its position (a configuration
// load or reset, a change from elsewhere, another camera with as many formats) must be built
// again; an edit of a cell changes no key and so rebuilds nothing.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "Widgets/SQuillListView.h"

class FPresetRowKeys
{
public:
	// The row count for the list: rebuilds every row when the count changed or a built row's key
	// differs from the key now at its position.
	int32 Check(Quill::ListView* List, int32 NumRows, TFunctionRef<FString(int32)> KeyAt)
	{
		bool bStale = NumRows != Keys.Num();
		for (int32 Row = 0; Row < NumRows && !bStale; ++Row) bStale = !Keys[Row].IsEmpty() && Keys[Row] != KeyAt(Row);
		if (bStale && List)
		{
			Keys.Init(FString(), NumRows);
			List->Refresh();
		}
		return NumRows;
	}
	void Built(int32 Row, const FString& Key)
	{
		if (Keys.IsValidIndex(Row)) Keys[Row] = Key;
	}
	void Reset() { Keys.Reset(); }

private:
	// Empty for a row not built since the last rebuild.
	TArray<FString> Keys;
};
