// SHorizontalBox and SVerticalBox: children in a row or a column. An auto slot takes its
// child's desired size plus padding; fill slots share what is left by their coefficients; a
// slot's maximum caps its whole extent, padding included; the alignment places the child within
// its slot. A collapsed child takes no space, a hidden one keeps its space undrawn.
#pragma once

#include "Application/SlateFrameCounter.h"
#include "Layout/BasicLayoutWidgetSlot.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

// The setters slot arguments share, returning the box's own argument type.
template <typename SlotType, typename ArgumentsType>
class TBoxPanelSlotArguments
{
public:
	explicit TBoxPanelSlotArguments(TUniquePtr<SlotType> InSlot) : Slot(MoveTemp(InSlot)) {}
	TBoxPanelSlotArguments(TBoxPanelSlotArguments&&) = default;
	TBoxPanelSlotArguments& operator=(TBoxPanelSlotArguments&&) = default;

	ArgumentsType& operator[](const TSharedRef<SWidget>& InChild)
	{
		Slot->AttachWidget(InChild);
		return Me();
	}
	// The slot, once it is in its box; it stays where it is while the box holds it.
	ArgumentsType& Expose(SlotType*& OutVarToInit)
	{
		OutVarToInit = Slot.Get();
		return Me();
	}
	ArgumentsType& Padding(const FMargin& InPadding)
	{
		Slot->SetPadding(InPadding);
		return Me();
	}
	ArgumentsType& Padding(float Uniform) { return Padding(FMargin(Uniform)); }
	ArgumentsType& Padding(float Horizontal, float Vertical) { return Padding(FMargin(Horizontal, Vertical)); }
	ArgumentsType& Padding(float Left, float Top, float Right, float Bottom) { return Padding(FMargin(Left, Top, Right, Bottom)); }
	ArgumentsType& HAlign(EHorizontalAlignment InAlignment)
	{
		Slot->SetHorizontalAlignment(InAlignment);
		return Me();
	}
	ArgumentsType& VAlign(EVerticalAlignment InAlignment)
	{
		Slot->SetVerticalAlignment(InAlignment);
		return Me();
	}

	TUniquePtr<SlotType> StealSlot() { return MoveTemp(Slot); }

protected:
	ArgumentsType& Me() { return *static_cast<ArgumentsType*>(this); }
	SlotType& GetSlot() { return *Slot; }

private:
	TUniquePtr<SlotType> Slot;
};

// Slot arguments of AddSlot and InsertSlot: the slot goes into the box at the end of the
// statement that made it.
template <typename ArgumentsType, typename SlotType, typename PanelSlotType>
class TScopedBoxSlotArguments : public ArgumentsType
{
public:
	TScopedBoxSlotArguments(TPanelChildren<PanelSlotType>& InChildren, int32 InIndex)
		: ArgumentsType(MakeUnique<SlotType>()), Children(InChildren), Index(InIndex)
	{
	}
	TScopedBoxSlotArguments(const TScopedBoxSlotArguments&) = delete;
	TScopedBoxSlotArguments& operator=(const TScopedBoxSlotArguments&) = delete;
	~TScopedBoxSlotArguments() { Children.Insert(TUniquePtr<PanelSlotType>(this->StealSlot().Release()), Index); }

private:
	TPanelChildren<PanelSlotType>& Children;
	int32 Index;
};

class SLATE_API SBoxPanel : public SPanel
{
public:
	class SLATE_API FSlot : public FBasicLayoutWidgetSlot
	{
	public:
		// Each setter changes what the box's arrangement reads.
		void SetAutoSize()
		{
			bAutoSize = true;
			UE::Slate::NoteLayoutChange();
		}
		void SetFillSize(const TAttribute<float>& InCoefficient)
		{
			bAutoSize = false;
			FillCoefficient = InCoefficient;
			UE::Slate::NoteLayoutChange();
		}
		// Zero for no maximum.
		void SetMaxSize(const TAttribute<float>& InMaxSize)
		{
			MaxSize = InMaxSize;
			UE::Slate::NoteLayoutChange();
		}

		bool IsAutoSize() const { return bAutoSize; }
		// As the last attribute pass read them.
		float GetFrameFillCoefficient() const { return FrameFillCoefficient; }
		float GetFrameMaxSize() const { return FrameMaxSize; }

	private:
		friend class SBoxPanel;

		bool bAutoSize = false;
		TAttribute<float> FillCoefficient = 1.0f;
		TAttribute<float> MaxSize = 0.0f;
		float FrameFillCoefficient = 1.0f;
		float FrameMaxSize = 0.0f;
	};

	FChildren* GetChildren() override { return &Children; }
	int32 NumSlots() const { return Children.Num(); }
	bool IsValidSlotIndex(int32 Index) const { return Children.IsValidIndex(Index); }
	// The index the widget's slot had, or INDEX_NONE when no slot holds it.
	int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget);
	void ClearChildren() { Children.Empty(); }

