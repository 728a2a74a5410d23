/*
 * Fills in the default camera class and viewport widget, and applies edits of these settings to
 * the running plugin. LoadSettings replaces missing values; with bReset it also puts both back to
 * their defaults, clears the HUD overlap and offers the anamorphic system. PostEditChangeProperty
 * sends a changed widget or camera through LoadSettings before the HUD or camera actor is rebuilt,
 * so that the rebuild finds a value set. An anamorphic change is kept only when the restart prompt
 * is answered with OK.
 */
#include "VantorConfig.h"

#include "Misc/MessageDialog.h"
#include "UnrealEdMisc.h"
#include "UObject/UnrealType.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#define LOCTEXT_NAMESPACE "VantorRuntime"

UVantorConfig::UVantorConfig()
{
	DefaultCameraClass = AVantorVirtualCameraActor::StaticClass();
	if (DefaultViewportWidget.IsNull())
	{
		DefaultViewportWidget = DefaultViewportWidgetPath;
	}
}

void UVantorConfig::LoadSettings(bool bReset)
{
	if (!DefaultCameraClass.IsNull())
	{
		DefaultCameraClass.LoadSynchronous();
	}
	if (DefaultViewportWidget.IsNull() || bReset)
	{
		UE_LOG(VantorLog, Log, TEXT("Vantor must have a valid viewport to use, loading default one now."));
		DefaultViewportWidget = DefaultViewportWidgetPath;
	}
	if (!DefaultCameraClass.IsNull() && !bReset)
	{
		return;
	}
	UE_LOG(VantorLog, Log, TEXT("Vantor must have a valid camera to use, loading default one now."));
	DefaultCameraClass = AVantorVirtualCameraActor::StaticClass();
	// A missing camera alone ends here; the HUD overlap and the anamorphic prompt belong to a
	// reset.
	if (!bReset)
	{
		return;
	}
	UE_LOG(VantorLog, Warning, TEXT("Vantor viewport doesn't overlap with the HUD by default, resetting it now."));
	OverlapsHUDWithViewport = false;
	if (!bUseUnrealAnamorphic
		&& ConfirmAnamorphicRestart(LOCTEXT("VantorAnamorphicEnableRestart", "To enable Vantor's Anamorphic system the editor requires a restart.")))
	{
		bUseUnrealAnamorphic = true;
		SaveAnamorphicChoice();
	}
}

#if WITH_EDITOR
void UVantorConfig::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	const FName Changed = PropertyChangedEvent.GetPropertyName();
	if (Changed == GET_MEMBER_NAME_CHECKED(UVantorConfig, bUseUnrealAnamorphic))
	{
		if (!ConfirmAnamorphicRestart(LOCTEXT("VantorAnamorphicToggleRestart", "To disable/enable Vantor's Anamorphic system the editor requires a restart.")))
		{
			// The property already holds the new value at this point, so a refusal flips it back
			// and saves that.
			bUseUnrealAnamorphic = !bUseUnrealAnamorphic;
			SaveConfig();
			return;
		}
		SaveAnamorphicChoice();
	}
	else if (Changed == GET_MEMBER_NAME_CHECKED(UVantorConfig, DefaultViewportWidget))
	{
		GetMutableDefault<UVantorConfig>()->LoadSettings(false);
		FVantorRuntimeDelegates::OnRecreateViewportsHUD.Broadcast();
	}
	else if (Changed == GET_MEMBER_NAME_CHECKED(UVantorConfig, DefaultCameraClass))
	{
		LoadSettings(false);
		FVantorRuntimeBehaviour::GetInstance()->RecreateVantorCameraActor();
	}
}
#endif

bool UVantorConfig::ConfirmAnamorphicRestart(const FText& Message)
{
	return FMessageDialog::Open(EAppMsgType::OkCancel, Message) == EAppReturnType::Ok;
}

void UVantorConfig::SaveAnamorphicChoice()
{
	// Saved before the restart, because the new editor session reads the choice from the config.
	SaveConfig();
	TryUpdateDefaultConfigFile();
	FUnrealEdMisc::Get().RestartEditor(false);
}

#undef LOCTEXT_NAMESPACE
