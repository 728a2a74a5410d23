// FEditorViewportClient: the client of an editor viewport; the viewport it is shown in is set
// by the widget that hosts both.
#pragma once

#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "UnrealClient.h"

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

	// Asks for a redraw of the view (and of its child views and hit proxies, here alike).
	void Invalidate(bool /*bInvalidateChildViews*/ = true, bool /*bInvalidateHitProxies*/ = true) { bNeedsRedraw = true; }
	bool NeedsRedraw() const { return bNeedsRedraw; }

	// Whether the view follows the locked actor's camera.
	void EnableCameraLock(bool bEnable) { bLockedCameraView = bEnable; }

	bool bLockedCameraView = false;

	FViewport* Viewport = nullptr;

private:
	FVector ViewLocation = FVector::ZeroVector;
	FRotator ViewRotation = FRotator::ZeroRotator;
	bool bNeedsRedraw = false;
	EViewModeIndex ViewMode = VMI_Lit;
	bool bIsSimulateInEditorViewport = false;
};
