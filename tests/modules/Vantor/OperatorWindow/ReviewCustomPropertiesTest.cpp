// The review page's "Custom Properties" table over a take the real core recorded: its rows are
// the take's visible properties, "New Property" adds one, and a row renames, retypes, sets and
// deletes its own property, read back from the core.
#include "OperatorWindow/OperatorWindowSession.h"

#include "LogCapture.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "Widgets/Input/SEditableTextBox.h"

namespace
{
	class FReviewCustomProperties : public FOperatorWindowSession
	{
	protected:
		void SetUp() override
		{
			FOperatorWindowSession::SetUp();
			Take = RecordTake();
			OpenOperatorWindow();
			ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Review"))));
			RunFrames();
			UVCamFunctions::SelectRecording({Take}, false);
			RunFrames(2);
		}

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

		// The text boxes of the table's name cells, row by row.
		TArray<TSharedRef<SWidget>> NameBoxes()
		{
			TArray<TSharedRef<SWidget>> Boxes;
			for (const FCustomFbxProperty& Property : Visible())
			{
				if (const TSharedPtr<SWidget> Text = SlateTest::FindWidgetOfTypeNearText(Property.Name, TEXT("SEditableTextBox"))) Boxes.Add(Text.ToSharedRef());
			}
			return Boxes;
		}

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
	EXPECT_TRUE(IsShown(TEXT("Name")));
	EXPECT_TRUE(IsShown(TEXT("Type")));
	EXPECT_TRUE(IsShown(TEXT("Value")));
	EXPECT_FALSE(IsShown(TEXT("Date"))) << "kept out of the table";
	ASSERT_TRUE(SlateTest::Click(ButtonWithToolTip(TEXT("Add a property to include in export file"))));
	RunFrames(2);
	ASSERT_TRUE(SlateTest::Click(ButtonWithToolTip(TEXT("Add a property to include in export file"))));
	RunFrames(2);
	ASSERT_EQ(Visible().Num(), 2);
	EXPECT_EQ(Visible()[0].Name, TEXT("New Property 1"));
	EXPECT_EQ(Visible()[1].Name, TEXT("New Property 2"));
	EXPECT_TRUE(IsShown(TEXT("New Property 1")));
	EXPECT_TRUE(IsShown(TEXT("New Property 2")));

	{
		FLogCapture Log;
		Retype(TEXT("New Property 1"), TEXT("New Property 2"));
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Renaming custom property from New Property 1 to New Property 2 failed!")));
	}
	EXPECT_EQ(Visible()[0].Name, TEXT("New Property 1"));
	Retype(TEXT("New Property 1"), TEXT("Lens Note"));
	EXPECT_EQ(Visible()[0].Name, TEXT("Lens Note"));

	// The Int value of row 1 keeps within 0 and 10.
	const TArray<TSharedRef<SWidget>> Spins = SlateTest::FindWidgetsOfType(Around(TEXT("New Property 2"), TEXT("Quill::ListView")), TEXT("SSpinBox<T>"));
	ASSERT_EQ(Spins.Num(), 2);
	ASSERT_TRUE(SlateTest::Click(Spins[1]));
	SlateTest::Type(TEXT("42"));
	SlateTest::PressKey(EKeys::Enter);
	RunFrames();
	EXPECT_EQ(Visible()[1].IntValue, 10);
	EXPECT_EQ(Visible()[0].IntValue, 0) << "row 0 keeps its own";

	// Delete on row 0 removes its property; the row goes at the next frame.
	const TArray<TSharedRef<SWidget>> Deletes = SlateTest::FindWidgetsOfType(Around(TEXT("Lens Note"), TEXT("Quill::ListView")), TEXT("SButton"));
	TSharedPtr<SWidget> Delete;
	for (const TSharedRef<SWidget>& Button : Deletes)
	{
		const TArray<TSharedRef<SWidget>> Texts = SlateTest::FindWidgetsOfType(Button, TEXT("STextBlock"));
		if (!Texts.IsEmpty() && StaticCastSharedRef<STextBlock>(Texts[0])->GetText().ToString() == TEXT("Delete") && !Delete) Delete = Button;
	}
	ASSERT_TRUE(Delete);
	ASSERT_TRUE(SlateTest::Click(Delete.ToSharedRef()));
	RunFrames(2);
	ASSERT_EQ(Visible().Num(), 1);
	EXPECT_EQ(Visible()[0].Name, TEXT("New Property 2"));
	EXPECT_FALSE(IsShown(TEXT("Lens Note")));
}
