// UVantorHUDWidget: the native class of the plug-in's own HUD widget Blueprint. It offers the
// functions and the flag the plug-in viewport drives by name, and shows the equipped lens's name.
#pragma once

#include "CoreMinimal.h"
#include "EditorUtilityWidget.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorIdentifierStructs.h"

#include "VantorHUDWidget.generated.h"

class STextBlock;

UCLASS(Abstract)
class VANTOR_API UVantorHUDWidget : public UEditorUtilityWidget
{
	GENERATED_BODY()

public:
	// The id of the preview viewport widget the HUD is shown over.
	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD")
	void SetID(int64 ViewportID);

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD")
	void SetHUDConfiguration(EUApplicationMode Mode);

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD")
	void OnLensChanged(FVantorIdentifier Lens);

	// The lenses changed: the equipped one's name is read again.
	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD")
	void LoadLensOptions();

	UFUNCTION(BlueprintCallable, Category = "Vantor|HUD")
	void SetViewportSize(FVector2D Size);

	// Whether the HUD is drawn over the camera's picture rather than beside it.
	UPROPERTY(BlueprintReadWrite, Category = "Vantor|HUD")
	bool bOverlapViewport = false;

	int64 GetViewportID() const { return ViewportID; }
	EUApplicationMode GetApplicationMode() const { return ApplicationMode; }
	FVector2D GetViewportSize() const { return ViewportSize; }
	const FText& GetLensName() const { return LensName; }

protected:
	TSharedRef<SWidget> RebuildWidget() override;

private:
	void ReadEquippedLensName();

	int64 ViewportID = 0;
	EUApplicationMode ApplicationMode = EUApplicationMode::VirtualCamera;
	FVector2D ViewportSize = FVector2D::ZeroVector;
	FText LensName;
};
