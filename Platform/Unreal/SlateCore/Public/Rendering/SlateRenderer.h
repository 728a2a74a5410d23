// FSlateRenderer: what draws the windows. Headless nothing is drawn on screen, but each painted
// window has a back buffer (an 8-bit BGRA RHI texture of its client size) that is presented on
// the render thread after the paint pass: the ready-to-present delegate runs there once per
// window per frame. A window whose size changed gets a new back buffer; the pre-resize delegate
// runs on the game thread first, with the old one. Reloads of the texture resources are counted
// so that tests can see them asked for.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "RHIResources.h"

#include <unordered_map>

class SWindow;

class SLATECORE_API FSlateRenderer
{
public:
	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnBackBufferReadyToPresent, SWindow&, const FTextureRHIRef&);
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnPreResizeWindowBackbuffer, void*);

	virtual ~FSlateRenderer();

	virtual void ReloadTextureResources() { ++TextureReloadCount; }
	int32 GetTextureReloadCount() const { return TextureReloadCount; }

	// Bound and unbound on the render thread, where it is broadcast.
	FOnBackBufferReadyToPresent& OnBackBufferReadyToPresent() { return OnBackBufferReadyToPresentDelegate; }
	FOnPreResizeWindowBackbuffer& OnPreResizeWindowBackBuffer() { return PreResizeBackBufferDelegate; }

	// Game thread, after the paint pass: presents the painted windows in order.
	void DrawWindows(const TArray<TSharedRef<SWindow>>& Windows);
	// Game thread: lets go of the window's back buffer once the render thread is done with it.
	void OnWindowDestroyed(const SWindow& Window);

private:
	int32 TextureReloadCount = 0;
	FOnBackBufferReadyToPresent OnBackBufferReadyToPresentDelegate;
	FOnPreResizeWindowBackbuffer PreResizeBackBufferDelegate;
	std::unordered_map<const SWindow*, FTextureRHIRef> BackBuffers;
};
