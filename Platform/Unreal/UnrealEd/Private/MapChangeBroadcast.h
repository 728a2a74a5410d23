// The level editor's map-changed event, told when the module is loaded (the editor never loads it
// for that).
#pragma once

#include "LevelEditor.h"

namespace UE::StandIn
{
	void BroadcastMapChanged(UWorld* World, EMapChangeType Type);
}
