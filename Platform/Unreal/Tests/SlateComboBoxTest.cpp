// SComboBox over the options its owner keeps: a pick reported only when it changes the item and
// never while the keys move through the list, the opening event before the menu opens, the
// initially selected item, an owner's new options shown only after RefreshOptions, and a long
// menu that makes the rows in view only.
#include "HeadlessSlate.h"
#include "ListInput.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SComboBox.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	using FOption = TSharedPtr<FString>;

	class SlateComboBox : public testing::Test
	{
	protected:
		void Open(FOption Initially = nullptr, float MaxListHeight = 450.0f)
		{
			SAssignNew(Combo, SComboBox<FOption>)
				.OptionsSource(&Options)
				.MaxListHeight(MaxListHeight)
				.InitiallySelectedItem(Initially)
				.OnGenerateWidget_Lambda([](FOption Option) { return SNew(STextBlock).Text(FText::FromString(*Option)); })
				.OnComboBoxOpening_Lambda([this] {
					++Openings;
					OpenWhenOpening = Combo->IsOpen();
				})
				.OnSelectionChanged_Lambda([this](FOption Option, ESelectInfo::Type Info) {
					Picked.push_back(Option ? TCHAR_TO_UTF8(**Option) : "<none>");
					PickedBy.push_back(Info);
				})
				[
					SNew(STextBlock).Text(FText::FromString(TEXT("Choose")))
				];
			Slate.OpenWindow(FVector2D(300.0, 300.0), Combo.ToSharedRef());
			Slate.RunFrames();
		}

		// Opens the menu and lets it show, as a user sees it before clicking in it.
		void OpenMenu()
		{
			ASSERT_TRUE(SlateTest::OpenCombo(Combo.ToSharedRef()));
			Slate.RunFrames(2);
		}

		TArray<FString> ShownRows() const
		{
			TArray<FString> Texts;
			const TSharedPtr<STableViewBase> List = SlateTest::ComboList(*Combo);
			for (const TSharedRef<SWidget>& Row : List ? SlateTest::ListRows(*List) : TArray<TSharedRef<SWidget>>())
			{
				Texts.Add(StaticCastSharedRef<STextBlock>(SlateTest::FindWidgetsOfType(Row, TEXT("STextBlock"))[0])->GetText().ToString());
			}
			return Texts;
		}

		void SetOptions(std::initializer_list<const TCHAR*> Names)
		{
			Options.Reset();
			for (const TCHAR* Name : Names) Options.Add(MakeShared<FString>(Name));
		}

		SlateTest::FHeadlessSlate Slate;
		TArray<FOption> Options;
		TSharedPtr<SComboBox<FOption>> Combo;
		int32 Openings = 0;
		bool OpenWhenOpening = true;
		std::vector<std::string> Picked;
		std::vector<ESelectInfo::Type> PickedBy;
	};
}

TEST_F(SlateComboBox, AClickedRowIsReportedOnceAndSettingTheSameItemIsNoChange)
{
	SetOptions({TEXT("alpha"), TEXT("beta"), TEXT("gamma")});
	Open();
	OpenMenu();
	EXPECT_EQ(Openings, 1);
	EXPECT_FALSE(OpenWhenOpening);
	ASSERT_TRUE(SlateTest::PickComboRow(Combo.ToSharedRef(), 1, SlateTest::EComboPick::Click));
	EXPECT_FALSE(Combo->IsOpen());
	EXPECT_EQ(Picked, (std::vector<std::string>{"beta"}));
	EXPECT_EQ(PickedBy, (std::vector<ESelectInfo::Type>{ESelectInfo::OnMouseClick}));
	EXPECT_EQ(Combo->GetSelectedItem(), Options[1]);

	// The same item set again directly is no change.
	Combo->SetSelectedItem(Options[1]);
	EXPECT_EQ(Picked.size(), 1u);
	Combo->SetSelectedItem(Options[2]);
	EXPECT_EQ(Picked, (std::vector<std::string>{"beta", "gamma"}));
	EXPECT_EQ(PickedBy.back(), ESelectInfo::Direct);
	Combo->ClearSelection();
	EXPECT_EQ(Picked.back(), "<none>");
	EXPECT_FALSE(Combo->GetSelectedItem());
}

