// An editor on the level /Game/Maps/Stage with the runtime behaviour, whose takes start without
// a pre-roll.
#pragma once

#include "Behaviour/EditorSession.h"
#include "Behaviour/VirtualCameraBehaviour.h"
#include "Editor.h"

#include "Tessaly/API/RecApi.h"

class FVCamEditorSession : public FEditorSession
{
protected:
	void SetUp() override
	{
		FEditorSession::SetUp();
		World = GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Behaviour();
		Tessaly::RecordingSettings Recording;
		Tessaly::API::REC_GetRecordingSettings(&Recording);
		Recording.PreRollSeconds = 0.0f;
		ASSERT_TRUE(Tessaly::API::REC_SetRecordingSettings(&Recording, 0));
	}

	// The library's calls may make the editor behaviour; it goes with the session.
	void TearDown() override
	{
		FVirtualCameraBehaviour::ResetInstance();
		FEditorSession::TearDown();
	}

	UWorld* World = nullptr;
};
