// FEditorViewportClient: the client of an editor viewport; the viewport it is shown in is set
// by the widget that hosts both. The editor draws it when it was invalidated: one view of the
// editor world from the view location, or through the locked camera.
#pragma once

#include "Camera/CameraTypes.h"
#include "Engine/EngineBaseTypes.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "ShowFlags.h"
#include "Templates/UniquePtr.h"
#include "UnrealClient.h"

class FSceneView;
class SEditorViewport;
class FSceneViewFamily;
class UWorld;

// The view modes of editor viewports; VMI_Unknown marks a client that has none.
enum EViewModeIndex : int
{
	VMI_BrushWireframe = 0,
	VMI_Wireframe = 1,
	VMI_Unlit = 2,
	VMI_Lit = 3,
	VMI_Unknown = 255,
};

class UNREALED_API FEditorViewportClient : public FViewportClient
{
public:
	DECLARE_DELEGATE_RetVal(bool, FViewportStateGetter);

	// A game view shows the level as the game would: the editor's helpers are left out. The
	// editor flags are kept, and come back when the game view ends.
	void SetGameView(bool bGameViewEnable);
	bool IsInGameView() const { return bInGameViewMode; }
	// A realtime viewport is redrawn every frame.
	void SetRealtime(bool bInRealtime) { bIsRealtime = bInRealtime; }
	bool IsRealtime() const { return bIsRealtime; }
	// Unbound: the viewport counts as visible.
	bool IsVisible() const { return !VisibilityDelegate.IsBound() || VisibilityDelegate.Execute(); }
	TSharedPtr<SEditorViewport> GetEditorViewportWidget() const { return EditorViewportWidget.Pin(); }

	FEngineShowFlags EngineShowFlags = FEngineShowFlags(ESFIM_Editor);
	// The flags the view had before the game view.
	FEngineShowFlags LastEngineShowFlags = FEngineShowFlags(ESFIM_Game);
	FViewportStateGetter VisibilityDelegate;
	// The widget that shows this client.
	TWeakPtr<SEditorViewport> EditorViewportWidget;
	// Whether the view moves the audio listener.
	bool bSetListenerPosition = true;
	bool bDisableInput = false;

	// Perspective or one of the orthographic projections.
	void SetViewportType(ELevelViewportType InViewportType) { ViewportType = InViewportType; }
	ELevelViewportType GetViewportType() const { return ViewportType; }

	EViewModeIndex GetViewMode() const { return ViewMode; }
	void SetViewMode(EViewModeIndex InViewMode) { ViewMode = InViewMode; }
	// Whether the viewport shows a simulate-in-editor session.
	bool IsSimulateInEditorViewport() const { return bIsSimulateInEditorViewport; }
	void SetIsSimulateInEditorViewport(bool bInIsSimulateInEditorViewport) { bIsSimulateInEditorViewport = bInIsSimulateInEditorViewport; }

	// Where the view looks from.
	FVector GetViewLocation() const { return ViewLocation; }
	FRotator GetViewRotation() const { return ViewRotation; }
	void SetViewLocation(const FVector& InLocation) { ViewLocation = InLocation; }
	void SetViewRotation(const FRotator& InRotation) { ViewRotation = InRotation; }

	// The world the viewport shows: the editor world.
	virtual UWorld* GetWorld() const;
	// The view the viewport renders: its location, rotation and field of view, the view
	// extensions applied. The family's render target is the viewport.
	TUniquePtr<FSceneView> CalcSceneView(FSceneViewFamily* ViewFamily);
	void Draw(FViewport* InViewport, FCanvas* Canvas) override;

	// Asks for a redraw of the view (and of its child views and hit proxies, here alike).
	void Invalidate(bool /*bInvalidateChildViews*/ = true, bool /*bInvalidateHitProxies*/ = true) { bNeedsRedraw = true; }
	bool NeedsRedraw() const { return bNeedsRedraw; }

	// Whether the view follows the locked actor's camera.
	void EnableCameraLock(bool bEnable) { bLockedCameraView = bEnable; }
	// Whether the camera the view looks through keeps its picture at AspectRatio.
	virtual bool IsAspectRatioConstrained() const;
	// Once a frame, before the viewports are drawn.
	virtual void Tick(float /*DeltaSeconds*/) {}

	// Width over height of the camera the view looks through, as of its last update.
	float AspectRatio = 1.777778f;

	bool bLockedCameraView = false;
	// Horizontal, in degrees, without a camera to look through.
	float ViewFOV = 90.0f;

	FViewport* Viewport = nullptr;

protected:
	// The camera the view looks through, when one is locked: false leaves ViewInfo as it is.
	virtual bool GetLockedCameraView(FMinimalViewInfo& /*ViewInfo*/) const { return false; }

private:
	// Its draw clears the redraw request.
	friend class UEditorEngine;

	FVector ViewLocation = FVector::ZeroVector;
	FRotator ViewRotation = FRotator::ZeroRotator;
	bool bNeedsRedraw = false;
	bool bInGameViewMode = false;
	bool bIsRealtime = false;
	EViewModeIndex ViewMode = VMI_Lit;
	ELevelViewportType ViewportType = LVT_Perspective;
	bool bIsSimulateInEditorViewport = false;
};
