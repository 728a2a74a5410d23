// Quill::TextField typed into, pasted into and committed as a user does, with and without its
// sanitising and length cut.
#include "QuillWidgetTest.h"

#include "EnginePrinters.h"
#include "SlateState.h"
#include "UserInput.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/SQuillTextField.h"

#include <vector>

namespace
{
	// Types, pastes and commits text in a text field and checks three things: the strings its
	// window receives, the text its box shows and the colour of the box's background. MakeStored
	// closes the loop as a window would, since a commit writes Stored and the getter hands Stored
	// back to the box at the next frame. Sanitising acts at two moments, on single typed keys and
	// on the whole text at commit, while the length cut applies to committed text and to text
	// coming from the getter.
	const FLinearColor TextFieldGrey(0.2f, 0.2f, 0.2f, 1.0f);

	class QuillTextField : public QuillTest::QuillWidgetTest
	{
	protected:
		TSharedRef<SEditableTextBox> Box(const TSharedRef<SWidget>& Field) { return Find<SEditableTextBox>(Field, TEXT("SEditableTextBox")); }

		// A field whose window stores every commit and shows what it stored.
		TSharedRef<Quill::TextField> MakeStored(Quill::TextField::FArguments Arguments)
		{
			return MakeTDecl<Quill::TextField>("Quill::TextField") <<= Arguments.Text_Lambda([this]() { return Stored; })
				.OnTextCommitted_Lambda([this](const FString& Text) {
					Committed.push_back(Text);
					Stored = Text;
				});
		}

		// Needs an opened field. A failed ASSERT in here returns from this helper only, so the
		// test body would carry on without the focus.
		void Focus(const TSharedRef<SWidget>& Field) { ASSERT_TRUE(SlateTest::Click(Box(Field))); }

		// Whether the next frame paints the box's background in the colour.
		bool PaintsBackground(const TSharedRef<SWidget>& Field, const FLinearColor& Color)
		{
			// This advances the window by a frame, so asking for the colour also lets pending
			// changes of the bound text reach the box.
			Slate.RunFrames();
			// The drawn tint is the brush's own tint multiplied by the box colour, so the expected
			// colour is put through the same multiplication before comparing.
			return LastTint(*Box(Field)) == BrushTintIn(*Box(Field), Color);
		}

		FString Stored;
		std::vector<FString> Committed;
	};
}

TEST_F(QuillTextField, SanitizingSwallowsAForbiddenKeyAndShowsItRedUntilTheNextAcceptedOne)
{
	const TSharedRef<Quill::TextField> Field = MakeStored(Quill::TextField::FArguments().Sanitize(true));
	Open(Field);
	Focus(Field);
	EXPECT_TRUE(PaintsBackground(Field, TextFieldGrey));
	SlateTest::Type(TEXT("a"));
	EXPECT_TRUE(PaintsBackground(Field, TextFieldGrey));
	SlateTest::Type(TEXT("!"));
	// The refused key leaves the text at "a" and shows only as the red background.
	EXPECT_TRUE(PaintsBackground(Field, FLinearColor::Red));
	SlateTest::Type(TEXT("b"));
	EXPECT_TRUE(PaintsBackground(Field, TextFieldGrey));
	// The exclamation mark never entered the text, so there is no underscore in its place as there
	// would be after a paste.
	EXPECT_EQ(Box(Field)->GetText().ToString(), FString(TEXT("ab")));
	SlateTest::PressKey(EKeys::Enter);
	EXPECT_EQ(Committed, std::vector<FString>({TEXT("ab")}));
}