protected:
	explicit SBoxPanel(EOrientation InOrientation);

	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	void UpdateAttributes() override;

	// Slot arguments are move-only: a Construct moves its declared slots in.
	template <typename SlotType>
	void AddSlots(TArray<typename SlotType::FSlotArguments> InSlots)
	{
		for (typename SlotType::FSlotArguments& Arguments : InSlots)
		{
			TUniquePtr<SlotType> Slot = Arguments.StealSlot();
			if (Slot) Children.Insert(TUniquePtr<FSlot>(Slot.Release()), INDEX_NONE);
		}
	}

	TPanelChildren<FSlot> Children;

private:
	// The extent of a slot along the box: the child capped by the maximum, then the padding.
	float SlotExtent(const FSlot& Slot, float ChildSize) const;

	EOrientation Orientation;
};

class SLATE_API SHorizontalBox : public SBoxPanel
{
public:
	class FSlot : public SBoxPanel::FSlot
	{
	public:
		struct FSlotArguments : public TBoxPanelSlotArguments<FSlot, FSlotArguments>
		{
			using TBoxPanelSlotArguments::TBoxPanelSlotArguments;
			FSlotArguments& AutoWidth()
			{
				GetSlot().SetAutoSize();
				return *this;
			}
			FSlotArguments& FillWidth(const TAttribute<float>& InCoefficient)
			{
				GetSlot().SetFillSize(InCoefficient);
				return *this;
			}
			FSlotArguments& MaxWidth(const TAttribute<float>& InMaxWidth)
			{
				GetSlot().SetMaxSize(InMaxWidth);
				return *this;
			}
		};

		void SetAutoWidth() { SetAutoSize(); }
		void SetFillWidth(const TAttribute<float>& InCoefficient) { SetFillSize(InCoefficient); }
		void SetMaxWidth(const TAttribute<float>& InMaxWidth) { SetMaxSize(InMaxWidth); }
	};
	using FScopedWidgetSlotArguments = TScopedBoxSlotArguments<FSlot::FSlotArguments, FSlot, SBoxPanel::FSlot>;

	SLATE_BEGIN_ARGS(SHorizontalBox) {}
	SLATE_SLOT_ARGUMENT(FSlot, Slots)
	SLATE_END_ARGS()

	SHorizontalBox() : SBoxPanel(Orient_Horizontal) {}
	void Construct(const FArguments& InArgs) { AddSlots<FSlot>(MoveTemp(const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots))); }

	static FSlot::FSlotArguments Slot() { return FSlot::FSlotArguments(MakeUnique<FSlot>()); }
	FScopedWidgetSlotArguments AddSlot() { return FScopedWidgetSlotArguments(Children, INDEX_NONE); }
	FScopedWidgetSlotArguments InsertSlot(int32 Index) { return FScopedWidgetSlotArguments(Children, Index); }
	FSlot& GetSlot(int32 SlotIndex) { return static_cast<FSlot&>(Children[SlotIndex]); }
};

class SLATE_API SVerticalBox : public SBoxPanel
{
public:
	class FSlot : public SBoxPanel::FSlot
	{
	public:
		struct FSlotArguments : public TBoxPanelSlotArguments<FSlot, FSlotArguments>
		{
			using TBoxPanelSlotArguments::TBoxPanelSlotArguments;
			FSlotArguments& AutoHeight()
			{
				GetSlot().SetAutoSize();
				return *this;
			}
			FSlotArguments& FillHeight(const TAttribute<float>& InCoefficient)
			{
				GetSlot().SetFillSize(InCoefficient);
				return *this;
			}
			FSlotArguments& MaxHeight(const TAttribute<float>& InMaxHeight)
			{
				GetSlot().SetMaxSize(InMaxHeight);
				return *this;
			}
		};

		void SetAutoHeight() { SetAutoSize(); }
		void SetFillHeight(const TAttribute<float>& InCoefficient) { SetFillSize(InCoefficient); }
		void SetMaxHeight(const TAttribute<float>& InMaxHeight) { SetMaxSize(InMaxHeight); }
	};
	using FScopedWidgetSlotArguments = TScopedBoxSlotArguments<FSlot::FSlotArguments, FSlot, SBoxPanel::FSlot>;

	SLATE_BEGIN_ARGS(SVerticalBox) {}
	SLATE_SLOT_ARGUMENT(FSlot, Slots)
	SLATE_END_ARGS()

	SVerticalBox() : SBoxPanel(Orient_Vertical) {}
	void Construct(const FArguments& InArgs) { AddSlots<FSlot>(MoveTemp(const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots))); }

	static FSlot::FSlotArguments Slot() { return FSlot::FSlotArguments(MakeUnique<FSlot>()); }
	FScopedWidgetSlotArguments AddSlot() { return FScopedWidgetSlotArguments(Children, INDEX_NONE); }
	FScopedWidgetSlotArguments InsertSlot(int32 Index) { return FScopedWidgetSlotArguments(Children, Index); }
	FSlot& GetSlot(int32 SlotIndex) { return static_cast<FSlot&>(Children[SlotIndex]); }
};
