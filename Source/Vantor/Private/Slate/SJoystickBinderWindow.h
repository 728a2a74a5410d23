// SJoystickBinderWindow: a small window asking the operator to move an axis or press a button of
// a joystick while the core waits for an input to bind. Nothing of the system opens it yet; it
// has no behaviour of its own.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateTypes.h"
#include "Widgets/SWindow.h"

class STextBlock;

class VANTOR_API SJoystickBinderWindow : public SWindow
{
public:
	SLATE_BEGIN_ARGS(SJoystickBinderWindow) : _Binding(nullptr) {}
	// Kept as given; which binding it names is for the feature that opens the window.
	SLATE_ARGUMENT(void*, Binding)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

private:
	void* Binding = nullptr;
	TSharedPtr<STextBlock> HeadingText;
	TSharedPtr<STextBlock> NameText;
	FTextBlockStyle HeadingStyle;
	FTextBlockStyle BodyStyle;
};
