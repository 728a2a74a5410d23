// The program's one headless editor session: the editor may be booted once per process, so every
// benchmark of the program runs its frames on this one. The program's main boots it before the
// first benchmark, so that nothing a benchmark makes comes before the editor, and ends it after
// the last, while the engine's statics still exist.
#pragma once

#include "Templates/SharedPointer.h"

class FEditorFrame;
class SDockTab;

void StartEditorBenchSession();
FEditorFrame& EditorBenchSession();
// The runtime's behaviour goes first, then the editor, as the modules' shut-down does in the engine.
void EndEditorBenchSession();

// The operator window ("Operator Main" of the Vantor menu) of the staged plug-in, loaded as the
// editor loads an installed one (its rendering module first, which the camera's distortion
// material needs), in a window tall enough for its page, its frames run; null when it did not open.
TSharedPtr<SDockTab> OpenOperatorWindow(FEditorFrame& Frame);
// The user opens the level editor's viewport tab (it stays as it is when open) in a full-HD
// window, clicks into its level viewport and presses Shift+X; false when no plug-in viewport
// came. The operator window must be open: its module makes the plug-in viewport.
bool OpenPluginViewport(FEditorFrame& Frame);
// The next benchmarks' frames paint no operator window; the editor module goes as the module
// tests unload it, before the process's statics.
void CloseOperatorWindow(FEditorFrame& Frame, const TSharedPtr<SDockTab>& Tab);
