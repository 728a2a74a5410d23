// The setup window's state-coloured buttons, shared by its tracking pages.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorTrackingStructs.h"

class SWidget;

// A tracking page's connect button: caption, tooltip and colour by the tracker's state; a click
// stops a running tracker (then runs AfterShutdown), or chooses the page's mode and connects.
struct FTrackingConnectButtonTexts
{
	FString Captions[3];
	FString ToolTips[3];
};
TSharedRef<SWidget> MakeTrackingConnectButton(EUTrackingMode Mode, const FTrackingConnectButtonTexts& Texts, bool bConnectWhenModeRefused,
	TAttribute<bool> IsEnabled = true, TFunction<void()> AfterShutdown = nullptr);
// Whether the tracker is Stopped: the tracker settings rows are editable only then.
bool IsTrackingStopped();
// Grey while stopped, yellow while running, green once connected.
FLinearColor ConnectionStateColor(uint8 State);
