// ICompElementEditorModule: the Composure panel's editor module ("ComposureLayersEditor").
#pragma once

#include "ICompElementManager.h"
#include "Modules/ModuleInterface.h"
#include "Templates/SharedPointer.h"

class COMPOSURE_API ICompElementEditorModule : public IModuleInterface
{
public:
	static ICompElementEditorModule& Get();
	// A TSharedPtr, unlike a TSharedRef, can be null, so callers have to test the manager before
	// using it.
	virtual TSharedPtr<ICompElementManager> GetCompElementManager() = 0;
};
