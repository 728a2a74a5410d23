// UVantorReviewPanelWidget: the native class of the plug-in's own review panel widget Blueprint
// ("/Vantor/VantorReviewPanel"): a "SearchField" text box over the project's takes, a click on a
// take selecting it for review, and the functions the review page calls by name.
#pragma once

#include "CoreMinimal.h"
#include "Components/EditableTextBox.h"
#include "EditorUtilityWidget.h"

#include "VantorReviewPanelWidget.generated.h"


UCLASS(Abstract)
class VANTOR_API UVantorReviewPanelWidget : public UEditorUtilityWidget
{
	GENERATED_BODY()

public:
	// Selects the take for review, as a click on it does.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review")
	void SetRecordingID(int32 RecordingID);

	// The reviewed take's rating is read again.
	UFUNCTION(BlueprintCallable, Category = "Vantor|Review")
	void ReloadRating();

	int32 GetRatingReloads() const { return RatingReloads; }

protected:
	void NativeOnInitialized() override;
	TSharedRef<SWidget> RebuildWidget() override;

private:
	UPROPERTY()
	TObjectPtr<UEditableTextBox> SearchField;

	int32 RatingReloads = 0;
};
