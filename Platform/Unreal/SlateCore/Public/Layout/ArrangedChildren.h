// FArrangedChildren: the children a widget arranged, those its filter takes: the visible ones,
// or with All every one that takes space, each keeping the visibility it was arranged with. Its
// storage comes from a per-thread pool and goes back to it, so arranging every panel every frame
// allocates nothing once warm.
#pragma once

#include "CoreMinimal.h"
#include "Layout/ArrangedWidget.h"
#include "Layout/Visibility.h"

class FArrangedChildren
{
public:
	explicit FArrangedChildren(EVisibility InVisibilityFilter) : VisibilityFilter(InVisibilityFilter), Array(TakeStorage()) {}
	FArrangedChildren(const FArrangedChildren&) = default;
	FArrangedChildren(FArrangedChildren&&) = default;
	FArrangedChildren& operator=(const FArrangedChildren&) = default;
	FArrangedChildren& operator=(FArrangedChildren&&) = default;
	~FArrangedChildren() { ReturnStorage(MoveTemp(Array)); }

	bool Accepts(EVisibility InVisibility) const
	{
		return VisibilityFilter == EVisibility::All ? InVisibility != EVisibility::Collapsed : InVisibility.IsVisible();
	}
	void AddWidget(EVisibility InVisibility, const FArrangedWidget& InWidget)
	{
		if (!Accepts(InVisibility)) return;
		Array.Add(InWidget);
		Array.Last().Visibility = InVisibility;
	}
	// A widget arranged in place hands its share over: arranging every panel every frame stays
	// free of reference counting beyond the one share each arranged child holds.
	void AddWidget(EVisibility InVisibility, FArrangedWidget&& InWidget)
	{
		if (!Accepts(InVisibility)) return;
		InWidget.Visibility = InVisibility;
		Array.Add(MoveTemp(InWidget));
	}

	int32 Num() const { return Array.Num(); }
	const FArrangedWidget& operator[](int32 Index) const { return Array[Index]; }
	auto begin() const { return Array.begin(); }
	auto end() const { return Array.end(); }

private:
	// An empty array, with the capacity an earlier arrangement on this thread left it.
	SLATECORE_API static TArray<FArrangedWidget> TakeStorage();
	SLATECORE_API static void ReturnStorage(TArray<FArrangedWidget>&& Storage);

	EVisibility VisibilityFilter;
	TArray<FArrangedWidget> Array;
};
