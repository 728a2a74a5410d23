/*
 * Builds small widgets through SNew and SAssignNew and then inspects what the declaration left
 * behind. The main helper copies its arguments into public fields during Construct and samples its
 * own visibility, clipping and enabled state there, so a test can tell what was already set at
 * that moment from what came later. The tests go on to call the stored attributes and events, and
 * to walk from parent to child and back to see where slot content ended up. Widgets bound by raw
 * pointer need their target to stay alive, so that owner is declared first in each test.
 */
#include "FunctionFixture.h"
#include "HeadlessSlate.h"
#include "UObject/Package.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace QuillProbe
{
	// Being templated and inside a namespace, this widget makes SNew record a name that carries
	// both a qualifier and angle brackets.
	template <typename NumericType>
	class NumericField : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(NumericField) : _Value(NumericType()) {}
		SLATE_ATTRIBUTE(NumericType, Value)
		SLATE_END_ARGS()

		void Construct(const typename NumericField::FArguments& InArgs) { Value = InArgs._Value; }
		TAttribute<NumericType> Value;
	};
}

DECLARE_DELEGATE_OneParam(FOnProbeText, const FString&);

namespace
{
	// Covers the kinds of declaration member in one widget: a plain argument, an attribute, two
	// events and a default slot. Its second Construct parameter is a required argument, so it is
	// passed in the SNew parentheses and not chained afterwards.
	class SConstructProbe : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SConstructProbe) : _Count(0) {}
		SLATE_ARGUMENT(int32, Count)
		SLATE_ATTRIBUTE(FText, Label)
		SLATE_EVENT(FSimpleDelegate, OnPoke)
		SLATE_EVENT(FOnProbeText, OnText)
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, TSharedPtr<SConstructProbe>* Exposed)
		{
			// True only when the caller's pointer already refers to this widget while Construct is
			// still running. A null Exposed gives false, which lets the other tests pass nullptr.
			bSawItselfExposed = Exposed && Exposed->Get() == this;
			Count = InArgs._Count;
			Label = InArgs._Label;
			OnPoke = InArgs._OnPoke;
			OnText = InArgs._OnText;
			// These three are sampled inside Construct because reading them after SNew returns
			// could not show whether the common arguments were applied before or after it.
			VisibilityInConstruct = GetVisibility();
			ClippingInConstruct = GetClipping();
			bEnabledInConstruct = IsEnabled();
			// Without declared content this puts the null widget in the child slot, so index 0 can
			// be read either way.
			ChildSlot[InArgs._Content.Widget];
		}

		FText GetOwnLabel() const { return FText::FromString(TEXT("own")); }
		void Poke() { ++Pokes; }
		static FText GetStaticLabel() { return FText::FromString(TEXT("static")); }

		bool bSawItselfExposed = false;
		int32 Count = 0;
		TAttribute<FText> Label;
		FSimpleDelegate OnPoke;
		FOnProbeText OnText;
		EVisibility VisibilityInConstruct;
		EWidgetClipping ClippingInConstruct = EWidgetClipping::Inherit;
		bool bEnabledInConstruct = true;
		int32 Pokes = 0;
	};

	// A row that turns itself on whatever its arguments said, as a kit row does.
	class SSelfEnablingRow : public SHorizontalBox
	{
	public:
		SLATE_BEGIN_ARGS(SSelfEnablingRow) {}
		SLATE_END_ARGS()

		void Construct(const FArguments&)
		{
			SHorizontalBox::Construct(SHorizontalBox::FArguments());
			// Runs inside Construct, so it has the last word only as long as the declared
			// IsEnabled is not applied again afterwards.
			SetEnabled(true);
		}
	};
}

TEST(DeclarativeSyntax, RecordsTheTypeAsWritten)
{
	// The outer parentheses are needed: without them the arrow would bind to the argument list
	// that ends the macro's expansion and not to the finished widget.
	EXPECT_EQ((SNew(SVerticalBox))->GetTypeAsString(), TEXT("SVerticalBox"));
	EXPECT_EQ((SNew(QuillProbe::NumericField<float>))->GetTypeAsString(), TEXT("QuillProbe::NumericField<float>"));
	EXPECT_EQ((SNew(STextBlock))->GetType(), FName(TEXT("STextBlock")));
}

TEST(DeclarativeSyntax, AssignsBeforeConstructAndPassesRequiredArguments)
{
	TSharedPtr<SConstructProbe> Probe;
	// The address of Probe goes in as the required argument, so Construct can look at the very
	// pointer that SAssignNew is filling.
	const TSharedRef<SConstructProbe> Made = SAssignNew(Probe, SConstructProbe, &Probe).Count(3);
	EXPECT_EQ(Probe.Get(), &Made.Get());
	EXPECT_TRUE(Made->bSawItselfExposed);
	EXPECT_EQ(Made->Count, 3);

	TWeakPtr<SWidget> Weak;
	// The target may also be a weak pointer to a base class. Other holds the strong reference;
	// without it the widget would be gone before Pin.
	const TSharedRef<SConstructProbe> Other = SAssignNew(Weak, SConstructProbe, nullptr);
	EXPECT_EQ(Weak.Pin().Get(), &Other.Get());
	EXPECT_FALSE(Other->bSawItselfExposed);
}

