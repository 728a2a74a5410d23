// IDetailsView: a details panel over objects: under their categories, one row per editable
// property, a name widget then a value widget, laid out from reflection and the registered
// property-type customizations. A layout lives until the view rebuilds it.
#pragma once

#include "CoreMinimal.h"
#include "DetailsViewArgs.h"
#include "UObject/UnrealType.h"
#include "Widgets/SCompoundWidget.h"

DECLARE_MULTICAST_DELEGATE_OneParam(FOnFinishedChangingProperties, const FPropertyChangedEvent&);
DECLARE_DELEGATE_RetVal(bool, FIsPropertyEditingEnabled);

class PROPERTYEDITOR_API IDetailsView : public SCompoundWidget
{
public:
	virtual void SetObject(UObject* InObject, bool bForceRefresh = false) = 0;
	virtual void SetObjects(const TArray<UObject*>& InObjects, bool bForceRefresh = false, bool bOverrideLock = false) = 0;
	virtual const TArray<TWeakObjectPtr<UObject>>& GetSelectedObjects() const = 0;
	// While it returns false every value widget is disabled.
	virtual void SetIsPropertyEditingEnabledDelegate(FIsPropertyEditingEnabled IsPropertyEditingEnabled) = 0;
	virtual bool IsPropertyEditingEnabled() const = 0;
	// After a property was set, with the member property of the edited object or struct.
	virtual FOnFinishedChangingProperties& OnFinishedChangingProperties() const = 0;
	// Lays the rows out again from the current values.
	virtual void ForceRefresh() = 0;
};
