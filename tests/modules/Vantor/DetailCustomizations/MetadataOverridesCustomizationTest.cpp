// A metadata section's details: its output format picked by name from the equipped camera's
// formats, in one undoable step; every other member in its default row.
#include "DetailsViewSession.h"

#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "IDetailsView.h"
#include "LevelSequence.h"
#include "ListInput.h"
#include "MovieScene.h"
#include "MovieScene/VantorMetadataSection.h"
#include "MovieScene/VantorMetadataTrack.h"
#include "UObject/Package.h"
#include "VantorFunctions.h"
#include "Widgets/Input/SComboBox.h"

namespace
{
	// A test stores a format in Section, then calls ShowSection, then works the drop-down. Formats
	// is filled in the camera's own index order, the order in which the list shows its rows, so
	// Pick(1) is expected to write Formats[1].
	class MetadataOverridesDetails : public FDetailsViewSession
	{
	protected:
		void SetUp() override
		{
			FDetailsViewSession::SetUp();
			// Counts across the tests of one process, giving OverridesShot_1, OverridesShot_2 and
			// so on. Each test thus gets a package of its own and does not meet the sequence an
			// earlier one left behind.
			static int32 NumSequences = 0;
			const FString Name = FString::Printf(TEXT("OverridesShot_%d"), ++NumSequences);
			Sequence = NewObject<ULevelSequence>(CreatePackage(*(TEXT("/Game/OverridesDetails/") + Name)), FName(*Name), RF_Public | RF_Standalone | RF_Transactional);
			Sequence->Initialize();
			const FGuid Camera = Sequence->GetMovieScene()->AddPossessable(TEXT("Camera"), UObject::StaticClass());
			UVantorMetadataMovieSceneTrack* Track = Sequence->GetMovieScene()->AddTrack<UVantorMetadataMovieSceneTrack>(Camera);
			Section = Cast<UVantorMetadataMovieSceneSection>(Track->CreateNewSection());
			// CreateNewSection only makes the section; it belongs to the track once it is added.
			Track->AddSection(*Section);
			for (int32 Index = 0; Index < UVantorFunctions::GetNumFormatsOfCamera(UVantorFunctions::GetEquippedCamera()); ++Index)
			{
				Formats.Add(UVantorFunctions::GetFormat(UVantorFunctions::GetFormatIDByIndexOfCamera(UVantorFunctions::GetEquippedCamera(), Index)));
			}
		}

		void TearDown() override
		{
			Details.Reset();
			// RF_Standalone would keep the sequence alive in the editor without any reference, so
			// it goes before the object is marked as garbage. The view that shows the section has
			// been released first.
			Sequence->ClearFlags(RF_Standalone);
			Sequence->MarkAsGarbage();
			FDetailsViewSession::TearDown();
		}

		void ShowSection()
		{
			Details = PropertyEditor().CreateDetailView(FDetailsViewArgs());
			Details->SetObject(Section);
			Show(Details.ToSharedRef());
			Frame->Run(0.1f);
		}

		TSharedRef<SComboButton> FormatCombo() const
		{
			// The search needs the full template name under which the combo box was made. The
			// result can be held as SComboButton because SComboBox derives from it.
			const TArray<TSharedRef<SComboButton>> Combos = FindAll<SComboButton>(Details.ToSharedRef(), TEXT("SComboBox<TSharedPtr<FName>>"));
			// Not an ASSERT, since those return without a value and this function has to return
			// one.
			EXPECT_EQ(Combos.Num(), 1);
			return Combos[0];
		}

		FString FaceText() const { return SlateTest::ComboFaceText(*FormatCombo()); }

		TArray<FString> OpenListTexts()
		{
			const TSharedRef<SComboButton> Combo = FormatCombo();
			EXPECT_TRUE(SlateTest::OpenCombo(Combo));
			Frame->Run(0.1f);
			// A list view makes its row widgets while it ticks, so the opened list is given frames
			// before its texts are read.
			Frame->Run(0.1f);
			return SlateTest::ComboRowTexts(*Combo);
		}

