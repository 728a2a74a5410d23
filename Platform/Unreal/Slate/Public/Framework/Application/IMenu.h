// IMenu: a menu the application shows in a popup over every window, until it is dismissed.
#pragma once

#include "CoreMinimal.h"
#include "Types/SlateEnums.h"

class SWidget;
class SWindow;

enum class EPopupMethod : uint8 { CreateNewWindow, UseCurrentWindow };

class IMenu
{
public:
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnMenuDismissed, TSharedRef<IMenu>);

	virtual ~IMenu() = default;
	virtual EPopupMethod GetPopupMethod() const = 0;
	virtual TSharedPtr<SWindow> GetParentWindow() const = 0;
	virtual TSharedPtr<SWindow> GetOwnedWindow() const = 0;
	virtual TSharedPtr<SWidget> GetContent() const = 0;
	virtual FOnMenuDismissed& GetOnMenuDismissed() = 0;
	virtual void Dismiss() = 0;
	virtual bool UsingApplicationMenuStack() const = 0;
};
