// SResetToDefaultMenu: the details panel's reset arrow, here in its form without property
// handles: it asks its owner whether the value differs from the default and, from its menu's one
// entry, resets it; while the value is the default it takes VisibilityWhenDefault (hidden unless
// told otherwise).
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

DECLARE_DELEGATE_RetVal(FText, FOnGetResetToDefaultText);

class PROPERTYEDITOR_API SResetToDefaultMenu : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SResetToDefaultMenu) : _VisibilityWhenDefault(EVisibility::Hidden) {}
	SLATE_ATTRIBUTE(bool, DiffersFromDefault)
	SLATE_EVENT(FSimpleDelegate, OnResetToDefault)
	SLATE_EVENT(FOnGetResetToDefaultText, OnGetResetToDefaultText)
	SLATE_ARGUMENT(EVisibility, VisibilityWhenDefault)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

protected:
	TAttribute<bool> DiffersFromDefault;
	FSimpleDelegate OnResetToDefault;
	FOnGetResetToDefaultText OnGetResetToDefaultText;
	EVisibility VisibilityWhenDefault = EVisibility::Hidden;

private:
	TSharedRef<SWidget> MakeMenu();
};
