// The stand-in's compositing editor: its picker window shows no image and samples nothing by
// itself; what a user would pick in it comes through the UE::StandIn calls.
#pragma once

#include "EditorSupport/ICompositingEditor.h"

namespace UE::StandIn
{
	ICompositingEditor& CompositingEditor();
}