TEST(DeclarativeSyntax, AppliesTheCommonArgumentsBeforeConstruct)
{
	const TSharedRef<SConstructProbe> Probe = SNew(SConstructProbe, nullptr)
		.Visibility(EVisibility::Hidden)
		.Clipping(EWidgetClipping::ClipToBounds)
		.IsEnabled(false)
		.ToolTipText(FText::FromString(TEXT("tip")));
	EXPECT_EQ(Probe->VisibilityInConstruct, EVisibility::Hidden);
	EXPECT_EQ(Probe->ClippingInConstruct, EWidgetClipping::ClipToBounds);
	EXPECT_FALSE(Probe->bEnabledInConstruct);

	// The declaration says disabled and the row's own Construct says enabled. The row must win,
	// which fixes the order as common arguments first, Construct second.
	const TSharedRef<SSelfEnablingRow> Row = SNew(SSelfEnablingRow).IsEnabled(false);
	EXPECT_TRUE(Row->IsEnabled());
}

TEST(DeclarativeSyntax, BindsAttributesInEveryForm)
{
	// Declared before the cases because the raw and this forms point at it by address, so it has
	// to outlive them.
	const TSharedRef<SConstructProbe> Owner = SNew(SConstructProbe, nullptr);
	struct FCase
	{
		const char* Form;
		TSharedRef<SConstructProbe> Widget;
		const TCHAR* Expected;
	};
	// Owner answers "own" in three of the forms, while the other three answer with their own name,
	// so a binding that reached the wrong getter shows up as a wrong text.
	const FCase Cases[] = {
		{"value", SNew(SConstructProbe, nullptr).Label(FText::FromString(TEXT("value"))), TEXT("value")},
		{"lambda", SNew(SConstructProbe, nullptr).Label_Lambda([] { return FText::FromString(TEXT("lambda")); }), TEXT("lambda")},
		{"raw", SNew(SConstructProbe, nullptr).Label_Raw(&Owner.Get(), &SConstructProbe::GetOwnLabel), TEXT("own")},
		{"static", SNew(SConstructProbe, nullptr).Label_Static(&SConstructProbe::GetStaticLabel), TEXT("static")},
		{"shared", SNew(SConstructProbe, nullptr).Label(Owner, &SConstructProbe::GetOwnLabel), TEXT("own")},
		{"this", SNew(SConstructProbe, nullptr).Label(&Owner.Get(), &SConstructProbe::GetOwnLabel), TEXT("own")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Widget->Label.Get().ToString(), Case.Expected) << Case.Form;
		// Only the plain value is stored without a getter, so it is the one form that must report
		// itself unbound.
		EXPECT_EQ(Case.Widget->Label.IsBound(), FString(Case.Form) != TEXT("value")) << Case.Form;
	}
}

TEST(DeclarativeSyntax, BindsEventsInEveryForm)
{
	const TSharedRef<SConstructProbe> Owner = SNew(SConstructProbe, nullptr);
	int32 LambdaPokes = 0;
	// A ready-made delegate can be handed over whole. It raises the same counter as the lambda
	// form below.
	FSimpleDelegate Existing = FSimpleDelegate::CreateLambda([&LambdaPokes] { ++LambdaPokes; });
	const TSharedRef<SConstructProbe> Widgets[] = {
		SNew(SConstructProbe, nullptr).OnPoke(Existing),
		SNew(SConstructProbe, nullptr).OnPoke_Lambda([&LambdaPokes] { ++LambdaPokes; }),
		SNew(SConstructProbe, nullptr).OnPoke_Raw(&Owner.Get(), &SConstructProbe::Poke),
		SNew(SConstructProbe, nullptr).OnPoke(Owner, &SConstructProbe::Poke),
		SNew(SConstructProbe, nullptr).OnPoke(&Owner.Get(), &SConstructProbe::Poke),
	};
	for (const TSharedRef<SConstructProbe>& Widget : Widgets)
	{
		EXPECT_TRUE(Widget->OnPoke.ExecuteIfBound());
	}
	// The first two widgets run lambdas, giving 2, and the raw, shared and this forms each call
	// Poke on Owner, giving 3.
	EXPECT_EQ(LambdaPokes, 2);
	EXPECT_EQ(Owner->Pokes, 3);

	UFunctionFixture* Fixture = NewObject<UFunctionFixture>(GetTransientPackage());
	const TSharedRef<SConstructProbe> ToObject = SNew(SConstructProbe, nullptr).OnText_UObject(Fixture, &UFunctionFixture::Changed);
	EXPECT_TRUE(ToObject->OnText.ExecuteIfBound(TEXT("told")));
	EXPECT_EQ(Fixture->Changes, TEXT("told"));
	// The object's memory is still there at this point; being marked is enough for the binding to
	// count as unbound.
	Fixture->MarkAsGarbage();
	EXPECT_FALSE(ToObject->OnText.IsBound());
}

