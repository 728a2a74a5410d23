// SAdditiveRecordingSettings: the panel the plug-in viewport lays over its picture while an
// additive take waits to be recorded: per channel whether the reviewed take's data is kept and
// whether live data is added, the additive pre-roll, and Cancel and Record. It keeps no state:
// every row reads the core's settings and writes the whole record back at each change.
#pragma once

#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

struct FAdditiveRecordingSettings;

class SAdditiveRecordingSettings : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SAdditiveRecordingSettings) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

private:
	TSharedRef<SWidget> MakeChannelRow(const TCHAR* Name, uint8 FAdditiveRecordingSettings::*Channel);
	void HandleRecordClicked();
};