		void Pick(int32 RowIndex)
		{
			// Called for its effect: the list has to be open, with its rows made, before one can
			// be clicked.
			OpenListTexts();
			ASSERT_TRUE(SlateTest::PickComboRow(FormatCombo(), RowIndex, SlateTest::EComboPick::Click));
			Frame->Run(0.1f);
		}

		ULevelSequence* Sequence = nullptr;
		UVantorMetadataMovieSceneSection* Section = nullptr;
		TArray<FOutputFormat> Formats;
		TSharedPtr<IDetailsView> Details;
	};
}

TEST_F(MetadataOverridesDetails, TheOutputFormatIsOneDropDownOfTheEquippedCamerasFormatsAndTheRestDefaultRows)
{
	ASSERT_GE(Formats.Num(), 2);
	Section->VantorMetadata.OutputFormat = Formats[0];
	ShowSection();
	const TArray<FString> Paths = UE::StandIn::GetDetailRowPaths(*Details);
	// The struct's header and the one custom row stand under the struct's path; the format's
	// members have no rows.
	EXPECT_EQ(Paths.FilterByPredicate([](const FString& Path) { return Path == TEXT("VantorMetadata"); }).Num(), 2);
	// The prefix also catches rows nested deeper in the format, such as those of its dimensions.
	for (const FString& Path : Paths) EXPECT_FALSE(Path.StartsWith(TEXT("VantorMetadata.OutputFormat"))) << TCHAR_TO_UTF8(*Path);
	for (const TCHAR* Member : {TEXT("VantorMetadata.LensProfile"), TEXT("VantorMetadata.CameraProfile"), TEXT("VantorMetadata.ExposureMode"), TEXT("VantorMetadata.ColorProfile")})
	{
		EXPECT_TRUE(Paths.Contains(Member)) << TCHAR_TO_UTF8(Member);
	}
	EXPECT_TRUE(FindText(Details.ToSharedRef(), TEXT("Output Format")).IsValid());
	EXPECT_EQ(FaceText(), Formats[0].Name);
	TArray<FString> Names;
	for (const FOutputFormat& Format : Formats) Names.Add(Format.Name);
	// Compares order as well as content, which is what makes a row index usable as an index into
	// Formats.
	EXPECT_EQ(OpenListTexts(), Names);
}

TEST_F(MetadataOverridesDetails, PickingTheSecondFormatWritesItsNameFilmbackAndResolutionInOneUndoableStep)
{
	ASSERT_GE(Formats.Num(), 2);
	Section->VantorMetadata.OutputFormat = Formats[0];
	// A copy, because the pick overwrites the member. After, below, is a reference to the live
	// member and would show the old values again once the undo has run.
	const FOutputFormat Before = Section->VantorMetadata.OutputFormat;
	ShowSection();
	UE::StandIn::TakeTransactions();
	Pick(1);
	const FOutputFormat& After = Section->VantorMetadata.OutputFormat;
	EXPECT_EQ(After.Name, Formats[1].Name);
	EXPECT_FLOAT_EQ(After.OutputDimensions.SensorWidth, Formats[1].OutputDimensions.SensorWidth);
	EXPECT_FLOAT_EQ(After.OutputDimensions.SensorHeight, Formats[1].OutputDimensions.SensorHeight);
	EXPECT_EQ(After.OutputResolution, Formats[1].OutputResolution);
	// Not the format's own id.
	EXPECT_EQ(After.Identifier.Identifier, Before.Identifier.Identifier);
	EXPECT_EQ(FaceText(), Formats[1].Name);
	const TArray<UE::StandIn::FRecordedTransaction> Transactions = UE::StandIn::TakeTransactions();
	ASSERT_EQ(Transactions.Num(), 1);
	EXPECT_EQ(Transactions[0].Title, FString(TEXT("Change Output Format")));
	EXPECT_TRUE(Transactions[0].ModifiedObjects.Contains(Section->GetPathName()));

	// One undo gives the section its previous format back.
	ASSERT_TRUE(GEditor->UndoTransaction());
	// A single undo has to bring back name, both sensor sizes and resolution, which shows that the
	// pick wrote them in one transaction.
	EXPECT_EQ(Section->VantorMetadata.OutputFormat.Name, Before.Name);
	EXPECT_FLOAT_EQ(Section->VantorMetadata.OutputFormat.OutputDimensions.SensorWidth, Before.OutputDimensions.SensorWidth);
	EXPECT_FLOAT_EQ(Section->VantorMetadata.OutputFormat.OutputDimensions.SensorHeight, Before.OutputDimensions.SensorHeight);
	EXPECT_EQ(Section->VantorMetadata.OutputFormat.OutputResolution, Before.OutputResolution);
}

