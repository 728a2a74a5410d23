// The review page's "Custom Properties" table over a take the real core recorded, or its file
// rewritten as if written elsewhere: its rows are the take's visible properties wherever the
// kept-out ones stand, "New Property" adds one, and a row renames, retypes, sets and deletes its
// own property, read back from the core and from the take's file after the next update.
#include "OperatorWindow/OperatorWindowSession.h"
#include "OperatorWindow/TakeFileDocument.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Interfaces/IPluginManager.h"
#include "LogCapture.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Windows/VantorReviewPanelWidget.h"

#include "Tessaly/API/RevApi.h"

namespace
{
	// Works the custom properties table of one take, which SetUp records anew for each test. A
	// test reviews that take as recorded, or first replaces the properties in its file and then
	// opens the page. Rows are found by the property name they show and edited with clicks and
	// keys. The outcome is read from the core through Visible and from the take's file through
	// Stored, which runs a frame first because edits are written with the next update.
	class FReviewCustomProperties : public FOperatorWindowSession
	{
	protected:
		void SetUp() override
		{
			// The base class comes first: RecordTake needs the running session that it sets up.
			FOperatorWindowSession::SetUp();
			Take = RecordTake();
		}

		// A test that rewrites the take's file does so before this call, so the page is built from
		// the reloaded properties.
		void OpenReview()
		{
			OpenOperatorWindow();
			ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Review"))));
			RunFrames();
			UVCamFunctions::SelectRecording({Take}, false);
			RunFrames(2);
		}

		// The take's file as written elsewhere, with these properties in this order, loaded again.
		void WriteTakeElsewhere(const nlohmann::json& Properties)
		{
			// The whole document is read and only its property list replaced, so the rest of the
			// recorded take stays valid.
			nlohmann::json Document = TakeFile::Read(Take);
			Document["CustomProperties"] = Properties;
			TakeFile::Write(Take, Document);
			UVantorFunctions::ReloadRecordings();
			RunFrames();
		}

		// Builds one entry as the take's file holds it. Type 0 keeps its value in IntValue, 1 in
		// FloatValue and 2 in StringValue, but all three fields are written whatever the type.
		// Visibility is written as 1 or 0, not as a JSON boolean.
		static nlohmann::json Property(const std::string& Name, int32 Type, bool bVisible, int32 IntValue = 0, float FloatValue = 0.0f, const std::string& StringValue = std::string())
		{
			return {{"Name", Name}, {"Type", Type}, {"IntValue", IntValue}, {"FloatValue", FloatValue}, {"StringValue", StringValue}, {"IsVisibleInGUI", bVisible ? 1 : 0}};
		}

		// The property in the take's file after the next update.
		nlohmann::json Stored(const std::string& Name)
		{
			RunFrames();
			// The result is null when no property has the name, which is how the tests recognise a
			// deleted one.
			return TakeFile::Property(TakeFile::Read(Take), Name);
		}

		// Positions in this array are not the core's indices, since hidden properties are skipped:
		// with "Date" and "Rating" hidden in front, the first added property is entry 0 here and
		// index 2 in the core.
		TArray<FCustomFbxProperty> Visible()
		{
			TArray<FCustomFbxProperty> Properties;
			int32 Total = 0;
			UVantorFunctions::GetNumCustomProperties(Take, Total);
			for (int32 Index = 0; Index < Total; ++Index)
			{
				FCustomFbxProperty Property;
				if (UVantorFunctions::GetCustomPropertyFromIndex(Take, Index, Property) && Property.IsVisibleInGUI) Properties.Add(Property);
			}
			return Properties;
		}

		// The rows are collected afresh on each call, so a caller sees the table as it is after
		// the latest edit. Without a list the result is empty.
		TArray<TSharedRef<SWidget>> Rows()
		{
			const TSharedPtr<STableViewBase> List = SlateTest::FindList(Around(TEXT("Name"), TEXT("Quill::ListView")));
			return List ? SlateTest::ListRows(*List) : TArray<TSharedRef<SWidget>>();
		}

