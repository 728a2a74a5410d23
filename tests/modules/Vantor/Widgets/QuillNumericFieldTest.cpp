// Quill::NumericField<T> typed into, committed and clicked as a user does.
#include "QuillWidgetTest.h"

#include "SlateState.h"
#include "UserInput.h"
#include "Widgets/SQuillNumericField.h"

#include <utility>
#include <vector>

namespace
{
	// Mounts a numeric field in a test window, drives it with simulated clicks and keys, and
	// checks what its handlers were told. MakeReported builds a field whose two handlers append to
	// Changed and Committed, and TypeInto puts the inner spin box into text mode before it sends
	// characters. A test then commits by Enter or by a click elsewhere and compares the records.
	// GoogleTest builds a new fixture for every test, so both records start empty.
	class QuillNumericField : public QuillTest::QuillWidgetTest
	{
	protected:
		// The searched name holds a literal T because SNew turns the type's source text into the
		// widget's type name. The cast to float fits a float field; the int field below is
		// searched by name without a cast.
		TSharedRef<SSpinBox<float>> SpinBox(const TSharedRef<SWidget>& Field) { return Find<SSpinBox<float>>(Field, TEXT("SSpinBox<T>")); }

		// Takes arguments the caller has already filled in. SNew would start from its own fresh
		// set, so the widget is declared through MakeTDecl with its type name spelled out.
		TSharedRef<Quill::NumericField<float>> MakeReported(Quill::NumericField<float>::FArguments Arguments)
		{
			return MakeTDecl<Quill::NumericField<float>>("Quill::NumericField<float>") <<=
				Arguments.OnValueChanged_Lambda([this](float Value) { Changed.push_back(Value); })
					.OnValueCommitted_Lambda([this](float Value, ETextCommit::Type Kind) { Committed.emplace_back(Value, Kind); });
		}

		// Returns void because the ASSERT macros leave the function with a bare return.
		void TypeInto(const TSharedRef<SSpinBox<float>>& Box, const FString& Text)
		{
			ASSERT_TRUE(SlateTest::Click(Box));
			// The characters are meant for the box's text editor, which takes them once the click
			// has switched the box to text mode.
			ASSERT_TRUE(Box->IsInTextMode());
			SlateTest::Type(Text);
		}

		std::vector<float> Changed;
		std::vector<std::pair<float, ETextCommit::Type>> Committed;
	};
}

TEST_F(QuillNumericField, EachValueTypeHasItsOwnTypeNameAndTheDefaultsShowZero)
{
	const TSharedRef<SWidget> FloatField = SNew(Quill::NumericField<float>);
	EXPECT_EQ(FloatField->GetTypeAsString(), FString(TEXT("Quill::NumericField<float>")));
	const TSharedRef<SWidget> IntField = SNew(Quill::NumericField<int>);
	EXPECT_EQ(IntField->GetTypeAsString(), FString(TEXT("Quill::NumericField<int>")));
	const TSharedRef<SWidget> Uint8Field = SNew(Quill::NumericField<uint8_t>);
	EXPECT_EQ(Uint8Field->GetTypeAsString(), FString(TEXT("Quill::NumericField<uint8_t>")));

	const TSharedRef<Quill::NumericField<float>> Field = SNew(Quill::NumericField<float>);
	Open(Field);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("0.0")));
	// With no arguments the range is 0 to 10.
	EXPECT_EQ(SpinBox(Field)->GetMaxValue(), 10.0f);
	EXPECT_EQ(SpinBox(Field)->GetMinValue(), 0.0f);
}

TEST_F(QuillNumericField, TypedValuesReachTheHandlersWithinTheBoundsAndEnterDropsFocus)
{
	const TSharedRef<Quill::NumericField<float>> Field = MakeReported(Quill::NumericField<float>::FArguments().Label(TEXT("Shutter Angle")).MinValue(1.0f).MaxValue(360.0f).Value(180.0f));
	Open(Field);
	// 400 lies above the maximum of 360, so both handlers must receive 360, and the change handler
	// just once.
	TypeInto(SpinBox(Field), TEXT("400"));
	SlateTest::PressKey(EKeys::Enter);
	EXPECT_EQ(Changed, std::vector<float>({360.0f}));
	ASSERT_EQ(Committed.size(), 1u);
	EXPECT_EQ(Committed[0], std::make_pair(360.0f, ETextCommit::OnEnter));
	EXPECT_FALSE(SlateTest::FocusedWidget());
}

TEST_F(QuillNumericField, AClickElsewhereCommitsAsAFocusMove)
{
	const TSharedRef<Quill::NumericField<float>> Field = MakeReported(Quill::NumericField<float>::FArguments().MinValue(1.0f).MaxValue(360.0f).Value(180.0f));
	Open(Field);
	TypeInto(SpinBox(Field), TEXT("90"));
	// The click takes the focus from the box. 90 lies within 1 to 360, so it arrives unclamped,
	// with the focus-move kind in place of OnEnter.
	ASSERT_TRUE(SlateTest::Click(Elsewhere.ToSharedRef()));
	ASSERT_EQ(Committed.size(), 1u);
	EXPECT_EQ(Committed[0], std::make_pair(90.0f, ETextCommit::OnUserMovedFocus));
}

TEST_F(QuillNumericField, APressOnTheFrameIsConsumed)
{
	int32 BehindPresses = 0;
	const TSharedRef<Quill::NumericField<float>> Field = SNew(Quill::NumericField<float>);
	// Slate bubbles an unhandled press from the hit widget up to its parents, so this outer border
	// counts whatever the field lets through.
	Open(SNew(SBorder).OnMouseButtonDown_Lambda([&BehindPresses](const FGeometry&, const FPointerEvent&) {
		++BehindPresses;
		return FReply::Handled();
	})[Field]);
	const TSharedRef<SWidget> Frame = Find(Field, TEXT("SBorder"));
	SlateTest::FPointerAct OnTheFrame;
	// Half a unit in from the top-left corner aims at the border itself and not at the spin box
	// inside it.
	OnTheFrame.LocalPoint = FVector2D(0.5, 0.5);
	ASSERT_TRUE(SlateTest::Press(Frame, OnTheFrame));
	ASSERT_TRUE(SlateTest::Release(Frame, OnTheFrame));
	EXPECT_EQ(BehindPresses, 0);
}

TEST_F(QuillNumericField, DisabledOnlyTheSpinBoxIsDisabled)
{
	bool bEnabled = true;
	const TSharedRef<Quill::NumericField<int>> Field = SNew(Quill::NumericField<int>).Label(TEXT("ISO")).IsEnabled_Lambda([&bEnabled]() { return bEnabled; });
	Open(Field);
	bEnabled = false;
	// The bound getter is read again as frames run, so the flag change needs one before the
	// checks.
	Slate.RunFrames();
	// The field itself stays enabled, which keeps its label at the full white tint while the spin
	// box is off.
	EXPECT_TRUE(Field->IsFrameEnabled());
	EXPECT_FALSE(Find(Field, TEXT("SSpinBox<T>"))->IsFrameEnabled());
	EXPECT_EQ(LastTextTint(*Find(Field, TEXT("STextBlock"))), FLinearColor::White);
}
