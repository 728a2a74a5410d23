// SButton and SCheckBox answering the pointer and the keyboard as a user works them.
#include "EnginePrinters.h"
#include "HeadlessSlate.h"
#include "SlateState.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"

#include <gtest/gtest.h>

namespace
{
	// A test's own tally of one button's events. The handlers hold it by reference, so it must
	// stay in scope as long as input can reach the button.
	struct FButtonCounts
	{
		int32 Clicked = 0;
		int32 Pressed = 0;
		int32 Released = 0;
	};

	class SlateButtonAndCheckBox : public testing::Test
	{
	protected:
		// The widget on top, a plain border below it to release or click on.
		void Open(const TSharedRef<SWidget>& Widget)
		{
			Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SVerticalBox)
				+ SVerticalBox::Slot().AutoHeight()[SNew(SBox).HeightOverride(30.0f)[Widget]]
				+ SVerticalBox::Slot()[SAssignNew(Elsewhere, SBorder)]);
			// Widgets have no place until a frame arranges them, so this comes before any pointer
			// input.
			Slate.RunFrames();
		}

		// The handlers keep a reference to Counts, not a copy, so the tallies run on over all the
		// input a test gives the button.
		TSharedRef<SButton> MakeCountedButton(FButtonCounts& Counts, bool bEnabled = true)
		{
			return SNew(SButton)
				.Text(FText::FromString(TEXT("Go")))
				.IsEnabled(bEnabled)
				.OnClicked_Lambda([&Counts] {
					++Counts.Clicked;
					return FReply::Handled();
				})
				.OnPressed_Lambda([&Counts] { ++Counts.Pressed; })
				.OnReleased_Lambda([&Counts] { ++Counts.Released; });
		}

		SlateTest::FHeadlessSlate Slate;
		// Null until Open has built the window.
		TSharedPtr<SBorder> Elsewhere;
	};
}

TEST_F(SlateButtonAndCheckBox, ButtonClicksOnlyWhenReleasedOverItAfterAPressOnIt)
{
	FButtonCounts Counts;
	const TSharedRef<SButton> Button = MakeCountedButton(Counts);
	Open(Button);

	SlateTest::Press(Button);
	EXPECT_TRUE(Button->IsPressed());
	EXPECT_TRUE(Button->HasMouseCapture());
	// The press captured the pointer, so the release reaches the button although the pointer is
	// over the border by then: it counts as a release, not as a click.
	SlateTest::Hover(Elsewhere.ToSharedRef());
	SlateTest::Release(Elsewhere.ToSharedRef());
	EXPECT_EQ(Counts.Clicked, 0) << "released off the button";
	EXPECT_EQ(Counts.Released, 1);
	EXPECT_FALSE(Button->HasMouseCapture());

	SlateTest::Click(Button);
	EXPECT_EQ(Counts.Clicked, 1);
	// The totals still hold the abandoned press: two presses and two releases, but one click.
	EXPECT_EQ(Counts.Pressed, 2);
	EXPECT_EQ(Counts.Released, 2);

	// A release over the button without a press on it is no click.
	SlateTest::Press(Elsewhere.ToSharedRef());
	SlateTest::Release(Button);
	EXPECT_EQ(Counts.Clicked, 1);
	EXPECT_EQ(Counts.Released, 2);
}

TEST_F(SlateButtonAndCheckBox, ButtonReleasesWhenItLosesTheCapture)
{
	FButtonCounts Counts;
	const TSharedRef<SButton> Button = MakeCountedButton(Counts);
	Open(Button);
	SlateTest::Press(Button);
	// Losing the capture ends the press at once and counts its release. The real release that
	// follows finds no press to end, so it neither clicks nor raises Released to 2.
	FSlateApplication::Get().ReleaseAllPointerCapture();
	EXPECT_FALSE(Button->IsPressed());
	EXPECT_EQ(Counts.Released, 1);
	SlateTest::Release(Button);
	EXPECT_EQ(Counts.Clicked, 0);
	EXPECT_EQ(Counts.Released, 1);
}

TEST_F(SlateButtonAndCheckBox, DisabledButtonTakesNothing)
{
	FButtonCounts Counts;
	const TSharedRef<SButton> Button = MakeCountedButton(Counts, false);
	Open(Button);
	SlateTest::Click(Button);
	SlateTest::DoubleClick(Button);
	// Focus is asked for directly, so that the keyboard path is tried as well as the pointer.
	FSlateApplication::Get().SetKeyboardFocus(Button);
	SlateTest::PressKey(EKeys::Enter);
	EXPECT_EQ(Counts.Pressed, 0);
	EXPECT_EQ(Counts.Clicked, 0);
	EXPECT_EQ(Counts.Released, 0);
	EXPECT_FALSE(FSlateApplication::Get().HasAnyMouseCaptor());
	// Nothing else of the button may be painted here: one element, tinted by the default style's
	// disabled brush.
	const TArray<const FSlateDrawElement*> Painted = SlateTest::LastPaintedElements(*Button);
	ASSERT_EQ(Painted.Num(), 1);
	EXPECT_EQ(Painted[0]->GetBrush().TintColor, SButton::GetDefaultStyle().Disabled.TintColor);
}