		// The name is the row's first text box. A string property has a second one for its value,
		// which the tests reach as number 1 through InRowOf.
		static FString NameIn(const TSharedRef<SWidget>& Row)
		{
			const TArray<TSharedRef<SWidget>> Boxes = SlateTest::FindWidgetsOfType(Row, TEXT("SEditableTextBox"));
			return Boxes.IsEmpty() ? FString() : StaticCastSharedRef<SEditableTextBox>(Boxes[0])->GetText().ToString();
		}

		// The names in the table's rows, top to bottom.
		TArray<FString> RowNames()
		{
			TArray<FString> Names;
			for (const TSharedRef<SWidget>& Row : Rows()) Names.Add(NameIn(Row));
			return Names;
		}

		// The Nth widget of the type in the row of that property.
		TSharedRef<SWidget> InRowOf(const FString& Name, const FString& Type, int32 Nth = 0)
		{
			for (const TSharedRef<SWidget>& Row : Rows())
			{
				const TArray<TSharedRef<SWidget>> Found = SlateTest::FindWidgetsOfType(Row, Type);
				if (NameIn(Row) == Name && Found.IsValidIndex(Nth)) return Found[Nth];
			}
			// A missing row and a row with too few widgets of the type end here alike, with a
			// failure and the null widget.
			ADD_FAILURE() << "no " << TCHAR_TO_UTF8(*Type) << " in the row of " << TCHAR_TO_UTF8(*Name);
			return SNullWidget::NullWidget;
		}

		// The row's "Delete" button.
		TSharedRef<SWidget> DeleteOf(const FString& Name)
		{
			// The loop needs no bound of its own: once Nth passes the row's last button, InRowOf
			// records a failure and returns the null widget, which ends it.
			for (int32 Nth = 0;; ++Nth)
			{
				const TSharedRef<SWidget> Button = InRowOf(Name, TEXT("SButton"), Nth);
				if (Button == SNullWidget::NullWidget) return Button;
				const TArray<TSharedRef<SWidget>> Texts = SlateTest::FindWidgetsOfType(Button, TEXT("STextBlock"));
				if (!Texts.IsEmpty() && StaticCastSharedRef<STextBlock>(Texts[0])->GetText().ToString() == TEXT("Delete")) return Button;
			}
		}

		// Types into the value's number box of the property's row and presses Enter.
		void TypeValue(const FString& Name, const FString& Text)
		{
			// The type name is the same for integer and float boxes, so one helper serves both.
			// The box is used as a plain widget because a cast would need the value type.
			const TSharedRef<SWidget> Box = InRowOf(Name, TEXT("SSpinBox<T>"));
			ASSERT_TRUE(SlateTest::Click(Box));
			SlateTest::Type(Text);
			SlateTest::PressKey(EKeys::Enter);
			RunFrames();
		}

		// Picks the type option in the property's row with a click.
		void ChooseType(const FString& Name, int32 Option)
		{
			// Option is the row's position in the menu, which the tests also expect as the stored
			// type: option 2 gives Type 2.
			const TSharedRef<SComboButton> Combo = StaticCastSharedRef<SComboButton>(InRowOf(Name, TEXT("DropdownList")));
			ASSERT_TRUE(SlateTest::OpenCombo(Combo));
			RunFrames(2);
			ASSERT_TRUE(SlateTest::PickComboRow(Combo, Option, SlateTest::EComboPick::Click));
			RunFrames();
		}

		// Under review, a take written elsewhere: a kept-out "Date" after a visible property, and
		// a visible property named "Rating".
		void WriteEditedTake()
		{
			// The hidden "Date" at index 1 shifts what follows: "Rating" is the table's row 1 but
			// the core's index 2. An edit that used the row number as an index would hit the wrong
			// property.
			WriteTakeElsewhere({Property("Shot Note", 2, true, 0, 0.0f, "abc"), Property("Date", 2, false, 0, 0.0f, "2026/12/19"), Property("Rating", 0, true, 3),
				Property("Focus Mark", 1, true, 0, 2.5f), Property("Takes", 0, true, 7)});
			OpenReview();
			ASSERT_EQ(RowNames(), (TArray<FString>{TEXT("Shot Note"), TEXT("Rating"), TEXT("Focus Mark"), TEXT("Takes")}));
		}

