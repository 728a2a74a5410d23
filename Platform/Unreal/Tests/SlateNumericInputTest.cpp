// SSpinBox, SSlider and SNumericEntryBox dragged and typed into as a user does.
#include "EnginePrinters.h"
#include "HeadlessSlate.h"
#include "NumericInput.h"
#include "SlateState.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SNumericEntryBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
	// What a widget told its two handlers. Changes and commits are kept apart, so the order within
	// each is known but not the order between them.
	template <typename NumericType>
	struct TNumericReports
	{
		std::vector<NumericType> Changed;
		std::vector<std::pair<NumericType, ETextCommit::Type>> Committed;
	};

	class SlateNumericInput : public testing::Test
	{
	protected:
		// The widget 200 wide on top, a plain border below it to click elsewhere on.
		void Open(const TSharedRef<SWidget>& Widget)
		{
			// The widget is exactly 200 by 20 and the border takes the rest below. Both share
			// their left edge and width, so a local x means the same on either, which the drag
			// past the end relies on.
			Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SVerticalBox)
				+ SVerticalBox::Slot().AutoHeight()[SNew(SBox).WidthOverride(200.0f).HeightOverride(20.0f)[Widget]]
				+ SVerticalBox::Slot()[SAssignNew(Elsewhere, SBorder)]);
			Slate.RunFrames();
		}

		// The caller sets bounds and value in Arguments and this adds the handlers. MakeTDecl is
		// what SNew expands to, used directly because the arguments are already built. Reports is
		// captured by reference and has to outlive the box.
		template <typename NumericType>
		TSharedRef<SSpinBox<NumericType>> MakeSpinBox(TNumericReports<NumericType>& Reports, typename SSpinBox<NumericType>::FArguments Arguments)
		{
			return MakeTDecl<SSpinBox<NumericType>>("SSpinBox") <<=
				Arguments.OnValueChanged_Lambda([&Reports](NumericType Value) { Reports.Changed.push_back(Value); })
					.OnValueCommitted_Lambda([&Reports](NumericType Value, ETextCommit::Type Kind) { Reports.Committed.emplace_back(Value, Kind); });
		}

		// Clicks the box without dragging, types and presses Enter.
		template <typename NumericType>
		void TypeIn(const TSharedRef<SSpinBox<NumericType>>& SpinBox, const FString& Text)
		{
			SlateTest::Click(SpinBox);
			// A failed assertion returns from TypeIn alone; the calling test carries on.
			ASSERT_TRUE(SpinBox->IsInTextMode());
			// The selection matters for the result: typed text replaces the old value instead of
			// being inserted into it.
			EXPECT_TRUE(SpinBox->GetEditableText()->AnyTextSelected()) << "typing starts with the text selected";
			SlateTest::Type(Text);
			SlateTest::PressKey(EKeys::Enter);
			Slate.RunFrames();
		}

		SlateTest::FHeadlessSlate Slate;
		TSharedPtr<SBorder> Elsewhere;
	};
}

TEST_F(SlateNumericInput, TypedValuesAreClampedAndReportedAndUnreadableTextReportsNothing)
{
	TNumericReports<float> Reports;
	const TSharedRef<SSpinBox<float>> SpinBox =
		MakeSpinBox(Reports, SSpinBox<float>::FArguments().MinValue(1.0f).MaxValue(360.0f).Value(180.0f).ClearKeyboardFocusOnCommit(true));
	Open(SpinBox);

	// 400 is above MaxValue, so both the change and the commit carry 360.
	TypeIn(SpinBox, TEXT("400"));
	EXPECT_EQ(Reports.Changed, std::vector<float>({360.0f}));
	ASSERT_EQ(Reports.Committed.size(), 1u);
	EXPECT_EQ(Reports.Committed[0], std::make_pair(360.0f, ETextCommit::OnEnter));
	EXPECT_FALSE(SpinBox->IsInTextMode());
	// This follows from ClearKeyboardFocusOnCommit(true): after Enter no widget has the focus.
	EXPECT_FALSE(SlateTest::FocusedWidget());

	TypeIn(SpinBox, TEXT("abc"));
	// The counts stay at the 1 left by the first entry, so text that cannot be read gives neither
	// a change nor a commit.
	EXPECT_EQ(Reports.Changed.size(), 1u);
	EXPECT_EQ(Reports.Committed.size(), 1u);

	// Typed, then the user clicks elsewhere.
	SlateTest::Click(SpinBox);
	// Below MinValue, so it is raised to 1. Losing the focus commits as Enter does, but with its
	// own commit type.
	SlateTest::Type(TEXT("0.5"));
	SlateTest::Click(Elsewhere.ToSharedRef());
	EXPECT_EQ(Reports.Changed.back(), 1.0f);
	EXPECT_EQ(Reports.Committed.back(), std::make_pair(1.0f, ETextCommit::OnUserMovedFocus));
	Slate.RunFrames();
	// The handlers only record and never write back, so the value given at construction, 180, is
	// still the one shown.
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("180.0"))) << "a plain value shows again after the commit";
}

