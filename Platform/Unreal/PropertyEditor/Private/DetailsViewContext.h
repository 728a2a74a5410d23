// What a details view shares with its handles and rows: its listeners, its editing switch and
// the layouts it lays customized types out with.
#pragma once

#include "CoreMinimal.h"
#include "DetailsViewArgs.h"
#include "IDetailsView.h"

class FPropertyEditorModule;

struct FDetailsViewContext
{
	FDetailsViewArgs Args;
	FOnFinishedChangingProperties FinishedChangingProperties;
	FIsPropertyEditingEnabled IsPropertyEditingEnabled;
	const FPropertyEditorModule* PropertyEditor = nullptr;

	bool IsEditingEnabled() const { return !IsPropertyEditingEnabled.IsBound() || IsPropertyEditingEnabled.Execute(); }
};
