// ISettingsModule: the editor's settings pages, by container ("Project", "Editor"), category and
// section. The module "Settings" is loaded by the editor at start-up.
#pragma once

#include "ISettingsSection.h"
#include "Modules/ModuleInterface.h"

class UNREALED_API ISettingsModule : public IModuleInterface
{
public:
	virtual ISettingsSectionPtr RegisterSettings(const FName& ContainerName, const FName& CategoryName, const FName& SectionName,
		const FText& DisplayName, const FText& Description, const TWeakObjectPtr<UObject>& SettingsObject) = 0;
	virtual void UnregisterSettings(const FName& ContainerName, const FName& CategoryName, const FName& SectionName) = 0;
	// Null when no such page is registered.
	virtual ISettingsSectionPtr FindSection(const FName& ContainerName, const FName& CategoryName, const FName& SectionName) const = 0;
};