TEST_F(MetadataOverridesDetails, AStoredNameInAnotherLetterCaseShowsThatFormat)
{
	ASSERT_GE(Formats.Num(), 2);
	Section->VantorMetadata.OutputFormat = Formats[1];
	// The match ignores letter case, and the face shows the camera's spelling of the name, not the
	// stored one.
	Section->VantorMetadata.OutputFormat.Name = Formats[1].Name.ToUpper();
	ShowSection();
	EXPECT_EQ(FaceText(), Formats[1].Name);
	// Written behind the view without a refresh: after one frame the face has followed the stored
	// name, and a name that matches no format falls back to showing the first.
	Section->VantorMetadata.OutputFormat.Name = TEXT("No Such Format");
	Frame->Run(0.1f);
	EXPECT_EQ(FaceText(), Formats[0].Name);
}

TEST_F(MetadataOverridesDetails, EveryPickWritesInANewTransactionAlsoAfterAnUndoAndOfTheFormatShown)
{
	ASSERT_GE(Formats.Num(), 2);
	Section->VantorMetadata.OutputFormat = Formats[0];
	ShowSection();
	UE::StandIn::TakeTransactions();
	Pick(1);
	ASSERT_EQ(Section->VantorMetadata.OutputFormat.Name, Formats[1].Name);
	ASSERT_TRUE(GEditor->UndoTransaction());
	ASSERT_EQ(Section->VantorMetadata.OutputFormat.Name, Formats[0].Name);
	// Empties the record list, so that the count below covers the second pick alone.
	UE::StandIn::TakeTransactions();

	// Row 1 was also the last one picked, so a combo box that reported only changes of its
	// selection could miss this pick, although the undo has put the first format back.
	Pick(1);
	EXPECT_EQ(Section->VantorMetadata.OutputFormat.Name, Formats[1].Name) << "the same pick again after the undo";
	EXPECT_EQ(Section->VantorMetadata.OutputFormat.OutputResolution, Formats[1].OutputResolution);
	TArray<UE::StandIn::FRecordedTransaction> Transactions = UE::StandIn::TakeTransactions();
	ASSERT_EQ(Transactions.Num(), 1);
	EXPECT_EQ(Transactions[0].Title, FString(TEXT("Change Output Format")));

	// The format shown, picked again, writes its values again.
	Section->VantorMetadata.OutputFormat.OutputResolution = Formats[1].OutputResolution + FVector2D(7.0, 7.0);
	Pick(1);
	EXPECT_EQ(Section->VantorMetadata.OutputFormat.OutputResolution, Formats[1].OutputResolution);
	Transactions = UE::StandIn::TakeTransactions();
	ASSERT_EQ(Transactions.Num(), 1);
	EXPECT_EQ(Transactions[0].Title, FString(TEXT("Change Output Format")));
	EXPECT_TRUE(Transactions[0].ModifiedObjects.Contains(Section->GetPathName()));
}
