// A user widget of a project's own, shown as one text.
#pragma once

#include "Blueprint/UserWidget.h"

#include "UserWidgetFixture.generated.h"

UCLASS()
class STANDINFIXTURES_API UStandInUserWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	// How often the Slate widget was built.
	int32 Builds = 0;

protected:
	TSharedRef<SWidget> RebuildWidget() override;
};
