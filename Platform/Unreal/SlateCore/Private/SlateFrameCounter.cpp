#include "Application/SlateFrameCounter.h"

namespace
{
	// Constant-initialised: widgets made by static initialisers count changes before main.
	uint64 GSlateFrameNumber = 0;
	uint64 GSlateTreeChanges = 0;
	uint64 GSlateLayoutChanges = 0;
}

uint64 UE::Slate::GetFrameNumber()
{
	return GSlateFrameNumber;
}

void UE::Slate::BeginFrame()
{
	++GSlateFrameNumber;
}

uint64 UE::Slate::GetTreeChangeCount()
{
	return GSlateTreeChanges;
}

void UE::Slate::NoteTreeChange()
{
	++GSlateTreeChanges;
	++GSlateLayoutChanges;
}

uint64 UE::Slate::GetLayoutChangeCount()
{
	return GSlateLayoutChanges;
}

void UE::Slate::NoteLayoutChange()
{
	++GSlateLayoutChanges;
}
