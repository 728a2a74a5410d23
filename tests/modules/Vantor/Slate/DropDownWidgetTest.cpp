// SDropDownWidget as a details row or a window uses it: the order and content of its reports, a
// face that shows only its owner's text, options read again at each opening, and Escape kept
// from the widgets around it.
#include "Widgets/QuillWidgetTest.h"

#include "ListInput.h"
#include "Slate/SDropDownWidget.h"
#include "UserInput.h"

#include <string>
#include <vector>

namespace
{
	// Records the keys that reach it from the drop-down inside.
	class SKeyWitness : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SKeyWitness) {}
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs) { ChildSlot[InArgs._Content.Widget]; }
		// Slate passes a key from the focused widget up through its parents until one handles it,
		// so this sees just the keys the drop-down left unhandled. Handling them here ends their
		// journey.
		FReply OnKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent) override
		{
			Reached.Add(InKeyEvent.GetKey());
			return FReply::Handled();
		}

		TArray<FKey> Reached;
	};

	class DropDownWidget : public QuillTest::QuillWidgetTest
	{
	protected:
		// Options must be filled before this call, as the widget reads them once while it is
		// constructed.
		void OpenDropDown()
		{
			SAssignNew(Witness, SKeyWitness)
			[
				SAssignNew(DropDown, SDropDownWidget)
				.SelectedText_Lambda([this]() { return Face; })
				.Options_Lambda([this]() {
					++OptionReads;
					return Options;
				})
				.OnItemChosenIndex_Lambda([this](int32 Index) { Reports.push_back("index " + std::to_string(Index)); })
				.OnItemChosen_Lambda([this](FString Text) { Reports.push_back("text " + std::string(TCHAR_TO_UTF8(*Text))); })
			];
			Open(Witness.ToSharedRef(), FVector2D(300.0, 24.0));
		}

		// Slate names a widget's type by the text given to its creating macro, so this string must
		// match that spelling exactly. SComboBox derives from SComboButton, which is enough to
		// open and query it.
		TSharedRef<SComboButton> Combo() { return Find<SComboButton>(DropDown.ToSharedRef(), TEXT("SComboBox<TSharedPtr<FString>>")); }

		// Leaves the list open, so that the caller can pick a row from it.
		TArray<FString> OpenAndRead()
		{
			EXPECT_TRUE(SlateTest::OpenCombo(Combo()));
			Slate.RunFrames(2);
			TArray<FString> Texts;
			const TSharedPtr<STableViewBase> List = SlateTest::ComboList(*Combo());
			// Without a list the loop runs over an empty array, and the caller's comparison fails
			// instead of a null pointer being followed.
			for (const TSharedRef<SWidget>& Row : List ? SlateTest::ListRows(*List) : TArray<TSharedRef<SWidget>>())
			{
				Texts.Add(Find<STextBlock>(Row, TEXT("STextBlock"))->GetText().ToString());
			}
			return Texts;
		}

		FString FaceText() { return Find<STextBlock>(Combo(), TEXT("STextBlock"))->GetText().ToString(); }

		TSharedPtr<SKeyWitness> Witness;
		TSharedPtr<SDropDownWidget> DropDown;
		TArray<FString> Options;
		// Matches none of the options used in the tests, so a face that showed an option by itself
		// would stand out.
		FString Face = TEXT("owner's text");
		int32 OptionReads = 0;
		std::vector<std::string> Reports;
	};
}

// FString's == ignores case, so looking up "A" by value stops at "a", index 0, although row 1 was
// picked. The text report still carries the picked option's own spelling.
TEST_F(DropDownWidget, TheSecondOfTwoOptionsDifferingInCaseReportsTheFirstsIndexThenItsOwnText)
{
	Options = {TEXT("a"), TEXT("A")};
	OpenDropDown();
	EXPECT_EQ(OpenAndRead(), (TArray<FString>{TEXT("a"), TEXT("A")}));
	ASSERT_TRUE(SlateTest::PickComboRow(Combo(), 1, SlateTest::EComboPick::Click));
	Slate.RunFrames();
	// The reports are std::string, whose comparison respects case, so "text a" would fail here.
	EXPECT_EQ(Reports, (std::vector<std::string>{"index 0", "text A"}));
	// The face follows only its getter.
	EXPECT_EQ(FaceText(), TEXT("owner's text"));
	Face = TEXT("A");
	Slate.RunFrames();
	EXPECT_EQ(FaceText(), TEXT("A"));
}

TEST_F(DropDownWidget, ANewOptionListShowsAtTheNextOpeningAndAgainAfterAPick)
{
	Options = {TEXT("one"), TEXT("two")};
	OpenDropDown();
	const int32 ReadsAtConstruction = OptionReads;
	EXPECT_EQ(ReadsAtConstruction, 1);
	Options = {TEXT("three"), TEXT("four")};
	Slate.RunFrames();
	// New options and passing frames don't trigger a read while the list is closed; the opening
	// below does.
	EXPECT_EQ(OptionReads, ReadsAtConstruction);
	EXPECT_EQ(OpenAndRead(), (TArray<FString>{TEXT("three"), TEXT("four")}));
	ASSERT_TRUE(SlateTest::PickComboRow(Combo(), 0, SlateTest::EComboPick::Click));
	Slate.RunFrames();

	// As many options as before: the open list shows the new ones, and stays open.
	Options = {TEXT("five"), TEXT("six")};
	EXPECT_EQ(OpenAndRead(), (TArray<FString>{TEXT("five"), TEXT("six")}));
	EXPECT_TRUE(Combo()->IsOpen());
	ASSERT_TRUE(SlateTest::PickComboRow(Combo(), 1, SlateTest::EComboPick::Click));
	// Each pick reports its index first and its text second, both taken from the list shown at
	// that opening.
	EXPECT_EQ(Reports, (std::vector<std::string>{"index 0", "text three", "index 1", "text six"}));
}

TEST_F(DropDownWidget, EscapeStopsAtTheWidgetAndOtherKeysGoOnToItsParents)
{
	Options = {TEXT("one")};
	OpenDropDown();
	// The list is closed and the focus is on the combo's button, so Escape has no open menu to
	// close and would travel up to the witness if the drop-down let it go.
	FSlateApplication::Get().SetKeyboardFocus(Combo()->GetButton(), EFocusCause::SetDirectly);
	SlateTest::PressKey(EKeys::Escape);
	EXPECT_TRUE(Witness->Reached.IsEmpty());
	// The counterpart to Escape: it proves that keys do reach the witness from this focus, without
	// which the empty list above would mean nothing.
	SlateTest::PressKey(EKeys::R);
	EXPECT_EQ(Witness->Reached, TArray<FKey>({EKeys::R}));
}
