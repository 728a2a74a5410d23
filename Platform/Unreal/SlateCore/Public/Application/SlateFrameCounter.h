// The Slate frame under way, and a count of changes to any widget tree. A widget's attributes
// are read once per frame; a tick that changes the tree below a widget has that part laid out
// again before it paints.
#pragma once

#include "CoreTypes.h"

namespace UE::Slate
{
	SLATECORE_API uint64 GetFrameNumber();
	SLATECORE_API void BeginFrame();

	SLATECORE_API uint64 GetTreeChangeCount();
	SLATECORE_API void NoteTreeChange();
}
