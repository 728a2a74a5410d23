// FEngineShowFlags: what a view family shows, with the defaults of the mode it was made for (a
// game view leaves out the editor's helpers). The stand-in's renderer draws every kind alike, so
// the flags are kept for whoever reads them.
#pragma once

#include "CoreMinimal.h"

enum EShowFlagInitMode
{
	ESFIM_Game,
	ESFIM_Editor,
	ESFIM_All0,
};

#define UE_STANDIN_SHOW_FLAG(Name) \
	uint32 Name : 1; \
	void Set##Name(bool bVisible) { Name = bVisible ? 1 : 0; }

struct FEngineShowFlags
{
	explicit FEngineShowFlags(EShowFlagInitMode InInitMode) : InitMode(InInitMode)
	{
		const bool bEditor = InInitMode == ESFIM_Editor;
		const bool bAny = InInitMode != ESFIM_All0;
		Game = InInitMode == ESFIM_Game;
		Editor = bEditor;
		PostProcessing = bAny;
		AntiAliasing = bAny;
		MotionBlur = InInitMode == ESFIM_Game;
		Grid = bEditor;
		Selection = bEditor;
		SelectionOutline = bEditor;
		ModeWidgets = bEditor;
		BillboardSprites = bEditor;
		CompositeEditorPrimitives = bEditor;
		Snap = bEditor;
	}

	EShowFlagInitMode InitMode;
	UE_STANDIN_SHOW_FLAG(Game)
	UE_STANDIN_SHOW_FLAG(Editor)
	UE_STANDIN_SHOW_FLAG(PostProcessing)
	UE_STANDIN_SHOW_FLAG(AntiAliasing)
	UE_STANDIN_SHOW_FLAG(MotionBlur)
	UE_STANDIN_SHOW_FLAG(Grid)
	UE_STANDIN_SHOW_FLAG(Selection)
	UE_STANDIN_SHOW_FLAG(SelectionOutline)
	UE_STANDIN_SHOW_FLAG(ModeWidgets)
	UE_STANDIN_SHOW_FLAG(BillboardSprites)
	UE_STANDIN_SHOW_FLAG(CompositeEditorPrimitives)
	UE_STANDIN_SHOW_FLAG(Snap)
};

#undef UE_STANDIN_SHOW_FLAG
