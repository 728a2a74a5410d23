// Quill::Toggle in its check-box and icon forms, clicked and hovered as a user does.
#include "QuillWidgetTest.h"

#include "EnginePrinters.h"
#include "SlateState.h"
#include "Styles/QuillStyles.h"
#include "UserInput.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/SQuillToggle.h"

#include <vector>

namespace
{
	// Checks a toggle in its two forms, a check box when the icon name is empty and an icon button
	// otherwise. MakeStored plays the window: a click reports the new state, the callback stores
	// it in bStored, and the getter returns it at the next frame, which is why the tests run a
	// frame before looking at what was painted. Plain toggles built with SNew leave that loop
	// open, to show that the widget keeps no state of its own. The other helpers find the inner
	// widget of either form and read its tooltip.
	const FLinearColor ToggleActiveColor(1.0f, 0.48235294f, 0.25098041f, 1.0f);

	class QuillToggle : public QuillTest::QuillWidgetTest
	{
	protected:
		// A toggle whose window stores each report and shows what it stored.
		TSharedRef<Quill::Toggle> MakeStored(Quill::Toggle::FArguments Arguments)
		{
			return MakeTDecl<Quill::Toggle>("Quill::Toggle") <<= Arguments.IsChecked_Lambda([this]() { return bStored; }).OnToggled_Lambda([this](bool bNew) {
				Reported.push_back(bNew);
				// Without this the getter would keep its old answer and the next click would
				// report the same value again.
				bStored = bNew;
			});
		}

		TSharedRef<SWidget> CheckBox(const TSharedRef<SWidget>& Toggle) { return Find(Toggle, TEXT("SCheckBox")); }
		TSharedRef<SWidget> IconButton(const TSharedRef<SWidget>& Toggle) { return Find(Toggle, TEXT("SButton")); }
		TSharedRef<SWidget> Image(const TSharedRef<SWidget>& Toggle) { return Find(Toggle, TEXT("SImage")); }

		// The tooltip shown while the pointer rests on the widget.
		FString ToolTipOver(const TSharedRef<SWidget>& Widget)
		{
			// Hovering comes first, since the tooltip asked for below is the one currently shown.
			// If the hover fails the test still goes on and reads whatever is shown then.
			EXPECT_TRUE(SlateTest::Hover(Widget));
			return SlateTest::ShownToolTip().ToString();
		}

		bool bStored = false;
		std::vector<bool> Reported;
	};
}

TEST_F(QuillToggle, AnEmptyIconGivesACheckBoxTintedActiveWhileChecked)
{
	const TSharedRef<Quill::Toggle> Toggle = MakeStored(Quill::Toggle::FArguments().Label(TEXT("Show checkerboard")));
	Open(Toggle);
	EXPECT_EQ(Count(Toggle, TEXT("SButton")), 0);
	// The check box draws its picture in its foreground colour.
	const TSharedRef<SWidget> Picture = Find(CheckBox(Toggle), TEXT("SImage"));
	// The expected tint is worked out from the brush last painted, so the same comparison holds
	// when the picture changes brush between unchecked and checked.
	EXPECT_EQ(LastTint(*Picture), BrushTintIn(*Picture, FLinearColor::White));
	EXPECT_LE(CheckBox(Toggle)->GetCachedGeometry().GetLocalSize().X, 16.0);

	ASSERT_TRUE(SlateTest::Click(CheckBox(Toggle)));
	Slate.RunFrames();
	EXPECT_EQ(Reported, std::vector<bool>({true}));
	EXPECT_TRUE(StaticCastSharedRef<SCheckBox>(CheckBox(Toggle))->IsChecked());
	// The same widget is read again after the click; only the colour it is drawn in is expected to
	// differ.
	EXPECT_EQ(LastTint(*Picture), BrushTintIn(*Picture, ToggleActiveColor));

	ASSERT_TRUE(SlateTest::Click(CheckBox(Toggle)));
	Slate.RunFrames();
	EXPECT_EQ(Reported, std::vector<bool>({true, false}));
	EXPECT_EQ(LastTint(*Picture), BrushTintIn(*Picture, FLinearColor::White));
}