TEST_F(SlateNumericInput, ItShowsTheValueAtItsFractionalDigitsWithoutGrouping)
{
	float Value = 0.0f;
	TNumericReports<float> Reports;
	// The lambda is asked again as frames run, so assigning Value is enough to change the text. A
	// whole number keeps one decimal, further digits appear as needed, and 12345.25 gets no
	// separator.
	Open(MakeSpinBox(Reports, SSpinBox<float>::FArguments().Value_Lambda([&Value] { return Value; })));
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("0.0")));
	Value = 1.5f;
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("1.5")));
	Value = 12345.25f;
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("12345.25")));
}

TEST_F(SlateNumericInput, ADragMapsThePointerOntoTheBoundsSnapsAndCommitsAtTheRelease)
{
	// The box reads this variable but no handler writes to it. That is why 10 is shown again once
	// the drag is over.
	float Value = 10.0f;
	TNumericReports<float> Reports;
	const TSharedRef<SSpinBox<float>> SpinBox = MakeSpinBox(Reports, SSpinBox<float>::FArguments()
		.Value_Lambda([&Value] { return Value; })
		.MinValue(0.0f)
		.MaxValue(100.0f)
		.Delta(5.0f));
	Open(SpinBox);
	// 42 lies between the steps of 5: 42 / 5 = 8.4, which rounds to 8 steps, or 40.
	ASSERT_TRUE(SlateTest::DragSpinBoxTo(SpinBox, 42.0f));
	EXPECT_EQ(Reports.Changed, std::vector<float>({40.0f})) << "Delta snaps the dragged value";
	ASSERT_EQ(Reports.Committed.size(), 1u);
	// The release of a drag is committed as OnEnter, the same type that typing and pressing Enter
	// gives.
	EXPECT_EQ(Reports.Committed[0], std::make_pair(40.0f, ETextCommit::OnEnter));
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("10.0"))) << "after the drag the box shows its Value again";

	// Past the end of the box the drag stays at the bound.
	SlateTest::FPointerAct Press;
	Press.LocalPoint = FVector2D(1.0, 10.0);
	// The button goes down near the left end and stays down. The moves that follow are over
	// another widget, yet still drive the box until the release.
	SlateTest::Press(SpinBox, Press);
	SlateTest::Hover(Elsewhere.ToSharedRef());
	SlateTest::FPointerAct Beyond;
	// Twice the width of the box, so the pointer maps far above the range and the value is held at
	// MaxValue.
	Beyond.LocalPoint = FVector2D(400.0, 10.0);
	SlateTest::Hover(Elsewhere.ToSharedRef(), Beyond);
	SlateTest::Release(Elsewhere.ToSharedRef(), Beyond);
	EXPECT_EQ(Reports.Committed.back(), std::make_pair(100.0f, ETextCommit::OnEnter));
}

TEST_F(SlateNumericInput, IntegerBoxesRoundAndKeepWithinTheirType)
{
	TNumericReports<int32> Ints;
	const TSharedRef<SSpinBox<int32>> IntBox = MakeSpinBox(Ints, SSpinBox<int32>::FArguments().MinValue(0).MaxValue(10));
	TNumericReports<uint8> Bytes;
	const TSharedRef<SSpinBox<uint8>> ByteBox = MakeSpinBox(Bytes, SSpinBox<uint8>::FArguments());
	// Open takes one widget, so the window for the two boxes is built here.
	Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SNew(SBox).HeightOverride(20.0f)[IntBox]]
		+ SVerticalBox::Slot().AutoHeight()[SNew(SBox).HeightOverride(20.0f)[ByteBox]]);
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("0")));

	ASSERT_TRUE(SlateTest::DragSpinBoxTo(IntBox, 3));
	// Checked before the typing below, which could add to Changed.
	EXPECT_EQ(Ints.Changed, std::vector<int32>({3}));
	// Fractions are rounded, not cut off: 2.6 becomes 3.
	TypeIn(IntBox, TEXT("2.6"));
	EXPECT_EQ(Ints.Committed.back(), std::make_pair(3, ETextCommit::OnEnter));
	// This box was given no bounds, so the limit is that of the type: 300 becomes 255 instead of
	// wrapping round to 44.
	TypeIn(ByteBox, TEXT("300"));
	EXPECT_EQ(Bytes.Changed, std::vector<uint8>({255}));
}