TEST_F(SlateButtonAndCheckBox, EnterOrSpaceOnTheFocusedButtonClicksOnce)
{
	for (const FKey& Key : {EKeys::Enter, EKeys::SpaceBar})
	{
		FButtonCounts Counts;
		const TSharedRef<SButton> Button = MakeCountedButton(Counts);
		Open(Button);
		SlateTest::Click(Button);
		EXPECT_EQ(SlateTest::FocusedWidget().Get(), &Button.Get()) << "a click focuses the button";
		// The click that gave the focus already counted one, so this key must take both tallies
		// from 1 to 2; a second click from the same key would give 3.
		SlateTest::PressKey(Key);
		EXPECT_EQ(Counts.Clicked, 2) << TCHAR_TO_UTF8(*Key.ToString());
		EXPECT_EQ(Counts.Released, 2);
		// The window goes before this pass's Counts leaves scope, since the button's handlers
		// refer to it. It also leaves the next key's window as the first of the top-level windows,
		// which index 0 relies on.
		FSlateApplication::Get().RequestDestroyWindow(FSlateApplication::Get().GetTopLevelWindows()[0]);
		Slate.RunFrames();
	}
}

TEST_F(SlateButtonAndCheckBox, CheckBoxReportsTheToggledStateAndShowsItsSource)
{
	TArray<ECheckBoxState> Reported;
	TSharedPtr<SCheckBox> Bound;
	// The getter says Unchecked whatever is reported, so the click reports the toggled value,
	// Checked, while the box itself does not change.
	Open(SAssignNew(Bound, SCheckBox)
		.IsChecked_Lambda([] { return ECheckBoxState::Unchecked; })
		.OnCheckStateChanged_Lambda([&Reported](ECheckBoxState State) { Reported.Add(State); }));

	SlateTest::Click(Bound.ToSharedRef());
	// This paints the box again with the pointer still over it from the click, hence the hovered
	// brush expected below.
	Slate.RunFrames();
	EXPECT_EQ(Reported, TArray<ECheckBoxState>({ECheckBoxState::Checked}));
	EXPECT_EQ(Bound->GetCheckedState(), ECheckBoxState::Unchecked) << "a bound state shows what its getter says";
	const TArray<const FSlateDrawElement*> Painted = SlateTest::LastPaintedElements(*SlateTest::FindWidgetsOfType(Bound.ToSharedRef(), TEXT("SImage"))[0]);
	ASSERT_EQ(Painted.Num(), 1);
	EXPECT_EQ(Painted[0]->GetBrush().TintColor, SCheckBox::GetDefaultStyle().UncheckedHoveredImage.TintColor);
}

TEST_F(SlateButtonAndCheckBox, PlainCheckBoxKeepsTheNewStateAndToggles)
{
	TArray<ECheckBoxState> Reported;
	TSharedPtr<SCheckBox> Plain;
	// A fixed value is only where the box starts, after which it keeps its own state:
	// Undetermined, Unchecked on the first click, Checked on the second, Unchecked again on the
	// space bar.
	Open(SAssignNew(Plain, SCheckBox).IsChecked(ECheckBoxState::Undetermined).OnCheckStateChanged_Lambda([&Reported](ECheckBoxState State) {
		Reported.Add(State);
	}));
	SlateTest::Click(Plain.ToSharedRef());
	EXPECT_EQ(Plain->GetCheckedState(), ECheckBoxState::Unchecked) << "undetermined toggles to unchecked";
	SlateTest::Click(Plain.ToSharedRef());
	EXPECT_TRUE(Plain->IsChecked());
	// No focus is set here: the space bar relies on the clicks before it having focused the box.
	SlateTest::PressKey(EKeys::SpaceBar);
	EXPECT_EQ(Reported, TArray<ECheckBoxState>({ECheckBoxState::Unchecked, ECheckBoxState::Checked, ECheckBoxState::Unchecked}));

	// Pressed on the box and released elsewhere: no toggle.
	SlateTest::Press(Plain.ToSharedRef());
	SlateTest::Release(Elsewhere.ToSharedRef());
	EXPECT_EQ(Reported.Num(), 3);
}