TEST_F(QuillToggle, AnIconGivesAButtonShowingTheIconOrItsOnFormInASlotOfTheIconsWidth)
{
	const TSharedRef<Quill::Toggle> Toggle = MakeStored(Quill::Toggle::FArguments().Icon(TEXT("Quill.AxisLock.LockPan")));
	Open(Toggle);
	EXPECT_EQ(Count(Toggle, TEXT("SCheckBox")), 0);
	// The slot's maximum is checked as well as the button's width, because a narrow button alone
	// would not show that the slot limits it.
	EXPECT_EQ(Toggle->GetSlot(0).GetFrameMaxSize(), 18.0f);
	EXPECT_LE(IconButton(Toggle)->GetCachedGeometry().GetLocalSize().X, 18.0);
	EXPECT_TRUE(LastDrewBrush(*Image(Toggle), QuillStyles::Get(), TEXT("Quill.AxisLock.LockPan")));
	// Unchecked, the icon keeps its brush's own tint, with no colour multiplied in.
	EXPECT_EQ(LastTint(*Image(Toggle)), QuillStyles::Get().GetBrush(TEXT("Quill.AxisLock.LockPan"))->TintColor.GetSpecifiedColor());

	ASSERT_TRUE(SlateTest::Click(IconButton(Toggle)));
	Slate.RunFrames();
	EXPECT_EQ(Reported, std::vector<bool>({true}));
	// The checked picture is a second brush, found under the icon's name with ".On" added.
	EXPECT_TRUE(LastDrewBrush(*Image(Toggle), QuillStyles::Get(), TEXT("Quill.AxisLock.LockPan.On")));
	const FLinearColor OnTint = QuillStyles::Get().GetBrush(TEXT("Quill.AxisLock.LockPan.On"))->TintColor.GetSpecifiedColor();
	// The two colours are multiplied channel by channel: a white brush tint would give the active
	// colour itself, (1, 0.48, 0.25, 1).
	EXPECT_EQ(LastTint(*Image(Toggle)), OnTint * ToggleActiveColor);

	ASSERT_TRUE(SlateTest::Click(IconButton(Toggle)));
	Slate.RunFrames();
	EXPECT_EQ(Reported, std::vector<bool>({true, false}));
	EXPECT_TRUE(LastDrewBrush(*Image(Toggle), QuillStyles::Get(), TEXT("Quill.AxisLock.LockPan")));
}

TEST_F(QuillToggle, WithoutHighlightTheOnFormIsDrawnWhite)
{
	// Set before the toggle is built, so that its first frame already shows the checked form.
	bStored = true;
	const TSharedRef<Quill::Toggle> Toggle = MakeStored(Quill::Toggle::FArguments().Icon(TEXT("Quill.AxisLock.LockPan")).HighlightWhenChecked(false));
	Open(Toggle);
	EXPECT_TRUE(LastDrewBrush(*Image(Toggle), QuillStyles::Get(), TEXT("Quill.AxisLock.LockPan.On")));
	// No active colour is multiplied in, which is the same as drawing the brush in white.
	EXPECT_EQ(LastTint(*Image(Toggle)), QuillStyles::Get().GetBrush(TEXT("Quill.AxisLock.LockPan.On"))->TintColor.GetSpecifiedColor());
}

TEST_F(QuillToggle, AOneCharacterIconAlreadyGivesTheIconForm)
{
	// The choice of form depends on the name not being empty, not on whether the style set has a
	// brush for it.
	const TSharedRef<Quill::Toggle> Toggle = MakeStored(Quill::Toggle::FArguments().Icon(TEXT("x")));
	Open(Toggle);
	EXPECT_EQ(Count(Toggle, TEXT("SCheckBox")), 0);
	EXPECT_EQ(Count(Toggle, TEXT("SButton")), 1);
	EXPECT_TRUE(LastDrewBrush(*Image(Toggle), QuillStyles::Get(), TEXT("x"))) << "the set's missing-brush result";
}

TEST_F(QuillToggle, APlainCheckedValueStaysCheckedAndEveryClickReportsFalse)
{
	for (const TCHAR* Icon : {TEXT(""), TEXT("Quill.AxisLock.LockPan")})
	{
		std::vector<bool> Clicks;
		// The checked state is a constant and the callback does not feed anything back, so each
		// click reports the opposite of true.
		const TSharedRef<Quill::Toggle> Toggle = SNew(Quill::Toggle).Icon(Icon).IsChecked(true).OnToggled_Lambda([&Clicks](bool bNew) { Clicks.push_back(bNew); });
		Open(Toggle);
		const TSharedRef<SWidget> Target = FString(Icon).IsEmpty() ? CheckBox(Toggle) : IconButton(Toggle);
		// Several clicks, because a toggle that flipped a state of its own would report false,
		// true, false.
		for (int32 Click = 0; Click < 3; ++Click)
		{
			ASSERT_TRUE(SlateTest::Click(Target));
			Slate.RunFrames();
		}
		EXPECT_EQ(Clicks, std::vector<bool>({false, false, false})) << TCHAR_TO_UTF8(Icon);
		if (FString(Icon).IsEmpty())
		{
			// After three clicks the box still shows the constant it was given.
			EXPECT_TRUE(StaticCastSharedRef<SCheckBox>(Target)->IsChecked());
		}
		else
		{
			EXPECT_TRUE(LastDrewBrush(*Image(Toggle), QuillStyles::Get(), TEXT("Quill.AxisLock.LockPan.On")));
		}
	}
}

