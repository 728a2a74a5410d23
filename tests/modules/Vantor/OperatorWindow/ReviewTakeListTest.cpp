// The review panel's take list on the review page: its rows follow the takes as they are renamed,
// removed, or copied in from outside (noticed within a second), the search keeps the takes whose
// title holds its text, and of a long list only the rows in view are made.
#include "OperatorWindow/OperatorWindowSession.h"
#include "OperatorWindow/TakeFileDocument.h"

#include "Interfaces/IPluginManager.h"
#include "ListInput.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Views/STableViewBase.h"

namespace
{
	class FReviewTakeList : public FOperatorWindowSession
	{
	protected:
		void SetUp() override
		{
			FOperatorWindowSession::SetUp();
			ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")));
		}

		void OpenReviewPage()
		{
			OpenOperatorWindow();
			ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Review"))));
			RunFrames();
		}

		// The titles of the list's buttons, top to bottom, as they painted in the last frame.
		TArray<FString> ShownTakes()
		{
			TArray<FString> Titles;
			for (const TSharedRef<SWidget>& Row : SlateTest::ListRows(TakeList()))
			{
				const TArray<TSharedRef<SWidget>> Texts = SlateTest::FindWidgetsOfType(Row, TEXT("STextBlock"));
				if (!Texts.IsEmpty()) Titles.Add(StaticCastSharedRef<STextBlock>(Texts[0])->GetText().ToString());
			}
			return Titles;
		}

		STableViewBase& TakeList()
		{
			const TArray<TSharedRef<SWidget>> Lists = SlateTest::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("SListView<FTakeEntryPtr>"));
			EXPECT_EQ(Lists.Num(), 1);
			return static_cast<STableViewBase&>(Lists[0].Get());
		}

		static FString Title(FVantorIdentifier Take)
		{
			FRecordingSettings Settings;
			EXPECT_TRUE(UVantorFunctions::GetRecordingConfiguration(Take, Settings));
			return Settings.RecordingName + TEXT("_v") + FString::FromInt(Settings.Version);
		}

		// A copy of the take's file under another id, as a take written elsewhere and copied in.
		static void CopyTakeFile(FVantorIdentifier Take, uint32 Id, const std::filesystem::path& Into)
		{
			nlohmann::json Document = TakeFile::Read(Take);
			Document["ID"] = Id;
			const std::string Image = TakeFile::ReadBytes(TakeFile::PathOf(Take));
			std::ofstream(Into / (std::to_string(Id) + "_Take.rec"), std::ios::binary) << Image.substr(0, TakeFile::DocumentStart(Image)) << Document.dump(4);
		}

		static std::filesystem::path RecordingsFolder() { return std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectDir())) / "Recordings"; }

		void RunSeconds(float Seconds)
		{
			for (float Run = 0.0f; Run < Seconds; Run += 1.0f / 30.0f) RunFrames();
		}
	};
}

TEST_F(FReviewTakeList, TheSearchKeepsTheTakesWhoseTitleHoldsItAndARenameShowsAtOnce)
{
	const FVantorIdentifier First = RecordTake();
	const FVantorIdentifier Second = RecordTake();
	ASSERT_TRUE(UVantorFunctions::SetRecordingName(Second, TEXT("Crane"), 3));
	RunFrames();
	OpenReviewPage();
	EXPECT_EQ(ShownTakes(), (TArray<FString>{Title(First), TEXT("Crane_v3")}));

	const TArray<TSharedRef<SWidget>> Boxes = SlateTest::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("SEditableTextBox"));
	ASSERT_FALSE(Boxes.IsEmpty());
	ASSERT_TRUE(SlateTest::Click(Boxes[0]));
	SlateTest::Type(TEXT("crane"));
	RunFrames(2);
	EXPECT_EQ(ShownTakes(), TArray<FString>{TEXT("Crane_v3")}) << "the search ignores case";

	// A rename is told by the take's change event, not by a count of the files.
	ASSERT_TRUE(UVantorFunctions::SetRecordingName(First, TEXT("Crane dolly"), 1));
	RunFrames(2);
	EXPECT_EQ(ShownTakes(), (TArray<FString>{TEXT("Crane dolly_v1"), TEXT("Crane_v3")}));

	// A click on a row selects its take for review.
	ASSERT_TRUE(SlateTest::Click(Around(TEXT("Crane_v3"), TEXT("SButton"))));
	RunFrames();
	ASSERT_EQ(FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings().Num(), 1);
	EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings()[0].Identifier, Second.Identifier);
}

TEST_F(FReviewTakeList, TakesRemovedOrCopiedInFromOutsideShowWithinASecond)
{
	const FVantorIdentifier Take = RecordTake();
	OpenReviewPage();
	ASSERT_EQ(ShownTakes(), TArray<FString>{Title(Take)});

	CopyTakeFile(Take, 40, RecordingsFolder());
	RunSeconds(1.1f);
	EXPECT_EQ(ShownTakes(), (TArray<FString>{Title(Take), Title(Take)})) << "the copy, under its own id";

	const std::filesystem::path Copy = RecordingsFolder() / "40_Take.rec";
	ASSERT_TRUE(std::filesystem::remove(Copy));
	RunSeconds(1.1f);
	EXPECT_EQ(ShownTakes(), TArray<FString>{Title(Take)});
}

TEST_F(FReviewTakeList, OfALongListOnlyTheRowsInViewAreMade)
{
	const FVantorIdentifier Take = RecordTake();
	for (uint32 Id = 100; Id < 1100; ++Id) CopyTakeFile(Take, Id, RecordingsFolder());
	ASSERT_EQ(UVantorFunctions::GetNumRecordings(), 1);
	ASSERT_EQ(UVantorFunctions::GetNumRecordings(), 1001) << "the copies loaded";
	OpenReviewPage();
	RunFrames();
	const int32 Shown = ShownTakes().Num();
	EXPECT_GT(Shown, 0);
	EXPECT_LT(Shown, 100) << "a window holds far fewer than a thousand rows";
	EXPECT_LT(TakeList().GetNumRowsGeneratedSoFar(), 200);
}