TEST_F(SlateComboBox, TheKeysMoveThroughTheListWithoutReportsAndClosingMakesThePick)
{
	SetOptions({TEXT("alpha"), TEXT("beta"), TEXT("gamma")});
	Open(Options[0]);
	// The initial item is selected without a report.
	EXPECT_TRUE(Picked.empty());
	EXPECT_EQ(Combo->GetSelectedItem(), Options[0]);
	OpenMenu();
	ASSERT_TRUE(SlateTest::PickComboRow(Combo.ToSharedRef(), 2, SlateTest::EComboPick::Keys));
	EXPECT_TRUE(Picked.empty());
	EXPECT_TRUE(Combo->IsOpen());
	// The click that closes the menu picks the row the keys moved to.
	ASSERT_TRUE(SlateTest::Click(Combo->GetButton()));
	EXPECT_FALSE(Combo->IsOpen());
	EXPECT_EQ(Picked, (std::vector<std::string>{"gamma"}));
	EXPECT_EQ(PickedBy, (std::vector<ESelectInfo::Type>{ESelectInfo::Direct}));
}

TEST_F(SlateComboBox, NewOptionsShowOnlyAfterRefreshOptions)
{
	SetOptions({TEXT("alpha"), TEXT("beta")});
	Open();
	OpenMenu();
	EXPECT_EQ(ShownRows(), (TArray<FString>{TEXT("alpha"), TEXT("beta")}));
	// As many new items as before: the list keeps the rows it made until it is told.
	SetOptions({TEXT("one"), TEXT("two")});
	Slate.RunFrames(2);
	EXPECT_EQ(ShownRows(), (TArray<FString>{TEXT("alpha"), TEXT("beta")}));
	Combo->RefreshOptions();
	Slate.RunFrames(2);
	EXPECT_EQ(ShownRows(), (TArray<FString>{TEXT("one"), TEXT("two")}));
}

TEST_F(SlateComboBox, ALongMenuMakesOnlyTheRowsInViewAndScrollingMakesTheOthers)
{
	for (int32 Index = 0; Index < 50; ++Index) Options.Add(MakeShared<FString>(FString::Printf(TEXT("option %d"), Index)));
	Open(nullptr, 256.0f);
	OpenMenu();
	const TSharedPtr<STableViewBase> List = SlateTest::ComboList(*Combo);
	ASSERT_TRUE(List);
	ASSERT_GT(List->GetNumGeneratedChildren(), 0);
	const double ViewHeight = List->GetCachedGeometry().GetLocalSize().Y;
	EXPECT_DOUBLE_EQ(ViewHeight, 256.0);
	const int32 InView = FMath::CeilToInt(ViewHeight / List->GetGeneratedRow(0)->AsWidget()->GetDesiredSize().Y);
	ASSERT_LT(InView, 50);
	EXPECT_EQ(List->GetNumGeneratedChildren(), InView);
	EXPECT_EQ(List->GetNumRowsGeneratedSoFar(), InView) << "no row out of view was made";
	EXPECT_EQ(SlateTest::ComboRowShowing(*Combo, TEXT("option 49")), INDEX_NONE);

	// The focused menu's list follows its selection down to the last option.
	for (int32 Step = 0; Step < 50; ++Step) SlateTest::PressKey(EKeys::Down);
	Slate.RunFrames(2);
	EXPECT_NE(SlateTest::ComboRowShowing(*Combo, TEXT("option 49")), INDEX_NONE);
	EXPECT_EQ(SlateTest::ComboRowShowing(*Combo, TEXT("option 0")), INDEX_NONE);
	EXPECT_EQ(List->GetNumGeneratedChildren(), InView);
	EXPECT_GT(List->GetNumRowsGeneratedSoFar(), InView);
	EXPECT_TRUE(Picked.empty());
}
