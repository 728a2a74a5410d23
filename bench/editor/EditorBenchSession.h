// The program's one headless editor session: the editor may be booted once per process, so every
// benchmark of the program runs its frames on this one, made when the first asks for it.
#pragma once

class FEditorFrame;

FEditorFrame& EditorBenchSession();