TEST(DefaultNumericTypeInterface, IntegersReadAsTheCultureThenInvariantThenAsAnExpression)
{
	TDefaultNumericTypeInterface<int32> Interface;
	// An unset Read means the text is refused. Results of expressions are rounded, so 7/2 = 3.5
	// gives 4. A plain number too large for the type is limited to its maximum, whereas 1e12 is
	// refused, as are a division by zero and an unfinished sum.
	const struct
	{
		const TCHAR* Text;
		TOptional<int32> Read;
	} Cases[] = {{TEXT("90"), 90}, {TEXT(" -12 "), -12}, {TEXT("1,200"), 1200}, {TEXT("45*2"), 90}, {TEXT("(1+2)*3"), 9}, {TEXT("7/2"), 4},
		{TEXT("2^3"), 8}, {TEXT("1/0"), TOptional<int32>()}, {TEXT("ab"), TOptional<int32>()}, {TEXT("5+"), TOptional<int32>()}, {TEXT(""), TOptional<int32>()},
		{TEXT("1e12"), TOptional<int32>()}, {TEXT("99999999999"), TNumericLimits<int32>::Max()}};
	for (const auto& Case : Cases)
	{
		// The 5 is the existing value handed to the parser. No case expects it back, so unreadable
		// text must not fall back to it.
		EXPECT_EQ(Interface.FromString(Case.Text, 5), Case.Read) << TCHAR_TO_UTF8(Case.Text);
	}
	// Characters used in expressions have to be accepted while typing, or the sums above could
	// never be entered. Letters and the null character are turned away.
	EXPECT_TRUE(Interface.IsCharacterValid(TEXT('%')));
	EXPECT_TRUE(Interface.IsCharacterValid(TEXT('(')));
	EXPECT_FALSE(Interface.IsCharacterValid(TEXT('a')));
	EXPECT_FALSE(Interface.IsCharacterValid(TEXT('\0')));
}

TEST_F(SlateNumericInput, SliderJumpsToThePressAndReportsEachMoveUnsnapped)
{
	std::vector<float> Changed;
	int32 CaptureBegins = 0;
	int32 CaptureEnds = 0;
	TSharedPtr<SSlider> Slider;
	Open(SAssignNew(Slider, SSlider)
		.Value(0.5f)
		.OnValueChanged_Lambda([&Changed](float Value) { Changed.push_back(Value); })
		.OnMouseCaptureBegin_Lambda([&CaptureBegins] { ++CaptureBegins; })
		.OnMouseCaptureEnd_Lambda([&CaptureEnds] { ++CaptureEnds; }));
	ASSERT_TRUE(SlateTest::DragSliderTo(Slider.ToSharedRef(), 0.25f));
	ASSERT_FALSE(Changed.empty());
	// Only the last report is checked, since a drag may report several positions on its way.
	EXPECT_FLOAT_EQ(Changed.back(), 0.25f);
	// One capture for the whole drag, however many moves it has, and one end at the release.
	EXPECT_EQ(CaptureBegins, 1);
	EXPECT_EQ(CaptureEnds, 1);
	EXPECT_FLOAT_EQ(Slider->GetValue(), 0.25f) << "a plain value keeps what was set";

	// A press elsewhere on the track jumps there; the step does not snap it.
	SlateTest::FPointerAct At;
	// PositionOfFraction turns the fraction into the x that stands for it on the track, so the
	// test need not repeat the slider's layout.
	At.LocalPoint = FVector2D(Slider->PositionOfFraction(0.123f, Slider->GetCachedGeometry()), 10.0);
	SlateTest::Click(Slider.ToSharedRef(), At);
	EXPECT_NEAR(Changed.back(), 0.123f, 1e-5f);
	// A plain click captures and releases the mouse as well, which makes this the second end.
	EXPECT_EQ(CaptureEnds, 2);
}

