// Quill::Slider<float> dragged and typed into as a user does.
#include "QuillWidgetTest.h"

#include "NumericInput.h"
#include "UserInput.h"
#include "Widgets/SQuillSlider.h"

#include <vector>

namespace
{
	class QuillSlider : public QuillTest::QuillWidgetTest
	{
	protected:
		TSharedRef<SSlider> EngineSlider(const TSharedRef<SWidget>& Widget) { return Find<SSlider>(Widget, TEXT("SSlider")); }

		TSharedRef<Quill::Slider<float>> MakeReported(Quill::Slider<float>::FArguments Arguments)
		{
			return MakeTDecl<Quill::Slider<float>>("Quill::Slider<float>") <<=
				Arguments.OnValueChanged_Lambda([this](float Value) { Changed.push_back(Value); }).OnValueCommitted_Lambda([this]() {
					CommittedAfter.push_back(int32(Changed.size()));
				});
		}

		std::vector<float> Changed;
		// How many changes there were at each commit.
		std::vector<int32> CommittedAfter;
	};
}

TEST_F(QuillSlider, TheTrackMapsOntoTheRangeAndAReleaseCommitsOnce)
{
	float Value = 2.0f;
	const TSharedRef<Quill::Slider<float>> Slider =
		MakeReported(Quill::Slider<float>::FArguments().Label(TEXT("Smoothing")).MinValue(0.0f).MaxValue(4.0f).Value_Lambda([&Value]() { return Value; }));
	Open(Slider);
	EXPECT_EQ(EngineSlider(Slider)->GetNormalizedValue(), 0.5f);

	ASSERT_TRUE(SlateTest::DragSliderTo(EngineSlider(Slider), 0.25f));
	ASSERT_FALSE(Changed.empty());
	EXPECT_FLOAT_EQ(Changed.back(), 1.0f);
	EXPECT_EQ(CommittedAfter, std::vector<int32>({int32(Changed.size())}));
}

TEST_F(QuillSlider, ATypedValueIsLimitedToTheRangeThenCommitted)
{
	const TSharedRef<Quill::Slider<float>> Slider = MakeReported(Quill::Slider<float>::FArguments().MinValue(0.0f).MaxValue(4.0f).Value(1.0f));
	Open(Slider);
	const TSharedRef<SSpinBox<float>> Entry = Find<SSpinBox<float>>(Slider, TEXT("SSpinBox<NumericType>"));
	ASSERT_TRUE(SlateTest::Click(Entry));
	ASSERT_TRUE(Entry->IsInTextMode());
	SlateTest::Type(TEXT("7"));
	SlateTest::PressKey(EKeys::Enter);
	ASSERT_FALSE(Changed.empty());
	EXPECT_EQ(Changed.back(), 4.0f);
	EXPECT_EQ(CommittedAfter, std::vector<int32>({int32(Changed.size())})) << "one commit, after the last change";
}

TEST_F(QuillSlider, TheEntryBoxShowsTheValueClampedToTheRange)
{
	const TSharedRef<Quill::Slider<float>> Slider = MakeReported(Quill::Slider<float>::FArguments().MinValue(0.0f).MaxValue(10.0f).Value(12.0f));
	Open(Slider);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("10.0")));
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("12.0")));
}

TEST_F(QuillSlider, AnEmptyRangePutsTheHandleAtTheStart)
{
	const TSharedRef<Quill::Slider<float>> Slider = MakeReported(Quill::Slider<float>::FArguments().MinValue(5.0f).MaxValue(5.0f).Value(5.0f).ShowNumericEntry(false));
	Open(Slider);
	EXPECT_EQ(EngineSlider(Slider)->GetValue(), 0.0f);
	EXPECT_EQ(Count(Slider, TEXT("SNumericEntryBox<T>")), 0);
}
