// A details panel over the equipped lens's settings, in a window of its own, as the lens editor
// shows them.
#include "../WindowPictures.h"

#include "Framework/Application/SlateApplication.h"
#include "Lenses/VantorLensProfile.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "UObject/StructOnScope.h"
#include "VantorFunctions.h"
#include "Widgets/SWindow.h"

namespace VantorDuties
{
	namespace
	{
		TSharedPtr<SWindow> LensSettingsWindow;

		bool OpenLensSettings(const FDutyFrames&)
		{
			const TSharedRef<FStructOnScope> Settings = MakeShared<FStructOnScope>(FLensProfileSettings::StaticStruct());
			*reinterpret_cast<FLensProfileSettings*>(Settings->GetStructMemory()) = UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens());
			FDetailsViewArgs Args;
			Args.NameAreaSettings = FDetailsViewArgs::HideNameArea;
			const TSharedRef<IStructureDetailsView> Details = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"))
				.CreateStructureDetailView(Args, FStructureDetailsViewArgs(), Settings, FText::FromString(TEXT("Equipped lens")));
			LensSettingsWindow = FSlateApplication::Get().AddWindow(SNew(SWindow).Title(FText::FromString(TEXT("Lens Settings"))).ClientSize(FVector2D(720.0, 600.0))
				[Details->GetWidget().ToSharedRef()]);
			return true;
		}

		bool PictureLensSettings(const FDutyFrames&, FString& Report)
		{
			const TSharedPtr<SWindow> Window = MoveTemp(LensSettingsWindow);
			if (!Window)
			{
				Report = TEXT("equipped lens's settings details are not open");
				return false;
			}
			return PictureAndCloseWindow(Window.ToSharedRef(), TEXT("LensSettingsDetails.png"), TEXT("equipped lens's settings details"), Report);
		}

		const FWindowPictureRegistrar Registrar({300, &OpenLensSettings, &PictureLensSettings});
	}
}
