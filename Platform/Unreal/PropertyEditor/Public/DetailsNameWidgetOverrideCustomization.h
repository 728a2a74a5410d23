// FDetailsNameWidgetOverrideCustomization: applied by a details view to every row's name widget.
#pragma once

#include "CoreMinimal.h"

class FPropertyPath;
class SWidget;

class PROPERTYEDITOR_API FDetailsNameWidgetOverrideCustomization : public TSharedFromThis<FDetailsNameWidgetOverrideCustomization>
{
public:
	FDetailsNameWidgetOverrideCustomization() = default;
	virtual ~FDetailsNameWidgetOverrideCustomization() = default;
	// The name widget to show in place of InnerNameContent; unchanged unless overridden.
	virtual TSharedRef<SWidget> CustomizeName(TSharedRef<SWidget> InnerNameContent, FPropertyPath& /*Path*/) { return InnerNameContent; }
};
