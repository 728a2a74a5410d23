// Quill::Slider<float> dragged and typed into as a user does.
#include "QuillWidgetTest.h"

#include "NumericInput.h"
#include "UserInput.h"
#include "Widgets/SQuillSlider.h"

#include <vector>

namespace
{
	// Drives a float slider in a headless window by dragging its track, spinning its entry box or
	// typing into it, and checks what comes back through its two callbacks. A test builds the
	// slider with MakeReported, opens it so that it has geometry, then acts on the engine widgets
	// inside it, found by type name. The change callback appends to one list and the commit
	// callback notes how long that list was, so the two together give the order of reports as well
	// as their number.
	class QuillSlider : public QuillTest::QuillWidgetTest
	{
	protected:
		TSharedRef<SSlider> EngineSlider(const TSharedRef<SWidget>& Widget) { return Find<SSlider>(Widget, TEXT("SSlider")); }

		TSharedRef<Quill::Slider<float>> MakeReported(Quill::Slider<float>::FArguments Arguments)
		{
			return MakeTDecl<Quill::Slider<float>>("Quill::Slider<float>") <<=
				Arguments.OnValueChanged_Lambda([this](float Value) { Changed.push_back(Value); }).OnValueCommitted_Lambda([this]() {
					// A length is stored, not a flag: a change arriving after the commit would
					// leave this entry smaller than the final size of Changed.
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
	// Nothing writes the dragged value back here, so the getter keeps answering 2 throughout the
	// drag.
	float Value = 2.0f;
	const TSharedRef<Quill::Slider<float>> Slider =
		MakeReported(Quill::Slider<float>::FArguments().Label(TEXT("Smoothing")).MinValue(0.0f).MaxValue(4.0f).Value_Lambda([&Value]() { return Value; }));
	Open(Slider);
	// 2 lies halfway between 0 and 4.
	EXPECT_EQ(EngineSlider(Slider)->GetNormalizedValue(), 0.5f);

	ASSERT_TRUE(SlateTest::DragSliderTo(EngineSlider(Slider), 0.25f));
	ASSERT_FALSE(Changed.empty());
	// A quarter of the track is 0 + 0.25 * (4 - 0) = 1.
	EXPECT_FLOAT_EQ(Changed.back(), 1.0f);
	// A drag may report several changes, so the expected entry is taken from the final count: one
	// commit, with no change after it.
	EXPECT_EQ(CommittedAfter, std::vector<int32>({int32(Changed.size())}));
}

TEST_F(QuillSlider, ATypedValueIsLimitedToTheRangeThenCommitted)
{
	const TSharedRef<Quill::Slider<float>> Slider = MakeReported(Quill::Slider<float>::FArguments().MinValue(0.0f).MaxValue(4.0f).Value(1.0f));
	Open(Slider);
	// SNew records a type as it is spelled where the widget is made, so a box made in template
	// code is found as NumericType and not as float.
	const TSharedRef<SSpinBox<float>> Entry = Find<SSpinBox<float>>(Slider, TEXT("SSpinBox<NumericType>"));
	ASSERT_TRUE(SlateTest::Click(Entry));
	ASSERT_TRUE(Entry->IsInTextMode());
	SlateTest::Type(TEXT("7"));
	SlateTest::PressKey(EKeys::Enter);
	ASSERT_FALSE(Changed.empty());
	EXPECT_EQ(Changed.back(), 4.0f);
	EXPECT_EQ(CommittedAfter, std::vector<int32>({int32(Changed.size())})) << "one commit, after the last change";
}

TEST_F(QuillSlider, OneTypedCommitReportsOneChangeThenTheCommit)
{
	struct FCase
	{
		const TCHAR* Typed;
		float Reported;
	};
	const TSharedRef<Quill::Slider<float>> Slider = MakeReported(Quill::Slider<float>::FArguments().MinValue(0.0f).MaxValue(4.0f).Value(1.0f));
	Open(Slider);
	const TSharedRef<SSpinBox<float>> Entry = Find<SSpinBox<float>>(Slider, TEXT("SSpinBox<NumericType>"));
	// The slider's own value stays 1, so the last case types what is already there and still
	// expects a change. 7 and -1 end at the nearer bound, 4 and 0.
	for (const FCase& Case : {FCase{TEXT("2.5"), 2.5f}, FCase{TEXT("7"), 4.0f}, FCase{TEXT("-1"), 0.0f}, FCase{TEXT("1"), 1.0f}})
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Typed));
		ASSERT_TRUE(SlateTest::Click(Entry));
		SlateTest::Type(Case.Typed);
		SlateTest::PressKey(EKeys::Enter);
		// The whole list is compared, so a second report of the same value would fail too.
		EXPECT_EQ(Changed, std::vector<float>({Case.Reported}));
		EXPECT_EQ(CommittedAfter, std::vector<int32>({1}));
		// Leaving the box commits once more; the next case starts afresh.
		SlateTest::MoveFocusAway();
		// Cleared only after the focus has left, or the extra commit would be counted in the next
		// case.
		Changed.clear();
		CommittedAfter.clear();
	}
}

TEST_F(QuillSlider, ASpunEntryReportsEachStepAndItsReleaseOnlyCommits)
{
	float Value = 1.0f;
	const TSharedRef<Quill::Slider<float>> Slider =
		MakeReported(Quill::Slider<float>::FArguments().MinValue(0.0f).MaxValue(4.0f).Value_Lambda([&Value]() { return Value; }));
	Open(Slider);
	const TSharedRef<SSpinBox<float>> Entry = Find<SSpinBox<float>>(Slider, TEXT("SSpinBox<NumericType>"));
	// One move: one step reported, and the release only commits it.
	ASSERT_TRUE(SlateTest::DragSpinBoxTo(Entry, 3.0f));
	ASSERT_EQ(Changed.size(), 1u);
	EXPECT_NEAR(Changed[0], 3.0f, 0.05f);
	EXPECT_EQ(CommittedAfter, std::vector<int32>({1}));
	// Typing after a drag still reports its value.
	const size_t Before = Changed.size();
	ASSERT_TRUE(SlateTest::Click(Entry));
	SlateTest::Type(TEXT("2"));
	SlateTest::PressKey(EKeys::Enter);
	// Only what was added after the drag is compared, which keeps the drag's inexact value out of
	// the exact check.
	EXPECT_EQ(std::vector<float>(Changed.begin() + Before, Changed.end()), std::vector<float>({2.0f}));
	EXPECT_EQ(CommittedAfter.size(), 2u);
}

TEST_F(QuillSlider, TheEntryBoxShowsTheValueClampedToTheRange)
{
	const TSharedRef<Quill::Slider<float>> Slider = MakeReported(Quill::Slider<float>::FArguments().MinValue(0.0f).MaxValue(10.0f).Value(12.0f));
	Open(Slider);
	// The value 12 is outside 0 to 10, so the box shows the upper bound and not the number it was
	// given.
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("10.0")));
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("12.0")));
}

TEST_F(QuillSlider, AnEmptyRangePutsTheHandleAtTheStart)
{
	// With both bounds at 5 the range has no width, so a position worked out as (5 - 5) / (5 - 5)
	// would not be a number; the handle is expected at 0.
	const TSharedRef<Quill::Slider<float>> Slider = MakeReported(Quill::Slider<float>::FArguments().MinValue(5.0f).MaxValue(5.0f).Value(5.0f).ShowNumericEntry(false));
	Open(Slider);
	EXPECT_EQ(EngineSlider(Slider)->GetValue(), 0.0f);
	// Without the numeric entry the box is not created at all, rather than hidden.
	EXPECT_EQ(Count(Slider, TEXT("SNumericEntryBox<T>")), 0);
}
