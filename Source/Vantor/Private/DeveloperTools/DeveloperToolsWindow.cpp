#include "DeveloperTools/DeveloperToolsWindow.h"

#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "VantorFunctions.h"
#include "VirtualCameraPluginSettings.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillToggle.h"
#include "Widgets/Text/STextBlock.h"

TSharedRef<SDockTab> FDeveloperToolsWindow::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	return SNew(SDockTab).TabRole(ETabRole::NomadTab)
		[
			SNew(SBorder)
			.BorderBackgroundColor(FLinearColor(0.3f, 0.3f, 0.3f, 1.0f))
			[
				SNew(SScrollBox)
				+ SScrollBox::Slot()
				[
					SNew(Quill::Section).Title(TEXT("Vantor Developer Settings"))
					+ Quill::Section::Slot()[SNew(Quill::Toggle)
						.Label(TEXT("Show sample SDI Feed"))
						.IsChecked_Lambda([]() { return GetDefault<UVirtualCameraPluginSettings>()->bShowSampleSDIFeed; })
						.OnToggled_Raw(this, &FDeveloperToolsWindow::OnShowSampleSDIFeedChanged)]
					+ Quill::Section::Slot()[SNew(STextBlock).Text(FText::FromString(TEXT("Further developer options belong in this section.")))]
				]
			]
		];
}

void FDeveloperToolsWindow::OnShowSampleSDIFeedChanged(bool bValue)
{
	UVirtualCameraPluginSettings* Settings = GetMutableDefault<UVirtualCameraPluginSettings>();
	Settings->PreTransaction(FText::FromString(TEXT("Set Show Sample SDI Feed")));
	Settings->bShowSampleSDIFeed = bValue;
	Settings->PostTransaction();
	if (UVantorFunctions::GetApplicationMode() == EUApplicationMode::Simulcam) FSimulcamSetup::Get().SetupSDIFeed(bValue);
}
