/*
 * Wraps the plug-in's level viewport widget as a pane of the level editor's layout. The
 * constructor builds the widget and registers its client with the runtime; the other methods pass
 * the editor's requests on to the inner level viewport. Widget is a shared reference and so not
 * null, which is why they use it untested.
 */
#include "Vantor/VantorViewportLayoutEntity.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Editor.h"
#include "Framework/Application/SlateApplication.h"
#include "LevelEditorViewport.h"
#include "SLevelViewport.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewport/SVirtualCameraLevelViewport.h"
#include "Viewports/VirtualCameraViewportClient.h"

const FName VantorViewportTypeName(TEXT("Vantor Viewport"));

FVantorViewportLayoutEntity::FVantorViewportLayoutEntity(const FAssetEditorViewportConstructionArgs& ConstructionArgs, TSharedPtr<ILevelEditor> InLevelEditor)
	: Widget(SNew(SVirtualCameraLevelViewport).ParentLayout(ConstructionArgs.ParentLayout).ConfigKey(ConstructionArgs.ConfigKey).ParentLevelEditor(InLevelEditor))
{
	// The widget must exist before this, as its client is what gets registered; Widget is built in
	// the initializer list.
	FVantorRuntimeBehaviour::GetInstance()->RegisterViewport(Widget->GetViewportClient());
	FVirtualCameraBehaviour::GetInstance();
	ApplyOutputColorSpaceToViewports();
}

FVantorViewportLayoutEntity::~FVantorViewportLayoutEntity() = default;

TSharedRef<SWidget> FVantorViewportLayoutEntity::AsWidget() const
{
	return Widget;
}

void FVantorViewportLayoutEntity::SetKeyboardFocus()
{
	FSlateApplication::Get().SetKeyboardFocus(Widget, EFocusCause::SetDirectly);
}

void FVantorViewportLayoutEntity::OnLayoutDestroyed()
{
	// A play or simulate session running in this pane ends with it. The request is only queued
	// here; the editor ends the session on a later tick.
	if (GEditor && (IsPlayInEditorViewportActive() || GetLevelViewportClient().IsSimulateInEditorViewport())) GEditor->RequestEndPlayMap();
}

void FVantorViewportLayoutEntity::SaveConfig(const FString& ConfigSection)
{
	Widget->GetLevelViewport()->SaveConfig(ConfigSection);
}

TSharedPtr<SLevelViewport> FVantorViewportLayoutEntity::AsLevelViewport() const
{
	return Widget->GetLevelViewport();
}

FLevelEditorViewportClient& FVantorViewportLayoutEntity::GetLevelViewportClient() const
{
	return Widget->GetLevelViewport()->GetLevelViewportClient();
}

bool FVantorViewportLayoutEntity::IsPlayInEditorViewportActive() const
{
	return Widget->GetLevelViewport()->IsPlayInEditorViewportActive();
}

void FVantorViewportLayoutEntity::RegisterGameViewportIfPIE()
{
	Widget->GetLevelViewport()->RegisterGameViewportIfPIE();
}
