// Pointer and keyboard input routed through the headless Slate application, acted as a user.
#include "EnginePrinters.h"
#include "HAL/PlatformApplicationMisc.h"
#include "HeadlessSlate.h"
#include "SlateState.h"
#include "UserInput.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCompoundWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	using FInputLog = std::vector<std::string>;

	// The names end up in log entries such as "lost Mouse". A value that matches no case falls
	// through to "?" and makes a comparison fail visibly.
	std::string InputCauseName(EFocusCause Cause)
	{
		switch (Cause)
		{
			case EFocusCause::Mouse: return "Mouse";
			case EFocusCause::Navigation: return "Navigation";
			case EFocusCause::SetDirectly: return "SetDirectly";
			case EFocusCause::Cleared: return "Cleared";
			case EFocusCause::OtherWidgetLostFocus: return "OtherWidgetLostFocus";
			case EFocusCause::WindowActivate: return "WindowActivate";
		}
		return "?";
	}

	// Writes each event it receives to a shared log as "name:event"; what it handles is set.
	class SInputProbe : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SInputProbe) : _HandlesPress(false), _CapturesOnPress(false), _Focusable(false) {}
		SLATE_ARGUMENT(std::string, Name)
		SLATE_ARGUMENT(FInputLog*, Log)
		SLATE_ARGUMENT(bool, HandlesPress)
		SLATE_ARGUMENT(bool, CapturesOnPress)
		SLATE_ARGUMENT(bool, Focusable)
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			Name = InArgs._Name;
			Log = InArgs._Log;
			// Capturing implies handling, because the reply that asks for capture is itself a
			// handled one.
			bHandlesPress = InArgs._HandlesPress || InArgs._CapturesOnPress;
			bCapturesOnPress = InArgs._CapturesOnPress;
			bFocusable = InArgs._Focusable;
			ChildSlot[InArgs._Content.Widget];
		}

		// Writes the entry before choosing the reply, so a press the probe lets pass is logged as
		// well. That is what makes bubbling visible: an unhandled press shows up again under the
		// parent's name.
		FReply OnMouseButtonDown(const FGeometry&, const FPointerEvent&) override
		{
			Note("down");
			if (bCapturesOnPress) return FReply::Handled().CaptureMouse(SharedThis(this));
			return bHandlesPress ? FReply::Handled() : FReply::Unhandled();
		}
		FReply OnMouseButtonUp(const FGeometry&, const FPointerEvent&) override
		{
			Note("up");
			// Only a capturing probe handles the release, and its reply gives the capture back. A
			// probe that merely handles presses lets the release go on to its parent.
			return bCapturesOnPress ? FReply::Handled().ReleaseMouseCapture() : FReply::Unhandled();
		}
		FReply OnMouseButtonDoubleClick(const FGeometry&, const FPointerEvent&) override
		{
			Note("double");
			// Never handled, which makes the application send an ordinary press in its place.
			return FReply::Unhandled();
		}
		void OnMouseEnter(const FGeometry&, const FPointerEvent&) override { Note("enter"); }
		void OnMouseLeave(const FPointerEvent&) override { Note("leave"); }
		void OnMouseCaptureLost(const FCaptureLostEvent&) override { Note("capture lost"); }
		// Logs the key first and then looks for Ctrl+V, so a paste still leaves "key V" in the
		// log. Handling it stops the event from reaching the parent; other keys stay unhandled.
		FReply OnKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent) override
		{
			Note("key " + std::string(TCHAR_TO_UTF8(*InKeyEvent.GetKey().ToString())));
			if (bFocusable && InKeyEvent.GetKey() == EKeys::V && InKeyEvent.IsControlDown())
			{
				FString Pasted;
				FPlatformApplicationMisc::ClipboardPaste(Pasted);
				Text += Pasted;
				return FReply::Handled();
			}
			return FReply::Unhandled();
		}
		FReply OnKeyChar(const FGeometry&, const FCharacterEvent& InCharacterEvent) override
		{
			// A carriage return is spelled out as CR to keep the log readable. The cast narrows to
			// one char, so entries are meaningful for ASCII input, while Text receives the
			// character as it came.
			Note(InCharacterEvent.GetCharacter() == TEXT('\r') ? std::string("char CR") : "char " + std::string(1, char(InCharacterEvent.GetCharacter())));
			if (!bFocusable) return FReply::Unhandled();
			Text += FString::Printf(TEXT("%c"), InCharacterEvent.GetCharacter());
			return FReply::Handled();
		}
		void OnFocusLost(const FFocusEvent& InFocusEvent) override { Note("lost " + InputCauseName(InFocusEvent.GetCause())); }
		// A click can focus only a widget that answers true here, so this setting separates the
		// text-like probes from the plain ones.
		bool SupportsKeyboardFocus() const override { return bFocusable; }

		FString Text;

	protected:
		FVector2D ComputeDesiredSize(float Scale) const override
		{
			const FVector2D Content = SCompoundWidget::ComputeDesiredSize(Scale);
			// The minimum gives an empty probe an area the pointer can hit. Content larger on one
			// axis wins there: 60 by 10 inside becomes 60 by 20.
			return FVector2D(FMath::Max(Content.X, 40.0), FMath::Max(Content.Y, 20.0));
		}

	private:
		void Note(const std::string& Event) const
		{
			if (Log) Log->push_back(Name + ":" + Event);
		}

		std::string Name;
		// Not owned. Several probes write to the same log, which is how the order of events
		// between widgets can be compared; without a log, events are dropped.
		FInputLog* Log = nullptr;
		bool bHandlesPress = false;
		bool bCapturesOnPress = false;
		bool bFocusable = false;
	};

	// Keeps the entries that contain the given text, in their order. It matches anywhere in the
	// entry, so callers include the colon: ":down" picks "child:down" out of a log that also holds
	// "child:enter". No match gives an empty log.
	FInputLog InputEventsOf(const FInputLog& Log, const std::string& Event)
	{
		FInputLog Found;
		for (const std::string& Entry : Log)
		{
			if (Entry.find(Event) != std::string::npos) Found.push_back(Entry);
		}
		return Found;
	}

	class SlateInput : public testing::Test
	{
	protected:
		SlateTest::FHeadlessSlate Slate;
		FInputLog Log;
	};
}

