/*
 * Evaluates curves by linear interpolation between keys sorted by time. AddKey maintains that
 * order and Eval relies on it.
 */
#include "Curves/CurveFloat.h"
#include "Curves/CurveVector.h"
#include "Curves/RichCurve.h"

void FRichCurve::AddKey(float InTime, float InValue)
{
	int32 Index = 0;
	while (Index < Keys.Num() && Keys[Index].Time < InTime) ++Index;
	// A key at exactly this time is overwritten, so AddKey creates no duplicate times.
	if (Index < Keys.Num() && Keys[Index].Time == InTime)
	{
		Keys[Index].Value = InValue;
		return;
	}
	Keys.Insert(FRichCurveKey{InTime, InValue}, Index);
}

float FRichCurve::Eval(float InTime, float InDefaultValue) const
{
	if (Keys.Num() == 0) return InDefaultValue;
	// The curve is flat before its first key and after its last.
	if (InTime <= Keys[0].Time) return Keys[0].Value;
	for (int32 Index = 1; Index < Keys.Num(); ++Index)
	{
		const FRichCurveKey& Next = Keys[Index];
		if (InTime < Next.Time)
		{
			const FRichCurveKey& Previous = Keys[Index - 1];
			// With keys (0, 10) and (2, 20), time 0.5 gives an Alpha of 0.25 and the value 12.5.
			const float Alpha = (InTime - Previous.Time) / (Next.Time - Previous.Time);
			return Previous.Value + Alpha * (Next.Value - Previous.Value);
		}
	}
	return Keys.Last().Value;
}

float UCurveFloat::GetFloatValue(float InTime) const
{
	return FloatCurve.Eval(InTime);
}

FVector UCurveVector::GetVectorValue(float InTime) const
{
	return FVector(FloatCurves[0].Eval(InTime), FloatCurves[1].Eval(InTime), FloatCurves[2].Eval(InTime));
}