TEST_F(QuillToggle, TheTooltipGoesOnTheLabelOnTheButtonOrNowhere)
{
	const TSharedRef<Quill::Toggle> Labelled = SNew(Quill::Toggle).Icon(TEXT("Quill.AxisLock.LockPan")).Label(TEXT("Lock Pan")).ToolTip(TEXT("Locks the pan"));
	Open(Labelled);
	EXPECT_EQ(ToolTipOver(Find(Labelled, TEXT("STextBlock"))), FString(TEXT("Locks the pan")));
	// With a label present the tooltip moves there, and the button shows none.
	EXPECT_EQ(ToolTipOver(IconButton(Labelled)), FString());

	const TSharedRef<Quill::Toggle> Bare = SNew(Quill::Toggle).Icon(TEXT("Quill.AxisLock.LockPan")).ToolTip(TEXT("Locks the pan"));
	Open(Bare);
	EXPECT_EQ(Count(Bare, TEXT("STextBlock")), 0) << "no label column";
	// With no label the button is the only place left for it.
	EXPECT_EQ(ToolTipOver(IconButton(Bare)), FString(TEXT("Locks the pan")));

	// Reserving the column creates an empty text, but an empty label does not take the tooltip: it
	// stays on the button.
	const TSharedRef<Quill::Toggle> Reserved = SNew(Quill::Toggle).Icon(TEXT("Quill.AxisLock.LockPan")).ReserveLabelSpace(true).ToolTip(TEXT("Locks the pan"));
	Open(Reserved);
	EXPECT_EQ(Count(Reserved, TEXT("STextBlock")), 1) << "an empty label column";
	EXPECT_EQ(ToolTipOver(Find(Reserved, TEXT("STextBlock"))), FString());
	EXPECT_EQ(ToolTipOver(IconButton(Reserved)), FString(TEXT("Locks the pan")));

	const TSharedRef<Quill::Toggle> LabelledBox = SNew(Quill::Toggle).Label(TEXT("Show")).ReserveLabelSpace(true).ToolTip(TEXT("Shows it"));
	Open(LabelledBox);
	EXPECT_EQ(ToolTipOver(Find(LabelledBox, TEXT("STextBlock"))), FString(TEXT("Shows it")));
	// The check box differs from the icon button: it does not carry the tooltip, with or without a
	// label.
	EXPECT_EQ(ToolTipOver(CheckBox(LabelledBox)), FString()) << "only the label column carries it";

	const TSharedRef<Quill::Toggle> BareBox = SNew(Quill::Toggle).ReserveLabelSpace(true).ToolTip(TEXT("Shows it"));
	Open(BareBox);
	EXPECT_EQ(Count(BareBox, TEXT("STextBlock")), 0) << "the check-box form ignores ReserveLabelSpace";
	// With neither a label nor an icon the text is shown nowhere.
	EXPECT_EQ(ToolTipOver(CheckBox(BareBox)), FString());
}

TEST_F(QuillToggle, DisabledOnlyTheInnerWidgetIsDisabledAndClicksReportNothing)
{
	for (const TCHAR* Icon : {TEXT(""), TEXT("Quill.AxisLock.LockPan")})
	{
		// Both forms log to the same list, so reports from the first pass must not reach the
		// second.
		Reported.clear();
		const TSharedRef<Quill::Toggle> Toggle = MakeStored(Quill::Toggle::FArguments().Icon(Icon).Label(TEXT("Lock")).IsEnabled(false));
		Open(Toggle);
		const TSharedRef<SWidget> Inner = FString(Icon).IsEmpty() ? CheckBox(Toggle) : IconButton(Toggle);
		EXPECT_FALSE(Inner->IsFrameEnabled()) << TCHAR_TO_UTF8(Icon);
		// The toggle as a whole stays enabled, so its label keeps the normal white tint checked
		// below.
		EXPECT_TRUE(Toggle->IsFrameEnabled());
		EXPECT_EQ(LastTextTint(*Find(Toggle, TEXT("STextBlock"))), FLinearColor::White);
		// The click is expected to arrive at the disabled widget; it must just not lead to a
		// report.
		ASSERT_TRUE(SlateTest::Click(Inner));
		EXPECT_TRUE(Reported.empty()) << TCHAR_TO_UTF8(Icon);
	}
}
