// FDetailsViewArgs: how a details view is made.
#pragma once

#include "CoreMinimal.h"

class FDetailsNameWidgetOverrideCustomization;
class FNotifyHook;

struct FDetailsViewArgs
{
	enum ENameAreaSettings
	{
		HideNameArea,
		ObjectsUseNameArea,
		ActorsUseNameArea,
		ComponentsAndActorsUseNameArea,
	};

	ENameAreaSettings NameAreaSettings = ActorsUseNameArea;
	bool bUpdatesFromSelection = false;
	bool bLockable = true;
	bool bAllowSearch = true;
	bool bHideSelectionTip = false;
	bool bSearchInitialKeyFocus = false;
	bool bAllowMultipleTopLevelObjects = false;
	bool bShowOptions = true;
	bool bShowPropertyMatrixButton = true;
	bool bShowModifiedPropertiesOption = true;
	bool bShowScrollBar = true;
	bool bAllowFavoriteSystem = true;
	bool bShowObjectLabel = true;
	// Every property of the top level is shown, not only the editable ones (a function's parameters).
	bool bForceHiddenPropertyVisibility = false;
	// The name column's share of the row's width.
	float ColumnWidth = 0.65f;
	FNotifyHook* NotifyHook = nullptr;
	TSharedPtr<FDetailsNameWidgetOverrideCustomization> DetailsNameWidgetOverrideCustomization;
	FName ViewIdentifier;
};

// Which kinds of properties a structure view shows.
struct FStructureDetailsViewArgs
{
	bool bShowObjects = true;
	bool bShowAssets = true;
	bool bShowClasses = true;
	bool bShowInterfaces = true;
};
