// FVirtualCameraSetup: what virtual-camera mode puts on the plug-in's camera while a plug-in
// viewport shows it: the anamorphic lens-distortion material. One per editor process.
#pragma once

#include "CameraMode/CameraModeSetup.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UMaterialInstanceDynamic;

// Exported for the tests, which check the camera's blendables.
class VANTOR_API FVirtualCameraSetup : public FCameraModeSetup
{
public:
	static FVirtualCameraSetup& Get();

	// Adds a fresh instance of the distortion material to the camera's post-process blendables.
	void Setup() override;
	// Removes that instance from the camera again.
	void Teardown() override;
	// Null outside the mode; the lens-distortion parameters are written into it.
	UMaterialInstanceDynamic* GetVirtualCameraMaterial() const;

private:
	TWeakObjectPtr<UMaterialInstanceDynamic> VirtualCameraMaterial;
};
