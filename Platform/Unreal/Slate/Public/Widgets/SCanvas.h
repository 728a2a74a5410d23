// SCanvas: children placed at their slot's position from the canvas's origin, at their slot's
// size, the alignment saying which point of the child the position names. A canvas wants no
// space of its own and does not clip: its children may lie outside it.
#pragma once

#include "Application/SlateFrameCounter.h"
#include "Layout/Children.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

class SLATE_API SCanvas : public SPanel
{
public:
	class SLATE_API FSlot : public FSlotBase
	{
	public:
		class FSlotArguments
		{
		public:
			explicit FSlotArguments(TUniquePtr<FSlot> InSlot) : Slot(MoveTemp(InSlot)) {}
			FSlotArguments(FSlotArguments&&) = default;
			FSlotArguments& operator=(FSlotArguments&&) = default;

			FSlotArguments& operator[](const TSharedRef<SWidget>& InChild)
			{
				Slot->AttachWidget(InChild);
				return *this;
			}
			FSlotArguments& Expose(FSlot*& OutVarToInit)
			{
				OutVarToInit = Slot.Get();
				return *this;
			}
			FSlotArguments& Position(const TAttribute<FVector2D>& InPosition)
			{
				Slot->SetPosition(InPosition);
				return *this;
			}
			FSlotArguments& Size(const TAttribute<FVector2D>& InSize)
			{
				Slot->SetSize(InSize);
				return *this;
			}
			FSlotArguments& HAlign(EHorizontalAlignment InAlignment)
			{
				Slot->HAlignment = InAlignment;
				return *this;
			}
			FSlotArguments& VAlign(EVerticalAlignment InAlignment)
			{
				Slot->VAlignment = InAlignment;
				return *this;
			}
			TUniquePtr<FSlot> StealSlot() { return MoveTemp(Slot); }

		private:
			TUniquePtr<FSlot> Slot;
		};

		// Both change what the canvas's arrangement reads.
		void SetPosition(const TAttribute<FVector2D>& InPosition)
		{
			PositionAttr = InPosition;
			UE::Slate::NoteLayoutChange();
		}
		FVector2D GetPosition() const { return PositionAttr.Get(); }
		void SetSize(const TAttribute<FVector2D>& InSize)
		{
			SizeAttr = InSize;
			UE::Slate::NoteLayoutChange();
		}
		FVector2D GetSize() const { return SizeAttr.Get(); }
		EHorizontalAlignment GetHorizontalAlignment() const { return HAlignment; }
		EVerticalAlignment GetVerticalAlignment() const { return VAlignment; }

	private:
		friend class SCanvas;
		// A getter may answer otherwise at the next arrangement.
		bool IsBoundToGetters() const { return PositionAttr.IsBound() || SizeAttr.IsBound(); }

		TAttribute<FVector2D> PositionAttr = FVector2D::ZeroVector;
		TAttribute<FVector2D> SizeAttr = FVector2D(1.0, 1.0);
		EHorizontalAlignment HAlignment = HAlign_Left;
		EVerticalAlignment VAlignment = VAlign_Top;
	};

	SLATE_BEGIN_ARGS(SCanvas) {}
	SLATE_SLOT_ARGUMENT(FSlot, Slots)
	SLATE_END_ARGS()

	SCanvas();
	void Construct(const FArguments& InArgs);

	static FSlot::FSlotArguments Slot() { return FSlot::FSlotArguments(MakeUnique<FSlot>()); }
	FChildren* GetChildren() override { return &Children; }
	int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget);
	void ClearChildren() { Children.Empty(); }

protected:
	FVector2D ComputeDesiredSize(float) const override { return FVector2D::ZeroVector; }
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	TPanelChildren<FSlot> Children;
};
