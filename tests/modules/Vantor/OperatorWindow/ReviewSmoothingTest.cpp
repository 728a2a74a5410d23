// The review page's "Smoothing" section over a take the real core recorded: five sliders from 0
// to 4, a drag reaching the take's smoothing record, the other strengths kept.
#include "OperatorWindow/OperatorWindowSession.h"
#include "OperatorWindow/TakeFileDocument.h"

#include "NumericInput.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "Widgets/Input/SSlider.h"

namespace
{
	class FReviewSmoothing : public FOperatorWindowSession
	{
	protected:
		// The slider of the labelled row in the "Smoothing" section.
		TSharedRef<SSlider> SliderOf(const FString& Label)
		{
			const TArray<TSharedRef<SWidget>> Sliders = SlateTest::FindWidgetsOfType(Around(TEXT("Location"), TEXT("Quill::Section")), TEXT("SSlider"));
			const TArray<FString> Labels = {TEXT("Location"), TEXT("Rotation"), TEXT("Focal Length"), TEXT("F-Stop"), TEXT("Focus Distance")};
			const int32 Index = Labels.Find(Label);
			if (Sliders.Num() != Labels.Num() || Index == INDEX_NONE)
			{
				ADD_FAILURE() << Sliders.Num() << " sliders";
				return StaticCastSharedRef<SSlider>(SNew(SSlider));
			}
			return StaticCastSharedRef<SSlider>(Sliders[Index]);
		}

		static FSmoothingSettings Stored(FVantorIdentifier Take)
		{
			FSmoothingSettings Settings;
			EXPECT_TRUE(UVantorFunctions::GetRecordingSmoothSetting(Take, Settings));
			return Settings;
		}
	};
}

TEST_F(FReviewSmoothing, ADragReachesTheTakesStrengthUpToFourAndKeepsTheOthers)
{
	const FVantorIdentifier Take = RecordTake();
	FSmoothingSettings Start;
	Start.Position = 0.5f;
	Start.Rotation = 1.0f;
	Start.FocalLength = 1.5f;
	Start.FocusDistance = 3.0f;
	ASSERT_TRUE(UVantorFunctions::SetRecordingSmoothSetting(Take, Start));
	OpenOperatorWindow();
	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Review"))));
	RunFrames();
	UVCamFunctions::SelectRecording({Take}, false);
	RunFrames(2);

	for (const TCHAR* Label : {TEXT("Location"), TEXT("Rotation"), TEXT("F-Stop"), TEXT("Focus Distance")}) EXPECT_TRUE(IsShown(Label)) << TCHAR_TO_UTF8(Label);
	EXPECT_FLOAT_EQ(SliderOf(TEXT("Rotation"))->GetValue(), 0.25f) << "1 of the range 0 to 4";
	ASSERT_TRUE(SlateTest::DragSliderTo(SliderOf(TEXT("F-Stop")), 0.5f));
	RunFrames();
	const FSmoothingSettings Dragged = Stored(Take);
	EXPECT_NEAR(Dragged.FStop, 2.0f, 0.05f);
	EXPECT_FLOAT_EQ(Dragged.Position, 0.5f);
	EXPECT_FLOAT_EQ(Dragged.Rotation, 1.0f);
	EXPECT_FLOAT_EQ(Dragged.FocalLength, 1.5f);
	EXPECT_FLOAT_EQ(Dragged.FocusDistance, 3.0f);

	// The slider ends at 4.
	ASSERT_TRUE(SlateTest::DragSliderTo(SliderOf(TEXT("Focus Distance")), 1.0f));
	RunFrames();
	EXPECT_FLOAT_EQ(Stored(Take).FocusDistance, 4.0f);
	EXPECT_NEAR(Stored(Take).FStop, 2.0f, 0.05f);
}

TEST_F(FReviewSmoothing, AStrengthTypedAboveFourStoresFour)
{
	const FVantorIdentifier Take = RecordTake();
	FSmoothingSettings Start;
	Start.Position = 0.5f;
	Start.FStop = 1.0f;
	ASSERT_TRUE(UVantorFunctions::SetRecordingSmoothSetting(Take, Start));
	OpenOperatorWindow();
	ASSERT_TRUE(SlateTest::Click(Shown(TEXT("Review"))));
	RunFrames();
	UVCamFunctions::SelectRecording({Take}, false);
	RunFrames(2);

	// The slider's number box.
	TypeInto<float>(TEXT("F-Stop"), TEXT("7.5"), TEXT("SSpinBox<NumericType>"));
	RunFrames();
	const nlohmann::json Smoothing = TakeFile::Read(Take)["Smoothing"];
	EXPECT_FLOAT_EQ(Smoothing["FStop"].get<float>(), 4.0f);
	EXPECT_FLOAT_EQ(Smoothing["Position"].get<float>(), 0.5f);
	EXPECT_FLOAT_EQ(SliderOf(TEXT("F-Stop"))->GetValue(), 1.0f) << "the slider's end";
}