		// The box is found by the text it shows now, so that text should not also stand elsewhere
		// on the page. Selecting everything first makes the paste replace the old text.
		void Retype(const FString& Shown, const FString& Text)
		{
			const TSharedRef<SEditableTextBox> Box = StaticCastSharedRef<SEditableTextBox>(Around(Shown, TEXT("SEditableTextBox")));
			ASSERT_TRUE(SlateTest::Click(Box));
			Box->SelectAllText();
			SlateTest::Paste(Text);
			SlateTest::PressKey(EKeys::Enter);
			RunFrames(2);
		}

		FVantorIdentifier Take;
	};
}

TEST_F(FReviewCustomProperties, NewPropertiesGetTheirRowsAndEachRowEditsItsOwnProperty)
{
	OpenReview();
	EXPECT_TRUE(IsShown(TEXT("Name")));
	EXPECT_TRUE(IsShown(TEXT("Type")));
	EXPECT_TRUE(IsShown(TEXT("Value")));
	EXPECT_FALSE(IsShown(TEXT("Date"))) << "kept out of the table";
	ASSERT_TRUE(SlateTest::Click(ButtonWithToolTip(TEXT("Add a property to include in export file"))));
	RunFrames(2);
	ASSERT_TRUE(SlateTest::Click(ButtonWithToolTip(TEXT("Add a property to include in export file"))));
	RunFrames(2);
	// The count is asserted before entries 0 and 1 are read.
	ASSERT_EQ(Visible().Num(), 2);
	EXPECT_EQ(Visible()[0].Name, TEXT("New Property 1"));
	EXPECT_EQ(Visible()[1].Name, TEXT("New Property 2"));
	EXPECT_TRUE(IsShown(TEXT("New Property 1")));
	EXPECT_TRUE(IsShown(TEXT("New Property 2")));

	{
		// The capture is in place before the rename, so it holds the error; the name is already
		// taken, and the rename must be refused.
		FLogCapture Log;
		Retype(TEXT("New Property 1"), TEXT("New Property 2"));
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Renaming custom property from New Property 1 to New Property 2 failed!")));
	}
	EXPECT_EQ(Visible()[0].Name, TEXT("New Property 1"));
	Retype(TEXT("New Property 1"), TEXT("Lens Note"));
	EXPECT_EQ(Visible()[0].Name, TEXT("Lens Note"));

	// The Int value of row 1 keeps within 0 and 10.
	const TArray<TSharedRef<SWidget>> Spins = SlateTest::FindWidgetsOfType(Around(TEXT("New Property 2"), TEXT("Quill::ListView")), TEXT("SSpinBox<T>"));
	// Both new properties are integers with one number box each, so box 1 belongs to the second
	// row.
	ASSERT_EQ(Spins.Num(), 2);
	ASSERT_TRUE(SlateTest::Click(Spins[1]));
	SlateTest::Type(TEXT("42"));
	SlateTest::PressKey(EKeys::Enter);
	RunFrames();
	// The typed 42 is above the limit and is cut to 10.
	EXPECT_EQ(Visible()[1].IntValue, 10);
	EXPECT_EQ(Visible()[0].IntValue, 0) << "row 0 keeps its own";

	// Delete on row 0 removes its property; the row goes at the next frame.
	const TArray<TSharedRef<SWidget>> Deletes = SlateTest::FindWidgetsOfType(Around(TEXT("Lens Note"), TEXT("Quill::ListView")), TEXT("SButton"));
	TSharedPtr<SWidget> Delete;
	for (const TSharedRef<SWidget>& Button : Deletes)
	{
		const TArray<TSharedRef<SWidget>> Texts = SlateTest::FindWidgetsOfType(Button, TEXT("STextBlock"));
		// The last condition keeps the first "Delete" found, which is row 0's; later rows have the
		// same button.
		if (!Texts.IsEmpty() && StaticCastSharedRef<STextBlock>(Texts[0])->GetText().ToString() == TEXT("Delete") && !Delete) Delete = Button;
	}
	ASSERT_TRUE(Delete);
	ASSERT_TRUE(SlateTest::Click(Delete.ToSharedRef()));
	RunFrames(2);
	ASSERT_EQ(Visible().Num(), 1);
	EXPECT_EQ(Visible()[0].Name, TEXT("New Property 2"));
	EXPECT_FALSE(IsShown(TEXT("Lens Note")));
}

