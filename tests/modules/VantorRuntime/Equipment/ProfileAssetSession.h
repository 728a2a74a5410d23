// An editor session for the profile asset tests: takes start at once and the camera settings
// an asset test equips are put back afterwards.
#pragma once

#include "Behaviour/EditorSession.h"

#include "AssetToolsModule.h"
#include "Modules/ModuleManager.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/RecApi.h"

class FProfileAssetSession : public FEditorSession
{
protected:
	void SetUp() override
	{
		FEditorSession::SetUp();
		Tessaly::API::CAM_GetCameraSettings(&CameraBefore);
		// The takes here start at once, whatever pre-roll an earlier test left behind.
		Tessaly::API::REC_GetRecordingSettings(&RecordingBefore);
		Tessaly::RecordingSettings Recording = RecordingBefore;
		Recording.PreRollSeconds = 0.0f;
		Tessaly::API::REC_SetRecordingSettings(&Recording, 0);
	}

	void TearDown() override
	{
		Tessaly::API::CAM_SetCameraSettings(&CameraBefore);
		Tessaly::API::REC_SetRecordingSettings(&RecordingBefore, 0);
		FEditorSession::TearDown();
	}

	template <typename AssetType>
	static AssetType* NewProfileAsset(const FString& Name, const TCHAR* Folder)
	{
		IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
		return Cast<AssetType>(AssetTools.CreateAsset(Name, Folder, AssetType::StaticClass(), nullptr));
	}

	Tessaly::CameraSettings CameraBefore;
	Tessaly::RecordingSettings RecordingBefore;
};
