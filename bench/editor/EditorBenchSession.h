// The program's one headless editor session: the editor may be booted once per process, so every
// benchmark of the program runs its frames on this one, made when the first asks for it.
#pragma once

#include "Templates/SharedPointer.h"

class FEditorFrame;
class SDockTab;

FEditorFrame& EditorBenchSession();

// The operator window ("Operator Main" of the Vantor menu) of the staged plug-in, loaded as the
// editor loads an installed one, in a window tall enough for its page, its frames run; null when
// it did not open.
TSharedPtr<SDockTab> OpenOperatorWindow(FEditorFrame& Frame);
// The next benchmarks' frames paint no operator window; the editor module goes as the module
// tests unload it, before the process's statics.
void CloseOperatorWindow(FEditorFrame& Frame, const TSharedPtr<SDockTab>& Tab);