TEST_F(SlateInput, APressBubblesFromTheDeepestWidgetUntilHandled)
{
	struct FCase
	{
		bool bChildHandles;
		FInputLog Presses;
	};
	const FCase Cases[] = {
		{false, {"child:down", "parent:down"}},
		{true, {"child:down"}},
	};
	for (const FCase& Case : Cases)
	{
		// Both cases share the fixture's log, so the entries of the first would otherwise be
		// counted in the second.
		Log.clear();
		TSharedPtr<SInputProbe> Child;
		Slate.OpenWindow(FVector2D(200.0, 100.0),
			SNew(SInputProbe).Name("parent").Log(&Log)[SAssignNew(Child, SInputProbe).Name("child").Log(&Log).HandlesPress(Case.bChildHandles)]);
		Slate.RunFrames();
		ASSERT_TRUE(SlateTest::Click(Child.ToSharedRef()));
		EXPECT_EQ(InputEventsOf(Log, ":down"), Case.Presses) << "child handles: " << Case.bChildHandles;
	}
}

TEST_F(SlateInput, ADisabledParentCutsThePathBelowTheNearestEnabledAncestor)
{
	TSharedPtr<SInputProbe> Outer, Parent, Child;
	Slate.OpenWindow(FVector2D(200.0, 100.0), SAssignNew(Outer, SInputProbe).Name("outer").Log(&Log)
		[SAssignNew(Parent, SInputProbe).Name("parent").Log(&Log).IsEnabled(false)[SAssignNew(Child, SInputProbe).Name("child").Log(&Log)]]);
	Slate.RunFrames();
	ASSERT_TRUE(SlateTest::Press(Child.ToSharedRef()));
	// The path ends above the disabled parent, so neither the parent nor the child inside it hears
	// of the press, although the pointer is over both. The outer probe becomes the deepest
	// receiver.
	EXPECT_EQ(InputEventsOf(Log, ":down"), (FInputLog{"outer:down"}));
	EXPECT_TRUE(Outer->IsHovered());
	EXPECT_FALSE(Parent->IsHovered());
	EXPECT_FALSE(Child->IsHovered());
}

TEST_F(SlateInput, HoverHoldsAlongThePathWithEnterAndLeave)
{
	TSharedPtr<SInputProbe> Left, Right, Box;
	Slate.OpenWindow(FVector2D(200.0, 100.0), SAssignNew(Box, SInputProbe).Name("box").Log(&Log)
		[SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().FillWidth(1.0f)[SAssignNew(Left, SInputProbe).Name("left").Log(&Log)]
			+ SHorizontalBox::Slot().FillWidth(1.0f)[SAssignNew(Right, SInputProbe).Name("right").Log(&Log)]]);
	Slate.RunFrames();
	ASSERT_TRUE(SlateTest::Hover(Left.ToSharedRef()));
	EXPECT_TRUE(Box->IsHovered());
	EXPECT_TRUE(Left->IsHovered());
	EXPECT_FALSE(Right->IsHovered());
	ASSERT_TRUE(SlateTest::Hover(Right.ToSharedRef()));
	// The box is on the path both times, so it is entered once and not left. Between the two
	// children the old one is told to leave before the new one is entered.
	EXPECT_EQ(Log, (FInputLog{"box:enter", "left:enter", "left:leave", "right:enter"}));
	EXPECT_TRUE(Box->IsHovered());
	EXPECT_FALSE(Left->IsHovered());
}

