// IDetailPropertyRow: a property's standard row, added by a customization's children builder.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Visibility.h"

class IPropertyHandle;

// The setters return a row reference so that a customization can chain its adjustments in one
// statement.
class IDetailPropertyRow
{
public:
	virtual ~IDetailPropertyRow() = default;
	virtual IDetailPropertyRow& DisplayName(const FText& InDisplayName) = 0;
	virtual IDetailPropertyRow& ToolTip(const FText& InToolTip) = 0;
	// An attribute can be a constant or a bound function that is evaluated again later.
	virtual IDetailPropertyRow& Visibility(TAttribute<EVisibility> InVisibility) = 0;
	virtual IDetailPropertyRow& IsEnabled(TAttribute<bool> InIsEnabled) = 0;
	virtual TSharedPtr<IPropertyHandle> GetPropertyHandle() const = 0;
};