TEST_F(FReviewCustomProperties, ThreeVisiblePropertiesAfterTheCoresTwoAreThreeRowsFromIndexTwo)
{
	OpenReview();
	for (int32 Added = 0; Added < 3; ++Added)
	{
		ASSERT_TRUE(SlateTest::Click(ButtonWithToolTip(TEXT("Add a property to include in export file"))));
		RunFrames(2);
	}
	for (const TCHAR* Header : {TEXT("Name"), TEXT("Type"), TEXT("Value"), TEXT(" ")}) EXPECT_TRUE(IsShown(Header)) << "header \"" << TCHAR_TO_UTF8(Header) << "\"";
	const nlohmann::json Document = TakeFile::Read(Take);
	// Two properties that the core put into the take, and the three added here.
	ASSERT_EQ(Document["CustomProperties"].size(), 5u);
	EXPECT_EQ(Document["CustomProperties"][0]["Name"], "Date");
	EXPECT_EQ(Document["CustomProperties"][1]["Name"], "Rating");
	// If the names differ, the lambda prints the rows actually shown, each followed by "|".
	EXPECT_EQ(RowNames(), (TArray<FString>{TEXT("New Property 1"), TEXT("New Property 2"), TEXT("New Property 3")})) << [this] { std::string Text; for (const FString& Name : RowNames()) Text += std::string(TCHAR_TO_UTF8(*Name)) + "|"; return Text; }();
	FCustomFbxProperty AtTwo;
	ASSERT_TRUE(UVantorFunctions::GetCustomPropertyFromIndex(Take, 2, AtTwo));
	// Row 0 must be the core's index 2, right behind the two hidden properties.
	EXPECT_EQ(RowNames()[0], AtTwo.Name);
}

TEST_F(FReviewCustomProperties, RowsAreTheVisiblePropertiesWhereverTheKeptOutOnesStand)
{
	// Hidden and visible properties alternate: row 0 is index 1 and row 1 is index 3. No fixed
	// offset fits both rows, so each row has to know its own property.
	WriteTakeElsewhere({Property("Date", 2, false, 0, 0.0f, "2026/12/19"), Property("Shot Note", 2, true, 0, 0.0f, "abc"), Property("Rating", 0, false, 4),
		Property("Lens Note", 2, true, 0, 0.0f, "wide")});
	OpenReview();
	ASSERT_EQ(RowNames(), (TArray<FString>{TEXT("Shot Note"), TEXT("Lens Note")}));

	Retype(TEXT("Shot Note"), TEXT("Scene Note"));
	const nlohmann::json Renamed = TakeFile::Read(Take)["CustomProperties"];
	ASSERT_EQ(Renamed.size(), 4u);
	EXPECT_EQ(Renamed[1]["Name"], "Scene Note");
	EXPECT_EQ(Renamed[2]["Name"], "Rating") << "the kept-out property is never renamed";
	EXPECT_EQ(Renamed[2]["IntValue"], 4);

	// This is row 1 and index 3. Adding one to the row, which fits row 0, would delete the hidden
	// "Rating" at index 2 instead.
	ASSERT_TRUE(SlateTest::Click(DeleteOf(TEXT("Lens Note"))));
	RunFrames(2);
	const nlohmann::json Deleted = TakeFile::Read(Take)["CustomProperties"];
	ASSERT_EQ(Deleted.size(), 3u);
	EXPECT_TRUE(TakeFile::Property(TakeFile::Read(Take), "Lens Note").is_null());
	EXPECT_FALSE(TakeFile::Property(TakeFile::Read(Take), "Rating").is_null());
	EXPECT_EQ(RowNames(), (TArray<FString>{TEXT("Scene Note")}));
}

