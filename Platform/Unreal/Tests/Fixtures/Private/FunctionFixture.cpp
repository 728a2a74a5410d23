#include "FunctionFixture.h"

int32 UFunctionFixture::Add(int32 A, int32 B)
{
	return A + B;
}

bool UFunctionFixture::Describe(const FString& Prefix, FString& OutText, int32& Counter, float Scale, bool bLoud) const
{
	++Counter;
	OutText = Prefix + FString::Printf(TEXT("%d x%.1f"), Counter, Scale) + (bLoud ? TEXT("!") : TEXT(""));
	return bLoud;
}
