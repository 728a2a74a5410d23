// Quill::Vector2Field and Quill::Vector3Field: their captions, digits and what a component's
// change reports.
#include "QuillWidgetTest.h"

#include "NumericInput.h"
#include "UserInput.h"
#include "Widgets/SQuillVector2Field.h"
#include "Widgets/SQuillVector3Field.h"

#include <vector>

namespace
{
	// Checks the two and three component vector fields through the spin boxes and caption texts
	// inside them. Component picks a spin box by its place in the widget tree, so index 0 is X, 1
	// is Y and 2 is Z. Settings such as delta, bounds and captions are read straight after
	// construction, while dragging and looking for shown text need the field opened first.
	class QuillVectorField : public QuillTest::QuillWidgetTest
	{
	protected:
		TSharedRef<SSpinBox<float>> Component(const TSharedRef<SWidget>& Field, int32 Axis)
		{
			return Find<SSpinBox<float>>(Field, TEXT("SSpinBox<float>"), Axis);
		}

		TArray<FString> Captions(const TSharedRef<SWidget>& Field)
		{
			TArray<FString> Shown;
			for (const TSharedRef<SWidget>& Text : SlateTest::FindWidgetsOfType(Field, TEXT("STextBlock")))
			{
				// The spin boxes' own texts are not captions.
				if (Text->GetParentWidget()->GetType() != FName(TEXT("SHorizontalBox"))) continue;
				// Captions are collected in tree order, so a test can compare them with the axes
				// from left to right.
				Shown.Add(StaticCastSharedRef<STextBlock>(Text)->GetText().ToString());
			}
			return Shown;
		}
	};
}

TEST_F(QuillVectorField, DraggingOneComponentReportsTheWholeVector)
{
	std::vector<FVector2D> Reported;
	const TSharedRef<Quill::Vector2Field> Field = SNew(Quill::Vector2Field)
		.Value(FVector2D(1.5, 2.0))
		.MinValue(0.0f).MaxValue(10.0f).MinSliderValue(0.0f).MaxSliderValue(10.0f)
		.OnValueChanged_Lambda([&Reported](FVector2D Value) { Reported.push_back(Value); });
	Open(Field);
	// Index 1 is Y. The slider bounds set above give the drag a finite range to move in.
	ASSERT_TRUE(SlateTest::DragSpinBoxTo(Component(Field, 1), 3.0f));
	ASSERT_FALSE(Reported.empty());
	// X was not touched, so it must come back from Value unchanged beside the new Y.
	EXPECT_EQ(Reported.back().X, 1.5);
	EXPECT_NEAR(Reported.back().Y, 3.0, 1e-5);
}

TEST_F(QuillVectorField, DeltaStepsTheBoxesAndItsWholePartIsTheLinearSensitivity)
{
	const TSharedRef<Quill::Vector3Field> Field = SNew(Quill::Vector3Field).Delta(2.7f);
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		EXPECT_FLOAT_EQ(Component(Field, Axis)->GetDelta(), 2.7f);
		// The sensitivity is an integer and the fraction is dropped, not rounded: 2.7 gives 2.
		EXPECT_EQ(Component(Field, Axis)->GetLinearDeltaSensitivity(), 2);
	}
	const TSharedRef<Quill::Vector2Field> Half = SNew(Quill::Vector2Field).Delta(0.5f);
	// For the same reason any delta between 0 and 1, such as 0.5, gives 0.
	EXPECT_EQ(Component(Half, 0)->GetLinearDeltaSensitivity(), 0);
}

TEST_F(QuillVectorField, AnEmptyCaptionIsTheAxisLetter)
{
	// Only Y has a caption of its own, which shows that each axis falls back to its letter
	// separately.
	const TSharedRef<Quill::Vector3Field> Field = SNew(Quill::Vector3Field).YLabel(TEXT("Up"));
	EXPECT_EQ(Captions(Field), TArray<FString>({TEXT("X"), TEXT("Up"), TEXT("Z")}));
	EXPECT_EQ(Captions(SNew(Quill::Vector2Field)), TArray<FString>({TEXT("X"), TEXT("Y")}));
}

TEST_F(QuillVectorField, ComponentsShowTheirOwnDigitsAndOnlyTheGivenBounds)
{
	const TSharedRef<Quill::Vector3Field> Field = SNew(Quill::Vector3Field).Value(FVector(1.5, 0.0, 0.0)).MinValue(-1.0f);
	Open(Field);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("1.5")));
	EXPECT_EQ(Component(Field, 0)->GetMinValue(), -1.0f);
	// Giving a lower bound does not bring an upper one with it: the maximum stays at the largest
	// float.
	EXPECT_EQ(Component(Field, 0)->GetMaxValue(), TNumericLimits<float>::Max());

	// Two digits at most, so 1.23456 is shown as 1.23.
	const TSharedRef<Quill::Vector3Field> TwoDigits = SNew(Quill::Vector3Field).Value(FVector(1.23456, 0.0, 0.0)).MaxFractionalDigits(2);
	Open(TwoDigits);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("1.23")));
}