TEST_F(FReviewCustomProperties, NumbersKeepWithinZeroAndTenAsTyped)
{
	// The helper's assertions return only from the helper; the wrapper makes the test stop too.
	ASSERT_NO_FATAL_FAILURE(WriteEditedTake());
	struct FCase
	{
		const TCHAR* Row;
		const TCHAR* Typed;
		double Stored;
	};
	// The cases build on each other, and each one changes the stored value: "Takes" goes from 7 to
	// 10, 0 and 6, "Focus Mark" from 2.5 to 10, 0 and 7.25. An edit that was dropped would
	// therefore show.
	for (const FCase& Case : {FCase{TEXT("Takes"), TEXT("42"), 10}, FCase{TEXT("Takes"), TEXT("-3"), 0}, FCase{TEXT("Takes"), TEXT("6"), 6},
			 FCase{TEXT("Focus Mark"), TEXT("12.5"), 10.0}, FCase{TEXT("Focus Mark"), TEXT("-1.5"), 0.0}, FCase{TEXT("Focus Mark"), TEXT("7.25"), 7.25}})
	{
		TypeValue(Case.Row, Case.Typed);
		// The new variable hides the method of the same name even in its own initializer, so the
		// call goes through this.
		const nlohmann::json Stored = this->Stored(TCHAR_TO_UTF8(Case.Row));
		const char* Field = FString(Case.Row) == TEXT("Takes") ? "IntValue" : "FloatValue";
		EXPECT_DOUBLE_EQ(Stored[Field].get<double>(), Case.Stored) << TCHAR_TO_UTF8(Case.Row) << " typed " << TCHAR_TO_UTF8(Case.Typed);
	}
}

TEST_F(FReviewCustomProperties, AnIntTurnedStringKeepsItsIntegerInTheTake)
{
	ASSERT_NO_FATAL_FAILURE(WriteEditedTake());
	ChooseType(TEXT("Takes"), 2);
	const nlohmann::json Retyped = Stored("Takes");
	EXPECT_EQ(Retyped["Type"], 2);
	EXPECT_EQ(Retyped["IntValue"], 7) << "the integer stays in the take";
	// Box 0 is the name; box 1 exists only when the value is edited as text.
	const TSharedRef<SWidget> Text = InRowOf(TEXT("Takes"), TEXT("SEditableTextBox"), 1);
	ASSERT_NE(Text, SNullWidget::NullWidget) << "its value is a text now";
	EXPECT_EQ(StaticCastSharedRef<SEditableTextBox>(Text)->GetText().ToString(), TEXT(""));
}

TEST_F(FReviewCustomProperties, ATypeChangeRightAfterAValueEditKeepsTheTypedValue)
{
	ASSERT_NO_FATAL_FAILURE(WriteEditedTake());
	TypeValue(TEXT("Takes"), TEXT("4"));
	ChooseType(TEXT("Takes"), 1);
	const nlohmann::json Retyped = Stored("Takes");
	EXPECT_EQ(Retyped["Type"], 1);
	// A type change sent with the row's old value would put the 7 from the file back.
	EXPECT_EQ(Retyped["IntValue"], 4) << "the value typed before the type change";

	// And the other way round: the value cell of the new type sends the new type.
	TypeValue(TEXT("Takes"), TEXT("3.5"));
	const nlohmann::json Valued = Stored("Takes");
	EXPECT_EQ(Valued["Type"], 1);
	EXPECT_DOUBLE_EQ(Valued["FloatValue"].get<double>(), 3.5);
	// The 3.5 goes into FloatValue alone; the integer from before the type change is left as it
	// was.
	EXPECT_EQ(Valued["IntValue"], 4);
}