TEST_F(QuillTextField, APastedTextIsCheckedOnlyAtItsCommitOneCharacterForOne)
{
	struct FCase
	{
		const TCHAR* Pasted;
		const TCHAR* Handed;
		bool bRed;
	};
	// Each forbidden character becomes one underscore and the length stays the same: "a b" turns
	// into "a_b". Letters outside ASCII are kept, as the second row shows, where only the space
	// and the slash are replaced. The red flag is set exactly where something was replaced.
	const FCase Cases[] = {
		{TEXT("a b"), TEXT("a_b"), true},
		{TEXT("\u00e9t\u00e9 \u65e5/x"), TEXT("\u00e9t\u00e9_\u65e5_x"), true},
		{TEXT("take-01_b"), TEXT("take-01_b"), false},
		{TEXT(""), TEXT(""), false},
	};
	for (const FCase& Case : Cases)
	{
		Committed.clear();
		// The getter reads Stored, so text left from the previous case would otherwise already be
		// in the new field.
		Stored.Empty();
		const TSharedRef<Quill::TextField> Field = MakeStored(Quill::TextField::FArguments().Sanitize(true));
		Open(Field);
		Focus(Field);
		SlateTest::Paste(Case.Pasted);
		EXPECT_TRUE(PaintsBackground(Field, TextFieldGrey)) << TCHAR_TO_UTF8(Case.Pasted) << ": a paste passes the key filter";
		SlateTest::PressKey(EKeys::Enter);
		// The empty paste is committed too, as an empty string, so one entry is expected in each
		// case.
		EXPECT_EQ(Committed, std::vector<FString>({Case.Handed})) << TCHAR_TO_UTF8(Case.Pasted);
		EXPECT_TRUE(PaintsBackground(Field, Case.bRed ? FLinearColor::Red : TextFieldGrey)) << TCHAR_TO_UTF8(Case.Pasted);
	}
}

TEST_F(QuillTextField, WithoutSanitizingEveryCharacterIsHandedOnAndTheBoxNeverTurnsRed)
{
	const TSharedRef<Quill::TextField> Field = MakeStored(Quill::TextField::FArguments());
	Open(Field);
	Focus(Field);
	// One key at a time, so that the colour is looked at right after the forbidden one as well.
	for (const TCHAR* Key : {TEXT("a"), TEXT("!"), TEXT("b")})
	{
		SlateTest::Type(Key);
		EXPECT_TRUE(PaintsBackground(Field, TextFieldGrey)) << TCHAR_TO_UTF8(Key);
	}
	SlateTest::PressKey(EKeys::Enter);
	EXPECT_EQ(Committed, std::vector<FString>({TEXT("a!b")}));
	EXPECT_TRUE(PaintsBackground(Field, TextFieldGrey));
}

TEST_F(QuillTextField, TheLengthCutKeepsTheFirstCharactersOfACommitOnlyWhenPositive)
{
	struct FCase
	{
		int32 MaxLength;
		const TCHAR* Handed;
	};
	// A limit of 5 cuts the eight typed characters to "abcde". 0 and -1 mean no limit, and 8 is
	// the boundary where the text just fits.
	for (const FCase& Case : {FCase{5, TEXT("abcde")}, FCase{0, TEXT("abcdefgh")}, FCase{-1, TEXT("abcdefgh")}, FCase{8, TEXT("abcdefgh")}})
	{
		Committed.clear();
		Stored.Empty();
		const TSharedRef<Quill::TextField> Field = MakeStored(Quill::TextField::FArguments().MaxLength(Case.MaxLength));
		Open(Field);
		Focus(Field);
		SlateTest::Type(TEXT("abcdefgh"));
		SlateTest::PressKey(EKeys::Enter);
		EXPECT_EQ(Committed, std::vector<FString>({Case.Handed})) << Case.MaxLength;
		// The box gets the cut text back through the getter, which takes a frame after the commit.
		Slate.RunFrames();
		EXPECT_EQ(Box(Field)->GetText().ToString(), FString(Case.Handed)) << Case.MaxLength << ": the box shows what the window stored";
	}
}

TEST_F(QuillTextField, ABoundTextLongerThanTheCutStillFollowsItsGetter)
{
	FString WindowText = TEXT("Shot_0001_long");
	// No commit callback here: the cut is applied to what the getter returns, not to anything
	// typed.
	const TSharedRef<Quill::TextField> Field = MakeTDecl<Quill::TextField>("Quill::TextField") <<=
		Quill::TextField::FArguments().MaxLength(5).Text_Lambda([&WindowText]() { return WindowText; });
	Open(Field);
	EXPECT_EQ(Box(Field)->GetText().ToString(), FString(TEXT("Shot_")));
	// Four characters are below the limit, so the whole text shows. The box must go on reading the
	// getter although it showed something shorter than WindowText before.
	WindowText = TEXT("Take");
	Slate.RunFrames();
	EXPECT_EQ(Box(Field)->GetText().ToString(), FString(TEXT("Take")));
	WindowText = TEXT("Preset_A");
	Slate.RunFrames();
	EXPECT_EQ(Box(Field)->GetText().ToString(), FString(TEXT("Prese")));
	// A character of two units across the cut goes whole; one that fits stays.
	WindowText = TEXT("Take\U0001F3AC!");
	Slate.RunFrames();
	// In 16-bit units, "Take" fills four and the emoji would take the fifth and sixth. A cut after
	// five would leave half of it, so the result has four units.
	EXPECT_EQ(Box(Field)->GetText().ToString(), FString(TEXT("Take")));
	WindowText = TEXT("Tak\U0001F3AC!");
	Slate.RunFrames();
	// Here the emoji takes the fourth and fifth units and just fits; only the exclamation mark is
	// dropped.
	EXPECT_EQ(Box(Field)->GetText().ToString(), FString(TEXT("Tak\U0001F3AC")));
}

