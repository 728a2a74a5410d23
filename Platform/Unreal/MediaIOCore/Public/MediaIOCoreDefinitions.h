// The configuration of a capture card's input or output: its video mode.
#pragma once

#include "Misc/FrameRate.h"

struct FMediaIOMode
{
	FFrameRate FrameRate = FFrameRate(30, 1);
};

struct FMediaIOConfiguration
{
	FMediaIOMode MediaMode;
};
