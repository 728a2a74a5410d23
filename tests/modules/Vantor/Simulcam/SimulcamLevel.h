// What the Simulcam tests read of and switch in the editor: the compositing set-up in the
// current level, the Simulcam tab and the project's alpha-channel setting.
#pragma once

#include "Editor.h"
#include "Engine/Level.h"
#include "Engine/RendererSettings.h"
#include "Engine/World.h"
#include "Framework/Docking/TabManager.h"
#include "VantorEditorConstants.h"
#include "Widgets/Docking/SDockTab.h"

inline UWorld* EditorWorld()
{
	return GEditor->GetEditorWorldContext().World();
}

inline int32 CompositingActorsInCurrentLevel()
{
	int32 Count = 0;
	for (const AActor* Actor : EditorWorld()->GetCurrentLevel()->Actors)
	{
		Count += IsValid(Actor) && Actor->GetActorLabel().Equals(TEXT("VN_Compositing"), ESearchCase::IgnoreCase) ? 1 : 0;
	}
	return Count;
}

inline bool IsSimulcamTabOpen()
{
	return FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorSimulcamTabId)).IsValid();
}

inline void SwitchAlphaChannelSetting(bool bOn)
{
	GetMutableDefault<URendererSettings>()->bEnableAlphaChannelInPostProcessing = bOn ? EAlphaChannelMode::AllowThroughTonemapper : EAlphaChannelMode::Disabled;
}
