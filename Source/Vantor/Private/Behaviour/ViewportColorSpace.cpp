/*
 * Gives the OpenColorIO display configuration of each live plug-in viewport the settings held by
 * VantorOCIOConfig, and drops list entries whose client is gone.
 */
#include "Behaviour/VirtualCameraBehaviour.h"

#include "Color/VantorOCIOConfig.h"
#include "IOpenColorIOModule.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewports/VirtualCameraViewportClient.h"

void ApplyOutputColorSpaceToViewports()
{
	FVantorRuntimeBehaviour* Runtime = FVantorRuntimeBehaviour::GetInstance();
	FOpenColorIODisplayManager& DisplayManager = IOpenColorIOModule::Get().GetDisplayManager();
	VantorOCIOConfig& Config = VantorOCIOConfig::Get();
	// A fresh copy at every step: removing an entry shifts the ones after it.
	for (int32 Index = 0; Index < Runtime->GetActiveVantorViewports().Num();)
	{
		const TSharedPtr<FVirtualCameraViewportClient> Client = Runtime->GetActiveVantorViewports()[Index].Pin();
		if (!Client)
		{
			// The index stays put after a removal: with a dead entry at 0 and live ones at 1 and
			// 2, the live ones move to 0 and 1, and the next pass looks at 0 again.
			Runtime->RemoveVantorViewport(Index);
			continue;
		}
		if (Client->ParentLevelViewport.IsValid())
		{
			Config.SetDisplayConfigurationForViewport(DisplayManager.FindOrAddDisplayConfiguration(Client.Get()));
			// The capture client counts only while its scene viewport exists; otherwise this is
			// null and the step is skipped.
			if (const TSharedPtr<FLevelEditorViewportClient> Secondary = Client->CaptureSceneViewport ? Client->CaptureViewportClient : nullptr)
			{
				Config.SetDisplayConfigurationForViewport(DisplayManager.FindOrAddDisplayConfiguration(Secondary.Get()));
			}
		}
		++Index;
	}
}
