// The kit's showcase window, "Quill Demo Suite": every kit widget once, with sample values and
// small handlers, for a developer who wants to look at the kit. Nothing in the editor opens it.
#pragma once

#include "CoreMinimal.h"

class SWidget;

// Opens the window the first time; later calls do nothing, also once the user closed it.
VANTOR_API void OpenQuillDemoSuite();
// New widgets for the window's content on each call.
VANTOR_API TSharedRef<SWidget> BuildQuillDemoContent();
// A new sample confirm popup anchored at the widget.
VANTOR_API void ShowQuillDemoPopup(const TSharedRef<SWidget>& Parent);
