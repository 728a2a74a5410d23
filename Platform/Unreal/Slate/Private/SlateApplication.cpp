#include "Framework/Application/SlateApplication.h"

#include "Application/SlateFrameCounter.h"
#include "HAL/PlatformTime.h"

namespace
{
	TUniquePtr<FSlateApplication> GSlateApplication;
}

void FSlateApplication::Create()
{
	check(!GSlateApplication);
	GSlateApplication = MakeUnique<FSlateApplication>();
}

void FSlateApplication::Shutdown()
{
	GSlateApplication.Reset();
}

bool FSlateApplication::IsInitialized()
{
	return GSlateApplication.IsValid();
}

FSlateApplication& FSlateApplication::Get()
{
	check(GSlateApplication);
	return *GSlateApplication;
}

TSharedRef<SWindow> FSlateApplication::AddWindow(TSharedRef<SWindow> InSlateWindow, const bool bShowImmediately)
{
	Windows.Add(InSlateWindow);
	if (bShowImmediately)
	{
		InSlateWindow->ShowWindow();
	}
	return InSlateWindow;
}

void FSlateApplication::RequestDestroyWindow(TSharedRef<SWindow> WindowToDestroy)
{
	Windows.RemoveAll([&WindowToDestroy](const TSharedRef<SWindow>& Window) { return &Window.Get() == &WindowToDestroy.Get(); });
}

void FSlateApplication::Tick(float InDeltaTime)
{
	CurrentTime = FPlatformTime::Seconds();
	DeltaTime = InDeltaTime;
	UE::Slate::BeginFrame();
	DrawBuffer.Reset();
	// A window added while another paints is painted from the next frame.
	const TArray<TSharedRef<SWindow>> WindowsThisFrame = Windows;
	for (const TSharedRef<SWindow>& Window : WindowsThisFrame)
	{
		if (Window->IsVisible())
		{
			Window->PaintWindow(CurrentTime, DeltaTime, DrawBuffer.AddWindowElementList(Window), FWidgetStyle(), true);
		}
	}
}
