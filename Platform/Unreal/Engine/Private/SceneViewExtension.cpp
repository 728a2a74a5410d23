/*
 * Keeps one static list of weakly held view extensions and runs the active ones while a view is
 * set up. GatherActiveExtensions prunes, filters and sorts the list, and SetUpView calls the hooks
 * of what it returns around the making of the view. RenderViewFamily does this for a temporary
 * family and returns the projection matrix the view ended up with, including what extensions
 * changed.
 */
#include "SceneViewExtension.h"

#include "UnrealClient.h"

namespace
{
	TArray<TWeakPtr<ISceneViewExtension, ESPMode::ThreadSafe>>& RegisteredSceneViewExtensions()
	{
		static TArray<TWeakPtr<ISceneViewExtension, ESPMode::ThreadSafe>> Extensions;
		return Extensions;
	}
}

void FSceneViewExtensions::RegisterExtension(const TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>& Extension)
{
	// The list holds a weak pointer, so registering does not keep an extension alive. Its owner
	// must hold a shared reference, and once the last one goes the extension drops out by itself.
	RegisteredSceneViewExtensions().Add(Extension);
}

TArray<TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>> FSceneViewExtensions::GatherActiveExtensions(const FSceneViewExtensionContext& Context)
{
	TArray<TWeakPtr<ISceneViewExtension, ESPMode::ThreadSafe>>& Registered = RegisteredSceneViewExtensions();
	Registered.RemoveAll([](const TWeakPtr<ISceneViewExtension, ESPMode::ThreadSafe>& Weak) { return !Weak.IsValid(); });
	TArray<TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>> Active;
	for (const TWeakPtr<ISceneViewExtension, ESPMode::ThreadSafe>& Weak : Registered)
	{
		// Pinning takes a strong reference, so the extension cannot go away between this test and
		// its use. It gives null if the extension ended after the pruning above.
		const TSharedPtr<ISceneViewExtension, ESPMode::ThreadSafe> Extension = Weak.Pin();
		if (Extension && Extension->IsActiveThisFrame(Context)) Active.Add(Extension.ToSharedRef());
	}
	// Higher priorities come first, and the stable sort keeps registration order among equals: A,
	// B, C with priorities 0, 5, 0 run as B, A, C.
	Active.StableSort([](const TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>& A, const TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>& B) { return A->GetPriority() > B->GetPriority(); });
	return Active;
}

namespace UE::StandIn
{
	TUniquePtr<FSceneView> SetUpView(FSceneViewFamily& Family, FSceneViewInitOptions InitOptions, FViewport* Viewport, bool bIsPlayInEditorGameView)
	{
		const TArray<TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>> Extensions = FSceneViewExtensions::GatherActiveExtensions(FSceneViewExtensionContext(Viewport));
		if (bIsPlayInEditorGameView)
		{
			// Has to happen before the view is made, since its constructor reads the projection
			// from these options and later changes to them would not reach its matrices.
			// InitOptions is a by-value parameter, so the caller's options stay unchanged.
			for (const TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>& Extension : Extensions) Extension->SetupViewProjectionMatrix(InitOptions);
		}
		TUniquePtr<FSceneView> View = MakeUnique<FSceneView>(InitOptions);
		// Each hook runs for all the extensions before the next hook starts, so SetupView sees a
		// family that every extension has already set up.
		for (const TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>& Extension : Extensions) Extension->SetupViewFamily(Family);
		for (const TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>& Extension : Extensions) Extension->SetupView(Family, *View);
		for (const TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>& Extension : Extensions) Extension->BeginRenderViewFamily(Family);
		return View;
	}

	FMatrix RenderViewFamily(FViewport* Viewport, const FMatrix& Projection, bool bIsPlayInEditorGameView)
	{
		FSceneViewFamily Family(FSceneViewFamily::ConstructionValues(Viewport, nullptr, FEngineShowFlags(ESFIM_Editor)));
		FSceneViewInitOptions InitOptions;
		InitOptions.ViewFamily = &Family;
		InitOptions.ProjectionMatrix = Projection;
		return SetUpView(Family, InitOptions, Viewport, bIsPlayInEditorGameView)->ViewMatrices.GetProjectionMatrix();
	}

	int32 GetNumLiveSceneViewExtensions()
	{
		int32 Count = 0;
		// Expired entries are passed over, not removed, so the count is right even before the next
		// gathering prunes them.
		for (const TWeakPtr<ISceneViewExtension, ESPMode::ThreadSafe>& Weak : RegisteredSceneViewExtensions()) Count += Weak.IsValid() ? 1 : 0;
		return Count;
	}
}
