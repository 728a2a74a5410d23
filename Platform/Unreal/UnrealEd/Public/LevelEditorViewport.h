// FLevelEditorViewportClient: the client of a level viewport, made for the level viewport
// widget it belongs to (which may be attached later).
#pragma once

#include "EditorViewportClient.h"
#include "SLevelViewport.h"

class UNREALED_API FLevelEditorViewportClient : public FEditorViewportClient
{
public:
	explicit FLevelEditorViewportClient(const TSharedPtr<SLevelViewport>& InLevelViewport) : ParentLevelViewport(InLevelViewport) {}

	TWeakPtr<SLevelViewport> ParentLevelViewport;
};