TEST_F(FReviewCustomProperties, ACorrectionOfTheCaseAloneIsStored)
{
	ASSERT_NO_FATAL_FAILURE(WriteEditedTake());
	const TSharedRef<SWidget> ValueCell = InRowOf(TEXT("Shot Note"), TEXT("SEditableTextBox"), 1);
	ASSERT_NE(ValueCell, SNullWidget::NullWidget);
	const TSharedRef<SEditableTextBox> Value = StaticCastSharedRef<SEditableTextBox>(ValueCell);
	ASSERT_EQ(Value->GetText().ToString(), TEXT("abc"));
	ASSERT_TRUE(SlateTest::Click(Value));
	// One key press for each letter of "abc".
	for (int32 Erased = 0; Erased < 3; ++Erased) SlateTest::PressKey(EKeys::BackSpace);
	SlateTest::Type(TEXT("ABC"));
	SlateTest::PressKey(EKeys::Enter);
	// FString's == ignores case, so an edit compared that way would look unchanged and be dropped.
	// The strings compared here come from JSON and do respect case.
	EXPECT_EQ(Stored("Shot Note")["StringValue"], "ABC");
}

TEST_F(FReviewCustomProperties, AValueSetInTheTableDoesNotReloadThePanelsRatingEvenForRating)
{
	// Done before WriteEditedTake, which opens the window whose panel is read below.
	ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")));
	ASSERT_NO_FATAL_FAILURE(WriteEditedTake());
	const UVantorReviewPanelWidget* Panel = Cast<UVantorReviewPanelWidget>(FVirtualCameraBehaviour::GetInstance()->OperatorWindow.UserWidget.Get());
	ASSERT_NE(Panel, nullptr);
	// The panel may already have loaded its rating while opening, so only the difference from here
	// on counts.
	const int32 Before = Panel->GetRatingReloads();
	TypeValue(TEXT("Rating"), TEXT("5"));
	EXPECT_EQ(Stored("Rating")["IntValue"], 5);
	// One more frame gives a late reload the chance to show before the counter is read.
	RunFrames();
	EXPECT_EQ(Panel->GetRatingReloads(), Before);

	// The same change from outside the engine, as a companion app sends it, reloads it.
	Tessaly::CustomFbxProperty Rating;
	Rating.Name = "Rating";
	Rating.IntValue = 2;
	ASSERT_TRUE(Tessaly::API::REV_UpdateCustomPropertyValue(static_cast<int32>(Take.Identifier), &Rating, 2));
	RunFrames();
	EXPECT_EQ(Panel->GetRatingReloads(), Before + 1);
}

TEST_F(FReviewCustomProperties, AnAddedPropertyGetsItsRowInTheSamePageAndDeleteTakesItOut)
{
	OpenReview();
	// Holding the reference keeps this widget alive, so a rebuilt list could not get the same
	// address and pass for it.
	const TSharedRef<SWidget> Section = Around(TEXT("Name"), TEXT("Quill::ListView"));
	ASSERT_TRUE(SlateTest::Click(ButtonWithToolTip(TEXT("Add a property to include in export file"))));
	RunFrames();
	EXPECT_FALSE(Stored("New Property 1").is_null());
	EXPECT_EQ(RowNames(), (TArray<FString>{TEXT("New Property 1")}));
	EXPECT_EQ(Around(TEXT("Name"), TEXT("Quill::ListView")), Section) << "the page was not rebuilt";

	ASSERT_TRUE(SlateTest::Click(DeleteOf(TEXT("New Property 1"))));
	// Stored runs the frame in which the deletion takes effect, so it has to come before the rows
	// are read.
	EXPECT_TRUE(Stored("New Property 1").is_null());
	EXPECT_TRUE(RowNames().IsEmpty()) << "the row goes at the next frame";
	EXPECT_EQ(Around(TEXT("Name"), TEXT("Quill::ListView")), Section);
}
