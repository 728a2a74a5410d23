#include "Windows/BindingsGUI.h"

#include "Converters/CoreTextConverters.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SQuillListView.h"

#include "Tessaly/API/CtrlApi.h"

TSharedRef<SDockTab> FBindingsGUI::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	return SNew(SDockTab).TabRole(ETabRole::NomadTab);
}

void FBindingsGUI::RefreshBindings()
{
	CameraBindingNames.Reset();
	ActionBindingNames.Reset();
	const int32 NumCameraBindings = Tessaly::API::CTRL_GetNumCameraBindings();
	for (int32 Index = 0; Index < NumCameraBindings; ++Index)
	{
		Tessaly::CameraBinding Binding;
		if (Tessaly::API::CTRL_GetCameraBindingAtIndex(Index, &Binding)) CameraBindingNames.Add(CoreStringToFString(Binding.Name));
	}
	const int32 NumActionBindings = Tessaly::API::CTRL_GetNumActionBindings();
	for (int32 Index = 0; Index < NumActionBindings; ++Index)
	{
		Tessaly::ActionBinding Binding;
		if (Tessaly::API::CTRL_GetActionBindingAtIndex(Index, &Binding)) ActionBindingNames.Add(CoreStringToFString(Binding.Name));
	}
}

void FBindingsGUI::ClearSelection()
{
	SelectedRow = -1;
	if (BindingsList) BindingsList->SetSelectedRow(-1);
}
