// UVantorConfig: the plug-in's page in the project settings, stored in the engine's config.
#pragma once

#include "Camera/VantorVirtualCameraActor.h"
#include "CoreMinimal.h"
#include "UObject/SoftObjectPtr.h"

#include "VantorConfig.generated.h"

/** A class that is responsible for Plugin settings for Vantor via Project Settings in Unreal. */
UCLASS(config = Engine)
class VANTORRUNTIME_API UVantorConfig : public UObject
{
	GENERATED_BODY()

public:
	UVantorConfig();

	// Fills in a missing viewport widget or camera class; with bReset also puts the HUD overlap
	// back and offers the restart that turns the engine's anamorphic squeeze on.
	void LoadSettings(bool bReset);

#if WITH_EDITOR
	void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif

	/** EditorUtilityWidget to display/use whilst using a Vantor viewport */
	UPROPERTY(config, EditAnywhere, Category = "Viewport Settings", meta = (DisplayName = "Viewport Widget HUD", AllowedClasses = "/Script/Blutility.EditorUtilityWidgetBlueprint"))
	FSoftObjectPath DefaultViewportWidget;

	/** Should the Vantor Viewport HUD overlap with the camera view (By default the HUD will be black on the black bars). */
	UPROPERTY(config, EditAnywhere, Category = "Viewport Settings", meta = (DisplayName = "Overlap HUD with Viewport"))
	bool OverlapsHUDWithViewport = false;

	/** 'AVantorVirtualCameraActor' class to use when creating a Camera for use in a Vantor viewport */
	UPROPERTY(config, EditAnywhere, Category = "Camera Settings", meta = (DisplayName = "Virtual Camera Class"))
	TSoftClassPtr<AVantorVirtualCameraActor> DefaultCameraClass;

	/**
	 * Whether to use the Unreal 5.1 Anamorphic Camera Squeeze or to use Vantors Anamorphic Camera Squeeze
	 * Note: For use within Unreal 5.1 only.
	 */
	UPROPERTY(config, EditAnywhere, Category = "Camera Settings")
	bool bUseUnrealAnamorphic = true;

	/**
	 * Should this Unreal Instance be the Camera Operator AND Server for Vantor when in a Multi-User session,
	 * * A 'Camera Operator' will be the ONLY instance in control of Tracking (e.g: Only the Camera Operator can send ARKit Tracking to Vantor from the CompanionApp).
	 * * A 'Server' as it will send its Recordings,Snapshots and Settings over to other Multi-User clients on initial connection.
	 */
	UPROPERTY(config, EditAnywhere, Category = "Multi-User Settings")
	bool bIsCameraOperatorAndServer = false;

	/**
	 * Whether to sync the state of the viewports across to all Multi-User clients, e.g if bSyncViewportState is TRUE it will do the following:
	 * * Whenever a user switches to a Vantor Viewport all clients will be forced to a Vantor Viewport, If it is then closed all clients will exit the Vantor viewport also.
	 */
	UPROPERTY(config, EditAnywhere, Category = "Multi-User Settings")
	bool bSyncViewportState = false;

	// The plug-in's own HUD widget.
	FString DefaultViewportWidgetPath = TEXT("/Vantor/ViewportGUI.ViewportGUI");

private:
	// Asks for the editor restart that a change of the anamorphic switch needs; false when the
	// user cancels.
	static bool ConfirmAnamorphicRestart(const FText& Message);
	void SaveAnamorphicChoice();
};
