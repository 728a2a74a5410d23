// ISettingsSection: one page of the editor's settings, showing a settings object.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"

DECLARE_DELEGATE_RetVal(bool, FOnSettingsSectionResetDefaults);

class UNREALED_API ISettingsSection
{
public:
	virtual ~ISettingsSection() = default;
	virtual FName GetName() const = 0;
	virtual FText GetDisplayName() const = 0;
	virtual FText GetDescription() const = 0;
	virtual TWeakObjectPtr<UObject> GetSettingsObject() const = 0;
	virtual FOnSettingsSectionResetDefaults& OnResetDefaults() = 0;
	// What the page's reset-to-defaults button does: the bound handler, else nothing.
	virtual bool ResetDefaults() = 0;
};

using ISettingsSectionPtr = TSharedPtr<ISettingsSection>;
