// FArrangedChildren: the children a widget arranged, those its filter takes: the visible ones,
// or with All every one that takes space, each with the visibility it was arranged with. Its
// storage comes from a per-thread pool and goes back to it, so arranging every panel every frame
// allocates nothing once warm.
#pragma once

#include "CoreMinimal.h"
#include "Layout/ArrangedWidget.h"
#include "Layout/Visibility.h"

class FArrangedChildren
{
public:
	explicit FArrangedChildren(EVisibility InVisibilityFilter) : VisibilityFilter(InVisibilityFilter), Storage(TakeStorage()) {}
	FArrangedChildren(const FArrangedChildren&) = default;
	FArrangedChildren(FArrangedChildren&&) = default;
	FArrangedChildren& operator=(const FArrangedChildren&) = default;
	FArrangedChildren& operator=(FArrangedChildren&&) = default;
	~FArrangedChildren() { ReturnStorage(MoveTemp(Storage)); }

	bool Accepts(EVisibility InVisibility) const
	{
		return VisibilityFilter == EVisibility::All ? InVisibility != EVisibility::Collapsed : InVisibility.IsVisible();
	}
	void AddWidget(EVisibility InVisibility, const FArrangedWidget& InWidget)
	{
		if (!Accepts(InVisibility)) return;
		Storage.Widgets.Add(InWidget);
		Storage.Visibilities.Add(InVisibility);
	}
	// A widget arranged in place hands its share over: arranging every panel every frame stays
	// free of reference counting beyond the one share each arranged child holds.
	void AddWidget(EVisibility InVisibility, FArrangedWidget&& InWidget)
	{
		if (!Accepts(InVisibility)) return;
		Storage.Widgets.Add(MoveTemp(InWidget));
		Storage.Visibilities.Add(InVisibility);
	}

	int32 Num() const { return Storage.Widgets.Num(); }
	const FArrangedWidget& operator[](int32 Index) const { return Storage.Widgets[Index]; }
	auto begin() const { return Storage.Widgets.begin(); }
	auto end() const { return Storage.Widgets.end(); }

private:
	// The tree pass keeps what it arranged for the paint pass.
	friend class SWidget;
	EVisibility GetVisibilityAt(int32 Index) const { return Storage.Visibilities[Index]; }

	struct FStorage
	{
		TArray<FArrangedWidget> Widgets;
		TArray<EVisibility> Visibilities;
	};
	// Empty arrays, with the capacity an earlier arrangement on this thread left them.
	SLATECORE_API static FStorage TakeStorage();
	SLATECORE_API static void ReturnStorage(FStorage&& InStorage);
	struct FStoragePool;
	static thread_local FStoragePool Pool;

	EVisibility VisibilityFilter;
	FStorage Storage;
};