TEST_F(SlateNumericInput, SliderDrawsItsStylesThumbWithinItsOwnGeometryAtEitherEnd)
{
	const FSliderStyle& Style = SSlider::GetDefaultStyle();
	EXPECT_EQ(Style.NormalThumbImage.ImageSize, FVector2f(8.0f, 8.0f));
	EXPECT_EQ(Style.HoveredThumbImage.ImageSize, Style.NormalThumbImage.ImageSize);
	EXPECT_EQ(Style.DisabledThumbImage.ImageSize, Style.NormalThumbImage.ImageSize);
	// Both ends and the middle: the ends are where a thumb could reach past the slider's own area.
	for (const float Value : {0.0f, 0.5f, 1.0f})
	{
		TSharedPtr<SSlider> Slider;
		Open(SAssignNew(Slider, SSlider).Value(Value));
		EXPECT_DOUBLE_EQ(Slider->GetDesiredSize().Y, 8.0) << "as tall as its thumb";
		const FGeometry& Geometry = Slider->GetCachedGeometry();
		const FVector2D Min = Geometry.GetAbsolutePosition();
		const FVector2D Max = Min + Geometry.GetAbsoluteSize();
		// The order is that of painting, so index 0 is the bar and index 1 the thumb used below.
		const TArray<const FSlateDrawElement*> Drawn = SlateTest::LastPaintedElements(*Slider);
		ASSERT_EQ(Drawn.Num(), 2) << "the bar, then the thumb";
		for (const FSlateDrawElement* Element : Drawn)
		{
			const FPaintGeometry& Painted = Element->GetPaintGeometry();
			EXPECT_GE(Painted.DrawPosition.X, Min.X) << "value " << Value;
			EXPECT_GE(Painted.DrawPosition.Y, Min.Y) << "value " << Value;
			EXPECT_LE(Painted.DrawPosition.X + Painted.DrawSize.X, Max.X) << "value " << Value;
			EXPECT_LE(Painted.DrawPosition.Y + Painted.DrawSize.Y, Max.Y) << "value " << Value;
		}
		EXPECT_EQ(Drawn[1]->GetPaintGeometry().DrawSize, FVector2D(8.0, 8.0)) << "value " << Value;
		// The thumb's left edge travels 200 - 16 = 184 and starts 4 in. At 0 it is at 4, at 0.5 at
		// 96, and at 1 at 188, where the right edge of the 8 wide thumb is at 196, still inside
		// 200.
		EXPECT_DOUBLE_EQ(Drawn[1]->GetPaintGeometry().DrawPosition.X, Min.X + 4.0 + Value * (200.0 - 16.0)) << "value " << Value;
	}
}

TEST_F(SlateNumericInput, EntryBoxSpinsWithItsBoundsOrReadsTypedText)
{
	TNumericReports<float> Spun;
	TSharedPtr<SNumericEntryBox<float>> Spinning;
	TNumericReports<float> Typed;
	TSharedPtr<SNumericEntryBox<float>> Plain;
	// Spinning allows spinning and so contains a spin box; Plain has a text box instead and an
	// unset value. Each reports to its own record.
	Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SNew(SBox).HeightOverride(20.0f)[SAssignNew(Spinning, SNumericEntryBox<float>)
			.AllowSpin(true)
			.Value(TOptional<float>(2.0f))
			.MinValue(0.0f)
			.MaxValue(4.0f)
			.OnValueChanged_Lambda([&Spun](float Value) { Spun.Changed.push_back(Value); })
			.OnValueCommitted_Lambda([&Spun](float Value, ETextCommit::Type Kind) { Spun.Committed.emplace_back(Value, Kind); })]]
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Plain, SNumericEntryBox<float>)
			.Value(TOptional<float>())
			.MaxValue(4.0f)
			.OnValueChanged_Lambda([&Typed](float Value) { Typed.Changed.push_back(Value); })
			.OnValueCommitted_Lambda([&Typed](float Value, ETextCommit::Type Kind) { Typed.Committed.emplace_back(Value, Kind); })]);
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Multiple Values"))) << "an unset value";

	const TSharedRef<SSpinBox<float>> Inner = Spinning->GetSpinBox().ToSharedRef();
	// The entry box hands its bounds on to the spin box inside, so typing 7 there is limited to 4.
	EXPECT_EQ(Inner->GetFrameSliderMax(), TOptional<float>(4.0f));
	TypeIn(Inner, TEXT("7"));
	EXPECT_EQ(Spun.Changed, std::vector<float>({4.0f}));
	EXPECT_EQ(Spun.Committed, (std::vector<std::pair<float, ETextCommit::Type>>({{4.0f, ETextCommit::OnEnter}})));

	SlateTest::Click(Plain->GetTextBox().ToSharedRef());
	// TypeIn works on spin boxes only, so its steps are done by hand here. Selecting everything
	// makes the 9 replace whatever the box holds.
	Plain->GetTextBox()->SelectAllText();
	SlateTest::Type(TEXT("9"));
	SlateTest::PressKey(EKeys::Enter);
	// The 9 is above the maximum of 4 and gives no change report; the commit then carries the
	// limited value, 4.
	EXPECT_TRUE(Typed.Changed.empty());
	EXPECT_EQ(Typed.Committed, (std::vector<std::pair<float, ETextCommit::Type>>({{4.0f, ETextCommit::OnEnter}})));
}
