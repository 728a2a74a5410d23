// Quill::Button hovered, pressed and released as a user does, in its text and icon forms.
#include "QuillWidgetTest.h"

#include "UserInput.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/SQuillButton.h"

namespace
{
	class QuillButton : public QuillTest::QuillWidgetTest
	{
	protected:
		// Looks the inner button up by its Slate type name, since Quill::Button wraps it.
		TSharedRef<SButton> EngineButton(const TSharedRef<SWidget>& Button) { return Find<SButton>(Button, TEXT("SButton")); }
		// The border over the engine button's face.
		TSharedRef<SWidget> Face(const TSharedRef<SWidget>& Button) { return Find(Button, TEXT("SBorder")); }

		// Reads the first element of the widget's last paint, so after a change a frame has to run
		// before this shows it.
		static const FSlateDrawElement& LastBox(const SWidget& Widget) { return *SlateTest::LastPaintedElements(Widget)[0]; }

		TSharedRef<Quill::Button> MakeCounted(Quill::Button::FArguments Arguments)
		{
			// The declaration SNew would expand to, written out because the arguments are already
			// built and SNew starts from fresh ones. The click handler is set here, so a test
			// should not pass its own.
			return MakeTDecl<Quill::Button>("Quill::Button") <<= Arguments.OnClicked_Lambda([this]() { ++Clicks; });
		}

		int32 Clicks = 0;
	};
}

TEST_F(QuillButton, HoveringAnEnabledTextButtonClearsTheEngineButtonAndLightsTheFace)
{
	const TSharedRef<Quill::Button> Button = MakeCounted(Quill::Button::FArguments().Text(TEXT("Record")));
	Open(Button, FVector2D(200.0, 24.0));
	// The state at rest, the reverse of the hovered one: the engine button is opaque and the face
	// over it transparent.
	EXPECT_EQ(LastBox(*EngineButton(Button)).GetTint().A, 1.0f);
	EXPECT_EQ(LastBox(*Face(Button)).GetBrush().TintColor.GetSpecifiedColor(), FLinearColor::Transparent);

	ASSERT_TRUE(SlateTest::Hover(Face(Button)));
	Slate.RunFrames();
	EXPECT_EQ(LastBox(*EngineButton(Button)).GetTint().A, 0.0f);
	EXPECT_EQ(LastBox(*Face(Button)).GetBrush().TintColor.GetSpecifiedColor(), FLinearColor::White);
	// Two tints are checked apart: the brush's goes from transparent to white, while the dark grey
	// of 0.2 is the drawn element's own.
	EXPECT_EQ(LastBox(*Face(Button)).GetTint(), FLinearColor(0.2f, 0.2f, 0.2f, 1.0f));
	EXPECT_EQ(LastTextTint(*Find(Button, TEXT("STextBlock"))), FLinearColor::White);
}

TEST_F(QuillButton, AnIconButtonIsItsIconWidthPlusTwo)
{
	const TSharedRef<Quill::Button> Button = MakeCounted(Quill::Button::FArguments().Icon(TEXT("Quill.Edit")).Color(FLinearColor(0.0f, 0.5f, 0.0f, 1.0f)));
	Open(Button, FVector2D(200.0, 24.0));
	// The icon is 24 wide, so the limit is 24 + 2 = 26, although the window offers 200.
	EXPECT_EQ(Button->GetSlot(0).GetFrameMaxSize(), 26.0f);
	EXPECT_EQ(EngineButton(Button)->GetCachedGeometry().GetLocalSize().X, 26.0) << "the slot's left padding lies outside its maximum";

	ASSERT_TRUE(SlateTest::Hover(Face(Button)));
	Slate.RunFrames();
	// The face lights up in the button's own colour here, where the text button without one turned
	// white.
	EXPECT_EQ(LastBox(*Face(Button)).GetBrush().TintColor.GetSpecifiedColor(), FLinearColor(0.0f, 0.5f, 0.0f, 1.0f));
	ASSERT_TRUE(SlateTest::Click(Face(Button)));
	EXPECT_EQ(Clicks, 1);
}

