// FVirtualCameraSetup: what virtual-camera mode puts in place while a plug-in viewport shows it:
// the plug-in's anamorphic view extension (unless the engine's own squeeze is used) and the
// anamorphic lens-distortion material on the plug-in's camera; a map change puts them on the new
// world's camera. One per editor process.
#pragma once

#include "CameraMode/CameraModeSetup.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class FAnamorphicViewExtension;
class UMaterialInstanceDynamic;
class UWorld;
enum class EMapChangeType : uint8;

// Exported for the tests, which check the camera's blendables.
class VANTOR_API FVirtualCameraSetup : public FCameraModeSetup
{
public:
	// The set-up, listening to the level editor's map changes.
	static FVirtualCameraSetup& Get();
	// Stops listening to map changes, at the editor module's shut-down; loads nothing.
	static void UnbindMapChanged();

	// The view extension unless the engine squeezes, and a fresh instance of the distortion
	// material in the camera's post-process blendables.
	void Setup() override;
	// Releases the extension and takes that instance off the camera again.
	void Teardown() override;
	// Null outside the mode; the lens-distortion parameters are written into it.
	UMaterialInstanceDynamic* GetVirtualCameraMaterial() const;
	// Null outside the mode and while the engine squeezes.
	TSharedPtr<FAnamorphicViewExtension, ESPMode::ThreadSafe> GetViewExtension() const { return ViewExtension; }

private:
	static FVirtualCameraSetup& Instance();
	void BindMapChanged();
	// In virtual-camera mode with a plug-in viewport: a loaded or new map gets the mode, a world
	// torn down loses it.
	void HandleMapChanged(UWorld* World, EMapChangeType ChangeType);

	TSharedPtr<FAnamorphicViewExtension, ESPMode::ThreadSafe> ViewExtension;
	TWeakObjectPtr<UMaterialInstanceDynamic> VirtualCameraMaterial;
	FDelegateHandle MapChangedHandle;
	// While Setup makes the camera actor.
	bool bSettingUp = false;
};
