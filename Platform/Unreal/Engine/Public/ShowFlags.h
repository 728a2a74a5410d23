// FEngineShowFlags: what a view family shows; the stand-in's renderer draws every kind alike, so
// only how the flags were made is kept.
#pragma once

#include "CoreMinimal.h"

enum EShowFlagInitMode
{
	ESFIM_Game,
	ESFIM_Editor,
	ESFIM_All0,
};

struct FEngineShowFlags
{
	explicit FEngineShowFlags(EShowFlagInitMode InInitMode) : InitMode(InInitMode) {}

	EShowFlagInitMode InitMode;
};
