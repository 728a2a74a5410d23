// ITableRow: what a list asks of the row widgets its row generator makes.
#pragma once

#include "CoreMinimal.h"

class SWidget;

namespace ETableViewMode
{
	enum Type : uint8 { List, Tile, Tree };
}

class ITableRow
{
public:
	virtual ~ITableRow() = default;

	virtual TSharedRef<SWidget> AsWidget() = 0;
	virtual TSharedPtr<SWidget> GetContent() = 0;
	virtual void SetIndexInList(int32 InIndexInList) = 0;
	virtual int32 GetIndexInList() = 0;
	// Whether the owner list has this row's item selected.
	virtual bool IsItemSelected() const = 0;
};
