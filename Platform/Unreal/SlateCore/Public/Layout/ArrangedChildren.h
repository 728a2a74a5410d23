// FArrangedChildren: the children a widget arranged, those its filter takes: the visible ones,
// or with All every one that takes space.
#pragma once

#include "CoreMinimal.h"
#include "Layout/ArrangedWidget.h"
#include "Layout/Visibility.h"

class FArrangedChildren
{
public:
	explicit FArrangedChildren(EVisibility InVisibilityFilter) : VisibilityFilter(InVisibilityFilter) {}

	bool Accepts(EVisibility InVisibility) const
	{
		return VisibilityFilter == EVisibility::All ? InVisibility != EVisibility::Collapsed : InVisibility.IsVisible();
	}
	void AddWidget(EVisibility InVisibility, const FArrangedWidget& InWidget)
	{
		if (Accepts(InVisibility)) Array.Add(InWidget);
	}

	int32 Num() const { return Array.Num(); }
	const FArrangedWidget& operator[](int32 Index) const { return Array[Index]; }
	auto begin() const { return Array.begin(); }
	auto end() const { return Array.end(); }

private:
	EVisibility VisibilityFilter;
	TArray<FArrangedWidget> Array;
};
