#include "LevelEditorViewport.h"

#include "Editor.h"

FLevelEditorViewportClient::FLevelEditorViewportClient(const TSharedPtr<SLevelViewport>& InLevelViewport) : ParentLevelViewport(InLevelViewport)
{
	if (GEditor) GEditor->AddLevelViewportClients(this);
}

FLevelEditorViewportClient::~FLevelEditorViewportClient()
{
	if (GEditor) GEditor->RemoveLevelViewportClients(this);
}
