#include "Layout/Children.h"

#include "Application/SlateFrameCounter.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

FNoChildren FNoChildren::NoChildrenInstance;

TSharedRef<SWidget> FNoChildren::GetChildAt(int32)
{
	checkf(false, "A widget without children has no child to give");
	return SNullWidget::NullWidget;
}

TSharedRef<const SWidget> FNoChildren::GetChildAt(int32) const
{
	checkf(false, "A widget without children has no child to give");
	return SNullWidget::NullWidget;
}

const TSharedRef<SWidget>& FNoChildren::GetChildRefAt(int32)
{
	checkf(false, "A widget without children has no child to give");
	return SNullWidget::NullWidget;
}

FSlotBase::FSlotBase() : Widget(SNullWidget::NullWidget)
{
}

FSlotBase::FSlotBase(const TSharedRef<SWidget>& InWidget) : Widget(InWidget)
{
}

FSlotBase::~FSlotBase()
{
	SWidget::HoldChildrenBeingPainted();
}

void FSlotBase::SetOwner(SWidget* InOwner)
{
	Owner = InOwner;
	AttachWidget(TSharedRef<SWidget>(Widget));
}

void FSlotBase::AttachWidget(const TSharedRef<SWidget>& InWidget)
{
	if (&Widget.Get() != &InWidget.Get() && &Widget.Get() != &SNullWidget::NullWidget.Get())
	{
		Widget->AssignParentWidget(nullptr);
	}
	SWidget::HoldChildrenBeingPainted();
	Widget = InWidget;
	// The null widget is shared by every empty slot, so it is nobody's child. An owner not yet
	// shared (a slot filled in a constructor) gives its children a parent at the first layout.
	if (&InWidget.Get() != &SNullWidget::NullWidget.Get() && Owner)
	{
		InWidget->AssignParentWidget(TSharedPtr<SWidget>(Owner->weak_from_this().lock()));
	}
	UE::Slate::NoteTreeChange();
}

TSharedRef<SWidget> FSlotBase::DetachWidget()
{
	SWidget::HoldChildrenBeingPainted();
	TSharedRef<SWidget> Detached = Widget;
	if (&Detached.Get() != &SNullWidget::NullWidget.Get())
	{
		Detached->AssignParentWidget(nullptr);
	}
	Widget = SNullWidget::NullWidget;
	UE::Slate::NoteTreeChange();
	return Detached;
}
