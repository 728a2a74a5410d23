// Writes what a window showed in the last frame to a PNG, for a person to look at.
#pragma once

#include "CoreMinimal.h"

class SWindow;

namespace SlateTest
{
	// False when the window was not painted in the last frame or the file could not be written.
	bool WriteWindowPng(const SWindow& Window, const FString& PngPath);
}
