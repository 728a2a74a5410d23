// The Slate frame under way, a count of changes to any widget tree, and a count of changes to
// anything an arrangement reads besides the frame's own values (slots, scroll offsets, a fresh
// measure; every tree change is one too). A widget's attributes are read once per frame; a tick
// that changes the tree below a widget has that part laid out again before it paints; a widget
// paints its children where the tree pass arranged them while no such change came in between.
#pragma once

#include "CoreTypes.h"

namespace UE::Slate
{
	SLATECORE_API uint64 GetFrameNumber();
	SLATECORE_API void BeginFrame();

	SLATECORE_API uint64 GetTreeChangeCount();
	SLATECORE_API void NoteTreeChange();

	SLATECORE_API uint64 GetLayoutChangeCount();
	SLATECORE_API void NoteLayoutChange();
}
