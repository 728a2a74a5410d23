/*
 * Brackets edits of the settings object in an editor transaction, which PreTransaction opens and
 * PostTransaction must close.
 */
#include "VirtualCameraPluginSettings.h"

#include "Editor.h"

void UVirtualCameraPluginSettings::PreTransaction(const FText& Description)
{
	GEditor->BeginTransaction(Description);
	Modify();
}

void UVirtualCameraPluginSettings::PostTransaction()
{
	GEditor->EndTransaction();
}

void UVirtualCameraPluginSettings::Save()
{
	SaveConfig();
}
