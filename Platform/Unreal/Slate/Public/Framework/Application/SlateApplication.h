// FSlateApplication: the windows and their frame. Each Tick paints every shown window, in the
// order they were added, into a fresh draw buffer that holds until the next Tick.
#pragma once

#include "CoreMinimal.h"
#include "Rendering/DrawElements.h"
#include "Widgets/SWindow.h"

class SLATE_API FSlateApplication
{
public:
	static void Create();
	static void Shutdown();
	static bool IsInitialized();
	static FSlateApplication& Get();

	TSharedRef<SWindow> AddWindow(TSharedRef<SWindow> InSlateWindow, const bool bShowImmediately = true);
	void RequestDestroyWindow(TSharedRef<SWindow> WindowToDestroy);
	const TArray<TSharedRef<SWindow>>& GetTopLevelWindows() const { return Windows; }

	void Tick(float DeltaTime);
	double GetCurrentTime() const { return CurrentTime; }
	float GetDeltaTime() const { return DeltaTime; }

	// The draw elements of the last frame's windows.
	const FSlateDrawBuffer& GetDrawBuffer() const { return DrawBuffer; }

private:
	TArray<TSharedRef<SWindow>> Windows;
	FSlateDrawBuffer DrawBuffer;
	double CurrentTime = 0.0;
	float DeltaTime = 0.0f;
};
