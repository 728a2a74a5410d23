// IDetailChildrenBuilder: where a property-type customization puts the rows under its property.
#pragma once

#include "CoreMinimal.h"

class FDetailWidgetRow;
class IDetailPropertyRow;
class IPropertyHandle;

class IDetailChildrenBuilder
{
public:
	virtual ~IDetailChildrenBuilder() = default;
	virtual IDetailPropertyRow& AddProperty(TSharedRef<IPropertyHandle> PropertyHandle) = 0;
	// The search text finds the row when the view is filtered.
	virtual FDetailWidgetRow& AddCustomRow(const FText& SearchString) = 0;
};
