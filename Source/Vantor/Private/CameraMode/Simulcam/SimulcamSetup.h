// FSimulcamSetup: what Simulcam needs of the editor and the open level, in the order it is
// missing: the project's alpha-channel setting, an editor restart after switching it on, and the
// compositing set-up "VN_Compositing" in the current level. One per editor process.
#pragma once

#include "CameraMode/CameraModeSetup.h"
#include "CoreMinimal.h"
#include "Records/VantorCameraStructs.h"
#include "UObject/WeakObjectPtr.h"

class ACompositingElement;
class UMediaTexture;

// Exported for the tests, which set Simulcam up as a user would.
class VANTOR_API FSimulcamSetup : public FCameraModeSetup
{
public:
	static FSimulcamSetup& Get();

	bool IsAlphaChannelSettingMissing() const;
	bool IsRestartRequired() const { return bRestartRequired; }
	bool NeedsSetupInCurrentLevel() const;
	bool IsSimulcamSetUp() const;
	// The plug-in menu's Simulcam entry names the first missing step.
	FText GetMenuLabel() const;
	FText GetMenuTooltip() const;

	// Switches the setting on and saves it; it takes effect after a restart.
	void EnableAlphaChannelSetting();
	void RestartEditor();
	// Places the compositing set-up in the current level.
	void Setup() override;
	// Destroys the compositing set-up that Setup placed.
	void Teardown() override;
	// Checks the media plate's keyer; adds the default key colour when asked and none is set.
	void ValidateChromaKeyer(bool bAddDefaultKeyColor);
	// The composite's colour conversion from the output colour space to the equipped camera's;
	// on only when the two differ.
	void UpdateColorConversion();
	// The same from the given camera's colour space: a metadata track's camera.
	void UpdateColorConversionFromMetadata(const FCameraProfileSettings& Camera);
	// The media plate "VN_Composure_MediaPlate" under the main compositing element runs on its
	// own and has an enabled video input.
	bool IsMediaPlateValid() const;
	// Chooses the media plate's video feed: the sample video while the developer setting asks for
	// it, else the SDI media bundle unless told to skip it, else none.
	void SetupSDIFeed(bool bSkipMediaBundle);
	// Puts the texture on the media plate; the plate's video input and auto-run are on exactly
	// when there is one.
	void SetMediaTexture(UMediaTexture* Texture);

private:
	ACompositingElement* FindCompositingInCurrentLevel() const;
	static ACompositingElement* FindMediaPlate();
	bool HasCompositingInCurrentLevel() const { return FindCompositingInCurrentLevel() != nullptr; }

	bool bRestartRequired = false;
	TWeakObjectPtr<ACompositingElement> PlacedCompositing;
};