TEST_F(SlateInput, TheCaptorAloneGetsTheReleaseAndIsToldWhenCaptureEnds)
{
	TSharedPtr<SInputProbe> Captor, Other;
	Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Captor, SInputProbe).Name("captor").Log(&Log).CapturesOnPress(true)]
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Other, SInputProbe).Name("other").Log(&Log).HandlesPress(true)]);
	Slate.RunFrames();
	ASSERT_TRUE(SlateTest::Press(Captor.ToSharedRef()));
	EXPECT_TRUE(Captor->HasMouseCapture());
	// The pointer is over the other probe at this moment, yet the captor gets the release. Its
	// reply ends the capture, and that is followed by the capture-lost event.
	ASSERT_TRUE(SlateTest::Release(Other.ToSharedRef()));
	EXPECT_EQ(InputEventsOf(Log, ":up"), (FInputLog{"captor:up"}));
	EXPECT_EQ(InputEventsOf(Log, "capture lost"), (FInputLog{"captor:capture lost"}));
	EXPECT_FALSE(Captor->HasMouseCapture());
	EXPECT_FALSE(FSlateApplication::Get().HasAnyMouseCaptor());
}

TEST_F(SlateInput, AnUnhandledDoubleClickArrivesAsAPress)
{
	TSharedPtr<SInputProbe> Probe;
	Slate.OpenWindow(FVector2D(200.0, 100.0), SAssignNew(Probe, SInputProbe).Name("probe").Log(&Log));
	Slate.RunFrames();
	ASSERT_TRUE(SlateTest::DoubleClick(Probe.ToSharedRef()));
	// The second press arrives as a double click, is refused, and so comes again as a plain press.
	// There is one enter only, because the pointer does not move off the probe between the clicks.
	EXPECT_EQ(Log, (FInputLog{"probe:enter", "probe:down", "probe:up", "probe:double", "probe:down", "probe:up"}));
}

TEST_F(SlateInput, APressElsewhereTakesFocusWithCauseMouseAndClearingTellsCleared)
{
	TSharedPtr<SInputProbe> Text, Plain;
	Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Text, SInputProbe).Name("text").Log(&Log).Focusable(true)]
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Plain, SInputProbe).Name("plain").Log(&Log)]);
	Slate.RunFrames();
	ASSERT_TRUE(SlateTest::Click(Text.ToSharedRef()));
	EXPECT_TRUE(Text->HasKeyboardFocus());
	ASSERT_TRUE(SlateTest::Click(Plain.ToSharedRef()));
	EXPECT_FALSE(SlateTest::FocusedWidget().IsValid());
	ASSERT_TRUE(SlateTest::Click(Text.ToSharedRef()));
	FSlateApplication::Get().ClearKeyboardFocus(EFocusCause::Cleared);
	// Clearing left nothing focused, so the probe has to be focused again for there to be a focus
	// to move away.
	SlateTest::Click(Text.ToSharedRef());
	SlateTest::MoveFocusAway();
	EXPECT_EQ(InputEventsOf(Log, "text:lost"), (FInputLog{"text:lost Mouse", "text:lost Cleared", "text:lost Navigation"}));
}

TEST_F(SlateInput, TypingAndEnterGiveCharactersThenOneEnterKeyThenCarriageReturn)
{
	TSharedPtr<SInputProbe> Text;
	Slate.OpenWindow(FVector2D(200.0, 100.0), SAssignNew(Text, SInputProbe).Name("text").Log(&Log).Focusable(true));
	Slate.RunFrames();
	// Focus is set directly and not by a click, which would add enter, down and up entries to a
	// log that is compared as a whole.
	ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(Text, EFocusCause::SetDirectly));
	SlateTest::Type(TEXT("ab"));
	SlateTest::PressKey(EKeys::Enter);
	EXPECT_EQ(Log, (FInputLog{"text:char a", "text:char b", "text:key Enter", "text:char CR"}));
}

TEST_F(SlateInput, PasteInsertsIntoTheFocusedWidgetWithoutACharacterEvent)
{
	TSharedPtr<SInputProbe> Text;
	Slate.OpenWindow(FVector2D(200.0, 100.0), SNew(SInputProbe).Name("outer").Log(&Log)[SAssignNew(Text, SInputProbe).Name("text").Log(&Log).Focusable(true)]);
	Slate.RunFrames();
	ASSERT_TRUE(SlateTest::Click(Text.ToSharedRef()));
	// Drops what the focusing click logged, leaving only the entries of the paste.
	Log.clear();
	SlateTest::Paste(TEXT("pasted"));
	EXPECT_EQ(Text->Text, FString(TEXT("pasted")));
	// The text arrives through the clipboard in OnKeyDown, so there is no "char" entry, and the
	// outer probe sees nothing because the key was handled.
	EXPECT_EQ(Log, (FInputLog{"text:key V"}));
}
