// FEncodersTable: the raw encoder inputs of the lens and the focus and iris they map to.
#pragma once

#include "Curves/RichCurve.h"

struct FEncodersTable
{
	int32 GetNumFocusPoints() const { return Focus.GetNumKeys(); }
	float GetFocusInput(int32 Index) const { return Focus.Keys[Index].Time; }
	float GetFocusValue(int32 Index) const { return Focus.Keys[Index].Value; }

	// Key time the encoder input, key value the focus.
	FRichCurve Focus;
	FRichCurve Iris;
};
