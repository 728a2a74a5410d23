// A review widget as the review panel reaches it: by the name of its function.
#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"

#include "ReviewWidgetFixture.generated.h"

UCLASS()
class VANTOREDITORTESTFIXTURES_API UReviewWidgetFixture : public UUserWidget
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void ReloadRating() { ++RatingReloads; }

	int32 RatingReloads = 0;
};
