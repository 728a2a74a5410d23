// The operator window's two pages: the sections of "Operator Main", the review page that follows
// the selection of takes, the page buttons locked while a take records, and the window's
// destruction when the level editor has gone.
#include "OperatorWindow/OperatorWindowSession.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "LevelEditor.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

namespace
{
	bool IsEnabledWithItsParents(const TSharedRef<SWidget>& Widget)
	{
		for (TSharedPtr<SWidget> Each = Widget; Each; Each = Each->GetParentWidget())
		{
			if (!Each->IsEnabled()) return false;
		}
		return true;
	}

	class FOperatorWindowPages : public FOperatorWindowSession
	{
	protected:
		void SelectForReview(const TArray<FVantorIdentifier>& Takes)
		{
			FVantorRuntimeBehaviour::GetInstance()->ReviewTools.NotifySelectionChange(Takes, false);
			RunFrames();
		}

		double TopOf(const FString& Text) { return Shown(Text)->GetCachedGeometry().GetAbsolutePosition().Y; }
	};

	// "Shot Tracking" stands between the first two only with the collaboration product or a take
	// with shot-tracked scenes (the shot-tracking tests show it).
	const TCHAR* const ReviewSections[] = {TEXT("Clip Information"), TEXT("Custom Properties"), TEXT("Smoothing"), TEXT("Export")};
}

TEST_F(FOperatorWindowPages, OperatorMainShowsItsSectionsInOrderAndReviewFollowsTheSelectedTakes)
{
	ASSERT_FALSE(UVantorFunctions::IsUIInReviewMode());
	const FVantorIdentifier First = RecordTake();
	const FVantorIdentifier Second = RecordTake();
	OpenOperatorWindow();

	const TCHAR* const OperatorSections[] = {TEXT("Camera Position"), TEXT("Camera Movement"), TEXT("Camera Settings"), TEXT("Snapshots"), TEXT("Recording")};
	for (int32 Index = 1; Index < static_cast<int32>(UE_ARRAY_COUNT(OperatorSections)); ++Index)
	{
		EXPECT_LT(TopOf(OperatorSections[Index - 1]), TopOf(OperatorSections[Index])) << TCHAR_TO_UTF8(OperatorSections[Index]);
	}
	EXPECT_FALSE(IsShown(TEXT("Select Review Clip")));

	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Review"))));
	RunFrames();
	EXPECT_TRUE(UVantorFunctions::IsUIInReviewMode());
	EXPECT_TRUE(IsShown(TEXT("Select Review Clip")));
	EXPECT_FALSE(IsShown(TEXT("Camera Settings")));
	for (const TCHAR* Section : ReviewSections) EXPECT_FALSE(IsShown(Section)) << TCHAR_TO_UTF8(Section);

	// One take: its five sections below the clip selection, in order.
	SelectForReview({First});
	double Above = TopOf(TEXT("Select Review Clip"));
	for (const TCHAR* Section : ReviewSections)
	{
		EXPECT_LT(Above, TopOf(Section)) << TCHAR_TO_UTF8(Section);
		Above = TopOf(Section);
	}

	// A click on the review page's own button, shown already, leaves additive recording. No
	// plug-in viewport is open to switch the editor's mode, so the editor's request is refused
	// and the core's preview is turned on as the companion app turns it on.
	EXPECT_FALSE(UVantorFunctions::SetAdditiveRecordingMode(true));
	EXPECT_FALSE(Tessaly::API::MAIN_GetAdditiveRecordingInPreview());
	Tessaly::API::MAIN_SetAdditiveRecordingInPreview(true, 2);
	RunFrames();
	ASSERT_TRUE(Tessaly::API::MAIN_GetAdditiveRecordingInPreview());
	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Review"))));
	RunFrames();
	EXPECT_TRUE(UVantorFunctions::IsUIInReviewMode());
	EXPECT_FALSE(Tessaly::API::MAIN_GetAdditiveRecordingInPreview());

	// Two takes: the export section alone.
	SelectForReview({First, Second});
	EXPECT_TRUE(IsShown(TEXT("Select Review Clip")));
	EXPECT_TRUE(IsShown(TEXT("Export")));
	for (const TCHAR* Section : {TEXT("Clip Information"), TEXT("Shot Tracking"), TEXT("Custom Properties"), TEXT("Smoothing")})
	{
		EXPECT_FALSE(IsShown(Section)) << TCHAR_TO_UTF8(Section);
	}

	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Operator Main"))));
	RunFrames();
	EXPECT_FALSE(UVantorFunctions::IsUIInReviewMode());
	EXPECT_TRUE(IsShown(TEXT("Camera Movement")));
}

TEST_F(FOperatorWindowPages, WhileATakeRecordsBothPageButtonsAreDisabledAndThePageStays)
{
	OpenOperatorWindow();
	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Review"))));
	RunFrames();
	ASSERT_TRUE(UVantorFunctions::IsUIInReviewMode());
	EXPECT_FALSE(IsShown(TEXT("Vantor is busy taking a recording")));

	ASSERT_TRUE(UVantorFunctions::StartRecording());
	ASSERT_TRUE(RunFramesUntil([] { return UVantorFunctions::IsRecording(); }));
	RunFrames();
	EXPECT_TRUE(IsShown(TEXT("Vantor is busy taking a recording")));
	for (const TCHAR* Page : {TEXT("Operator Main"), TEXT("Review")})
	{
		EXPECT_FALSE(IsEnabledWithItsParents(Around(Page, TEXT("SButton")))) << TCHAR_TO_UTF8(Page);
	}
	FVirtualCameraBehaviour::GetInstance()->OperatorWindow.HandleTabChanged(0);
	RunFrames();
	EXPECT_TRUE(UVantorFunctions::IsUIInReviewMode());
	EXPECT_TRUE(IsShown(TEXT("Select Review Clip")));

	UVantorFunctions::StopRecording();
	RunFrames();
	EXPECT_TRUE(IsEnabledWithItsParents(Around(TEXT("Operator Main"), TEXT("SButton"))));
}

TEST_F(FOperatorWindowPages, AWindowDestroyedAfterTheLevelEditorLeavesThatModuleUnloaded)
{
	ASSERT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("LevelEditor")));
	TOptional<FVirtualCameraGUI> Window;
	Window.Emplace();
	Window->MapChangedHandle = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor")).OnMapChanged().AddLambda([](UWorld*, EMapChangeType) {});
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("LevelEditor")));

	Window.Reset();
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("LevelEditor")));
}
