#include "Viewport/SAdditiveRecordingSettingsGUI.h"

#include "Widgets/SNullWidget.h"

void SAdditiveRecordingSettings::Construct(const FArguments& /*InArgs*/)
{
	// The channel rows and the Cancel and Record buttons come with the additive recording panel.
	ChildSlot[SNullWidget::NullWidget];
}
