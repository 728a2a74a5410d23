#include "CameraMode/Simulcam/SimulcamSetup.h"

#define LOCTEXT_NAMESPACE "FSimulcamSetup"

FText FSimulcamSetup::GetMenuLabel() const
{
	if (IsAlphaChannelSettingMissing()) return LOCTEXT("SimulcamProjectSettingLabel", "Simulcam: Project Setting");
	if (IsRestartRequired()) return LOCTEXT("SimulcamRestartLabel", "Simulcam: Restart Editor");
	if (NeedsSetupInCurrentLevel()) return LOCTEXT("SimulcamSetupLabel", "Simulcam: Setup");
	return LOCTEXT("SimulcamLabel", "Simulcam");
}

FText FSimulcamSetup::GetMenuTooltip() const
{
	if (IsAlphaChannelSettingMissing()) return LOCTEXT("SimulcamProjectSettingTooltip", "Setup alpha channel project setting for Simulcam");
	if (IsRestartRequired()) return LOCTEXT("SimulcamRestartTooltip", "Restart editor for alpha channel project setting to be effective");
	if (NeedsSetupInCurrentLevel()) return LOCTEXT("SimulcamSetupTooltip", "Setup Simulcam in current level");
	return LOCTEXT("SimulcamTooltip", "Bring up Simulcam window");
}

#undef LOCTEXT_NAMESPACE