TEST(DeclarativeSyntax, FillsSlotsBySyntaxAndByScopedAddition)
{
	SHorizontalBox::FSlot* Exposed = nullptr;
	const TSharedRef<STextBlock> First = SNew(STextBlock);
	const TSharedRef<STextBlock> Second = SNew(STextBlock);
	const TSharedRef<SHorizontalBox> Box = SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth().Padding(4.0f, 0.0f, 0.0f, 0.0f)[First]
		+ SHorizontalBox::Slot().Expose(Exposed).FillWidth(2.0f).MaxWidth(30.0f)[Second];
	ASSERT_EQ(Box->NumSlots(), 2);
	EXPECT_EQ(&Box->GetSlot(1), Exposed);
	EXPECT_TRUE(Box->GetSlot(0).IsAutoSize());
	EXPECT_EQ(Box->GetSlot(0).GetPadding(), FMargin(4.0f, 0.0f, 0.0f, 0.0f));
	EXPECT_EQ(First->GetParentWidget().Get(), &Box.Get());

	const TSharedRef<STextBlock> Added = SNew(STextBlock);
	const TSharedRef<STextBlock> Inserted = SNew(STextBlock);
	SHorizontalBox::FSlot* AddedSlot = nullptr;
	// AddSlot returns a temporary that adds the slot when it is destroyed at the end of the
	// statement, so the new child can be counted from the next line on.
	Box->AddSlot().Expose(AddedSlot).AutoWidth()[Added];
	Box->InsertSlot(0).HAlign(HAlign_Right)[Inserted];
	ASSERT_EQ(Box->NumSlots(), 4);
	// The order is now Inserted, First, Second, Added: inserting at 0 moves the earlier slots up
	// by one and the appended one ends at index 3.
	EXPECT_EQ(&Box->GetChildren()->GetChildAt(0).Get(), &Inserted.Get());
	EXPECT_EQ(&Box->GetChildren()->GetChildAt(3).Get(), &Added.Get());
	// The exposed pointer was taken before the insertion and must still match, so shifting the
	// order may not move the slot objects in memory.
	EXPECT_EQ(&Box->GetSlot(3), AddedSlot);
	EXPECT_EQ(Box->GetSlot(0).GetHorizontalAlignment(), HAlign_Right);

	// RemoveSlot returns the index the widget had, here 1 because Inserted sits in front. A second
	// call finds nothing and returns INDEX_NONE.
	EXPECT_EQ(Box->RemoveSlot(First), 1);
	EXPECT_EQ(Box->RemoveSlot(First), INDEX_NONE);
	// Removal must also clear the child's link to its parent, or First would still name a box that
	// no longer holds it.
	EXPECT_FALSE(First->GetParentWidget().IsValid());
	EXPECT_EQ(Box->NumSlots(), 3);
	Box->ClearChildren();
	EXPECT_EQ(Box->NumSlots(), 0);
}

TEST(DeclarativeSyntax, FillsTheDefaultSlotByBracketsOrByName)
{
	const TSharedRef<STextBlock> ByBrackets = SNew(STextBlock);
	const TSharedRef<STextBlock> ByName = SNew(STextBlock);
	const TSharedRef<SConstructProbe> First = SNew(SConstructProbe, nullptr)[ByBrackets];
	// Naming the slot and then using brackets must lead to the same child as using brackets on the
	// declaration itself.
	const TSharedRef<SConstructProbe> Second = SNew(SConstructProbe, nullptr).Content()[ByName];
	EXPECT_EQ(&First->GetChildren()->GetChildAt(0).Get(), &ByBrackets.Get());
	EXPECT_EQ(&Second->GetChildren()->GetChildAt(0).Get(), &ByName.Get());
	EXPECT_EQ(ByName->GetParentWidget().Get(), &Second.Get());
}

TEST(DeclarativeSyntax, EmptySlotsHoldTheNullWidget)
{
	const TSharedRef<SConstructProbe> Probe = SNew(SConstructProbe, nullptr);
	EXPECT_EQ(&Probe->GetChildren()->GetChildAt(0).Get(), &SNullWidget::NullWidget.Get());
	// The null widget is one shared object standing in many slots, so it must not take any of them
	// as its parent.
	EXPECT_FALSE(SNullWidget::NullWidget->GetParentWidget().IsValid());
}
