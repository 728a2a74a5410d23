/*
 * Gives each reflected function a simple result from which a caller can tell the body that ran and
 * the arguments it got.
 */
#include "FunctionFixture.h"

int32 UFunctionFixture::Add(int32 A, int32 B)
{
	return A + B;
}

bool UFunctionFixture::Describe(const FString& Prefix, FString& OutText, int32& Counter, float Scale, bool bLoud) const
{
	// Counter is read and written. With prefix "n", counter 4, scale 1.5 and bLoud set, the text
	// is "n5 x1.5!".
	++Counter;
	OutText = Prefix + FString::Printf(TEXT("%d x%.1f"), Counter, Scale) + (bLoud ? TEXT("!") : TEXT(""));
	return bLoud;
}

int32 UFunctionFixture::Scale_Implementation(int32 Value, FString& OutNote) const
{
	OutNote = TEXT("base");
	return Value * 2;
}

// For 5 this gives 15 and "child", where the base gives 10 and "base".
int32 UFunctionFixtureChild::Scale_Implementation(int32 Value, FString& OutNote) const
{
	OutNote = TEXT("child");
	return Value * 3;
}
