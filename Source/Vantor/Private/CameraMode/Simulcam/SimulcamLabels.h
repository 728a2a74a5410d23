// The names the Simulcam scene is found by: its elements' labels, compared ignoring case, and
// the editor layers its captures read.
#pragma once

#include "CoreMinimal.h"
#include "Editor.h"
#include "Engine/World.h"

namespace SimulcamLabels
{
	inline const TCHAR* const Compositing = TEXT("VN_Compositing");
	inline const TCHAR* const MediaPlate = TEXT("VN_Composure_MediaPlate");
	inline const TCHAR* const Foreground = TEXT("VN_Composure_Foreground");
	inline const TCHAR* const Background = TEXT("VN_Composure_Background");
	inline const TCHAR* const Holdout = TEXT("VN_Composure_Holdout");
	inline const FName ForegroundLayer(TEXT("Foreground"));
	inline const FName HoldoutLayer(TEXT("Holdout"));

	inline bool IsSceneLabel(const FString& Label)
	{
		for (const TCHAR* const Scene : {Compositing, MediaPlate, Foreground, Background, Holdout})
		{
			if (Label.Equals(Scene, ESearchCase::IgnoreCase)) return true;
		}
		return false;
	}

	inline UWorld* EditorWorld()
	{
		return GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
	}
}
