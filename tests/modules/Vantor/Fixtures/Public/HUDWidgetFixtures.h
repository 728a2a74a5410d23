// HUD widget classes a project could name in the plug-in settings: one with the whole contract,
// one whose functions and flag have other types, and a user widget that is no editor utility
// widget. Their functions do nothing: the tests watch the calls made by name.
#pragma once

#include "CoreMinimal.h"
#include "EditorUtilityWidget.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorIdentifierStructs.h"

#include "HUDWidgetFixtures.generated.h"

UCLASS()
class VANTOREDITORTESTFIXTURES_API UProjectHUDFixture : public UEditorUtilityWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	void SetID(int64 ViewportID);
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	void SetHUDConfiguration(EUApplicationMode Mode);
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	void OnLensChanged(FVantorIdentifier Lens);
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	void LoadLensOptions();
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	void SetViewportSize(FVector2D Size);

	UPROPERTY(BlueprintReadWrite, Category = "Fixture")
	bool bOverlapViewport = false;
};

// The contract's names with other parameter types, and the flag as a number.
UCLASS()
class VANTOREDITORTESTFIXTURES_API UMistypedHUDFixture : public UEditorUtilityWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	void SetID(FString ViewportID);
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	void SetHUDConfiguration(FVector Mode);
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	void OnLensChanged(float Lens);
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	void LoadLensOptions(int32 Count);
	UFUNCTION(BlueprintCallable, Category = "Fixture")
	void SetViewportSize(double Width, double Height);

	UPROPERTY(BlueprintReadWrite, Category = "Fixture")
	int32 bOverlapViewport = 7;
};

UCLASS()
class VANTOREDITORTESTFIXTURES_API UPlainUserWidgetFixture : public UUserWidget
{
	GENERATED_BODY()
};