TEST_F(QuillButton, DisabledOnlyTheInnerButtonIsDisabledAndNothingLightsUp)
{
	bool bEnabled = true;
	const TSharedRef<Quill::Button> Button = MakeCounted(Quill::Button::FArguments().Text(TEXT("Stop")).IsEnabled_Lambda([&bEnabled]() { return bEnabled; }));
	Open(Button, FVector2D(200.0, 24.0));
	// Changed after opening: the attribute is read again as frames run, so the button follows
	// without being rebuilt.
	bEnabled = false;
	ASSERT_TRUE(SlateTest::Hover(Button));
	Slate.RunFrames();
	// The outer widget stays enabled and still reports the hover, so the face has to take the
	// inner button's state into account to stay dark.
	EXPECT_TRUE(Button->IsEnabled());
	EXPECT_TRUE(Button->IsFrameEnabled());
	EXPECT_FALSE(EngineButton(Button)->IsFrameEnabled());
	EXPECT_TRUE(Button->IsHovered());
	EXPECT_EQ(LastBox(*Face(Button)).GetBrush().TintColor.GetSpecifiedColor(), FLinearColor::Transparent);
	EXPECT_EQ(LastBox(*EngineButton(Button)).GetTint().A, 1.0f) << "the engine button keeps its colour";
}

TEST_F(QuillButton, OnlyAPressAndReleaseOnTheFaceClicks)
{
	const TSharedRef<Quill::Button> Button = MakeCounted(Quill::Button::FArguments().Text(TEXT("Record")));
	Open(Button, FVector2D(200.0, 24.0));

	ASSERT_TRUE(SlateTest::Press(Elsewhere.ToSharedRef()));
	ASSERT_TRUE(SlateTest::Release(Face(Button)));
	EXPECT_EQ(Clicks, 0) << "a drag begun elsewhere and released over the face";

	ASSERT_TRUE(SlateTest::Press(Face(Button)));
	ASSERT_TRUE(SlateTest::Release(Elsewhere.ToSharedRef()));
	EXPECT_EQ(Clicks, 0) << "a press on the face released elsewhere";
	EXPECT_FALSE(EngineButton(Button)->IsPressed());

	// A release with no press before it; a press remembered from the step above would turn it into
	// a click.
	ASSERT_TRUE(SlateTest::Release(Face(Button)));
	EXPECT_EQ(Clicks, 0) << "the press that ended elsewhere does not count again";

	SlateTest::FPointerAct Right;
	Right.Button = EKeys::RightMouseButton;
	// A full click with the right button counts as well.
	ASSERT_TRUE(SlateTest::Click(Face(Button), Right));
	EXPECT_EQ(Clicks, 1);
	// One press from the first step. The release there later on is no press, and neither press on
	// the face got through to it.
	EXPECT_EQ(ElsewherePresses, 1);
}

TEST_F(QuillButton, APressWhoseCaptureWasTakenAwayDoesNotCount)
{
	const TSharedRef<Quill::Button> Button = MakeCounted(Quill::Button::FArguments().Text(TEXT("Record")));
	Open(Button, FVector2D(200.0, 24.0));
	ASSERT_TRUE(SlateTest::Press(Face(Button)));
	// Takes the capture away between press and release, so neither of the two releases that follow
	// may complete the click.
	FSlateApplication::Get().ReleaseAllPointerCapture();
	ASSERT_TRUE(SlateTest::Release(Elsewhere.ToSharedRef()));
	ASSERT_TRUE(SlateTest::Release(Face(Button)));
	EXPECT_EQ(Clicks, 0);
}

TEST_F(QuillButton, TheFocusedEngineButtonStillClicksFromTheKeyboard)
{
	const TSharedRef<Quill::Button> Button = MakeCounted(Quill::Button::FArguments().Text(TEXT("Record")));
	Open(Button, FVector2D(200.0, 24.0));
	// The mouse click comes first because it leaves the keyboard focus on the engine button, which
	// Enter then needs.
	ASSERT_TRUE(SlateTest::Click(Face(Button)));
	ASSERT_EQ(Clicks, 1);
	SlateTest::PressKey(EKeys::Enter);
	EXPECT_EQ(Clicks, 2);
}
