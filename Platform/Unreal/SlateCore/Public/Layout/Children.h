// FChildren: the child widgets of a widget, as layout and painting walk them. FSlotBase is one
// child's place; a slot starts out holding the null widget.
#pragma once

#include "CoreMinimal.h"

class SWidget;

class SLATECORE_API FSlotBase
{
public:
	FSlotBase();
	explicit FSlotBase(const TSharedRef<SWidget>& InWidget);
	virtual ~FSlotBase();
	FSlotBase(const FSlotBase&) = delete;
	FSlotBase& operator=(const FSlotBase&) = delete;

	const TSharedRef<SWidget>& GetWidget() const { return Widget; }
	void AttachWidget(const TSharedRef<SWidget>& InWidget);
	// The slot's widget becomes the null widget; returns the one it held.
	TSharedRef<SWidget> DetachWidget();

	// The widget whose child this is; its widget's parent.
	void SetOwner(SWidget* InOwner);
	SWidget* GetOwnerWidget() const { return Owner; }

private:
	SWidget* Owner = nullptr;
	TSharedRef<SWidget> Widget;
};

class SLATECORE_API FChildren
{
public:
	virtual ~FChildren() = default;
	virtual int32 Num() const = 0;
	virtual TSharedRef<SWidget> GetChildAt(int32 Index) = 0;
	virtual TSharedRef<const SWidget> GetChildAt(int32 Index) const = 0;
	// The child as its slot holds it, without taking a share: for the passes over every widget.
	virtual const TSharedRef<SWidget>& GetChildRefAt(int32 Index) = 0;
};

class SLATECORE_API FNoChildren : public FChildren
{
public:
	static FNoChildren NoChildrenInstance;

	int32 Num() const override { return 0; }
	TSharedRef<SWidget> GetChildAt(int32) override;
	TSharedRef<const SWidget> GetChildAt(int32) const override;
	const TSharedRef<SWidget>& GetChildRefAt(int32) override;
};

// The children of a panel: its slots, in order. Slots stay where they are in memory while the
// panel holds them, so a pointer to one stays good.
template <typename SlotType>
class TPanelChildren : public FChildren
{
public:
	explicit TPanelChildren(SWidget* InOwner) : Owner(InOwner) {}

	int32 Num() const override { return Slots.Num(); }
	TSharedRef<SWidget> GetChildAt(int32 Index) override { return Slots[Index]->GetWidget(); }
	TSharedRef<const SWidget> GetChildAt(int32 Index) const override { return Slots[Index]->GetWidget(); }
	const TSharedRef<SWidget>& GetChildRefAt(int32 Index) override { return Slots[Index]->GetWidget(); }

	SlotType& operator[](int32 Index) { return *Slots[Index]; }
	const SlotType& operator[](int32 Index) const { return *Slots[Index]; }
	bool IsValidIndex(int32 Index) const { return Slots.IsValidIndex(Index); }

	SlotType& Insert(TUniquePtr<SlotType> Slot, int32 Index)
	{
		Slot->SetOwner(Owner);
		SlotType& Inserted = *Slot;
		Slots.Insert(MoveTemp(Slot), Index == INDEX_NONE ? Slots.Num() : Index);
		return Inserted;
	}
	// Slot arguments are move-only: each hands its slot over once.
	template <typename S = SlotType>
	int32 AddSlot(typename S::FSlotArguments&& SlotArgument)
	{
		Insert(SlotArgument.StealSlot(), INDEX_NONE);
		return Slots.Num() - 1;
	}
	template <typename S = SlotType>
	void AddSlots(TArray<typename S::FSlotArguments> SlotArguments)
	{
		for (typename S::FSlotArguments& SlotArgument : SlotArguments) AddSlot(MoveTemp(SlotArgument));
	}
	void RemoveAt(int32 Index)
	{
		Slots[Index]->DetachWidget();
		Slots.RemoveAt(Index);
	}
	void Empty()
	{
		while (Slots.Num()) RemoveAt(Slots.Num() - 1);
	}
	int32 IndexOfWidget(const SWidget& Widget) const
	{
		return Slots.IndexOfByPredicate([&Widget](const TUniquePtr<SlotType>& Slot) { return &Slot->GetWidget().Get() == &Widget; });
	}

private:
	SWidget* Owner;
	TArray<TUniquePtr<SlotType>> Slots;
};
