// IStructureDetailsView: a details panel over one struct instance.
#pragma once

#include "CoreMinimal.h"
#include "IDetailsView.h"

// Lets a caller swap the struct shown, retitle the panel and listen for finished edits, and hands
// out the panel as a view or a plain widget.
class FStructOnScope;
class SWidget;

class IStructureDetailsView
{
public:
	virtual ~IStructureDetailsView() = default;
	virtual IDetailsView* GetDetailsView() = 0;
	virtual TSharedPtr<SWidget> GetWidget() = 0;
	virtual void SetStructureData(TSharedPtr<FStructOnScope> StructData) = 0;
	virtual FOnFinishedChangingProperties& GetOnFinishedChangingPropertiesDelegate() = 0;
	virtual void SetCustomName(const FText& Text) = 0;
};