TEST_F(QuillTextField, MovingTheFocusAwayCommitsToo)
{
	const TSharedRef<Quill::TextField> Field = MakeStored(Quill::TextField::FArguments().Sanitize(true));
	Open(Field);
	Focus(Field);
	SlateTest::Type(TEXT("Take1"));
	SlateTest::MoveFocusAway();
	// No Enter was pressed, so this single entry comes from the loss of focus.
	EXPECT_EQ(Committed, std::vector<FString>({TEXT("Take1")}));
	EXPECT_FALSE(Box(Field)->GetEditableText()->HasKeyboardFocus());
}

TEST_F(QuillTextField, TheForbiddenSetAndTheValidityCheck)
{
	const FString Forbidden = Quill::TextField::GetForbiddenCharacters();
	// The count includes the space, which is the last character of the set.
	EXPECT_EQ(Forbidden.Len(), 30);
	EXPECT_EQ(Forbidden, FString(TEXT("!@#$%^&*()=`~<>,./?;'\"\\:[]{}| ")));

	FString Empty;
	EXPECT_TRUE(Quill::TextField::IsValidString(Empty));
	EXPECT_TRUE(Empty.IsEmpty());
	// A copy, because IsValidString rewrites its argument in place: it returns false and leaves an
	// underscore for each forbidden character, 30 here.
	FString Everything = Forbidden;
	EXPECT_FALSE(Quill::TextField::IsValidString(Everything));
	EXPECT_EQ(Everything, FString(TEXT("______________________________")));
	// Hyphen, underscore and an accented letter are outside the set, so the string comes back
	// unchanged.
	FString Allowed = TEXT("Take-01_b\u00e9");
	EXPECT_TRUE(Quill::TextField::IsValidString(Allowed));
	EXPECT_EQ(Allowed, FString(TEXT("Take-01_b\u00e9")));
}

TEST_F(QuillTextField, AnEmptyLabelReservesTheLabelColumnOnlyWhenAsked)
{
	const TSharedRef<Quill::TextField> Reserved = SNew(Quill::TextField);
	Open(Reserved);
	// The empty label column takes 124 units, and the remaining 2 lie before the box even without
	// that column, as the next field shows.
	EXPECT_EQ(Box(Reserved)->GetCachedGeometry().GetAbsolutePosition().X - Reserved->GetCachedGeometry().GetAbsolutePosition().X, 124.0 + 2.0);
	EXPECT_EQ(Count(Reserved, TEXT("STextBlock")), 1) << "a blank label";

	const TSharedRef<Quill::TextField> Full = SNew(Quill::TextField).ReserveLabelSpace(false);
	Open(Full);
	EXPECT_EQ(Box(Full)->GetCachedGeometry().GetAbsolutePosition().X - Full->GetCachedGeometry().GetAbsolutePosition().X, 2.0);
	EXPECT_EQ(Count(Full, TEXT("STextBlock")), 0);

	const TSharedRef<Quill::TextField> Labelled = SNew(Quill::TextField).Label(TEXT("Shot Name"));
	Open(Labelled);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Shot Name")));
}

TEST_F(QuillTextField, IsEnabledReachesOnlyTheBox)
{
	bool bEnabled = true;
	const TSharedRef<Quill::TextField> Field = SNew(Quill::TextField).Label(TEXT("Name")).IsEnabled_Lambda([&bEnabled]() { return bEnabled; });
	Open(Field);
	// Changed only after opening, so the test also shows that the bound state is read again at a
	// later frame.
	bEnabled = false;
	Slate.RunFrames();
	EXPECT_TRUE(Field->IsFrameEnabled());
	// The field itself stays enabled, which keeps the label out of the disabled state.
	EXPECT_FALSE(Box(Field)->IsFrameEnabled());
}
