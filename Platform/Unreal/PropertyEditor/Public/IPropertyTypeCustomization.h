// IPropertyTypeCustomization: how the details panel shows properties of one type.
#pragma once

#include "CoreMinimal.h"

class IPropertyTypeCustomization : public TSharedFromThis<IPropertyTypeCustomization>
{
public:
	virtual ~IPropertyTypeCustomization() = default;
};

// Decides, per object, whether a registered customization applies; none means it always does.
class IPropertyTypeIdentifier
{
public:
	virtual ~IPropertyTypeIdentifier() = default;
};

DECLARE_DELEGATE_RetVal(TSharedRef<IPropertyTypeCustomization>, FOnGetPropertyTypeCustomizationInstance);
