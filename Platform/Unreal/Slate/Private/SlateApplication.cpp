#include "Framework/Application/SlateApplication.h"

#include "Application/SlateFrameCounter.h"
#include "Framework/Notifications/NotificationManager.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformTime.h"
#include "Misc/MessageDialog.h"

namespace
{
	TUniquePtr<FSlateApplication> GSlateApplication;

	// The headless application never throttles; the setting exists for code that switches it.
	bool bAllowThrottling = true;
	FAutoConsoleVariableRef CVarAllowThrottling(TEXT("Slate.bAllowThrottling"), bAllowThrottling,
		TEXT("Allow Slate to throttle parts of the engine while the user interacts with the editor."));

	const SWidget& RootOfWidget(const SWidget& Widget)
	{
		const SWidget* Root = &Widget;
		while (const TSharedPtr<SWidget> Parent = Root->GetParentWidget())
		{
			Root = Parent.Get();
		}
		return *Root;
	}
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

FSlateApplication::FSlateApplication()
	: Renderer(MakeUnique<FSlateRenderer>()), NormalExecutionGetter(TAttribute<bool>::CreateRaw(this, &FSlateApplication::IsNormalExecution))
{
}

FSlateApplication::~FSlateApplication()
{
	FSlateNotificationManager::Get().RemoveAll();
}

TSharedRef<SWindow> FSlateApplication::AddWindow(TSharedRef<SWindow> InSlateWindow, const bool bShowImmediately)
{
	Windows.Add(InSlateWindow);
	if (bShowImmediately)
	{
		InSlateWindow->ShowWindow();
	}
	// A notification shows without taking the activation from the window the user works in.
	if (InSlateWindow->GetType() != EWindowType::Notification) ActivateWindow(InSlateWindow);
	return InSlateWindow;
}

namespace
{
	TArray<UE::StandIn::FModalWindowScript>& ModalWindowScripts()
	{
		static TArray<UE::StandIn::FModalWindowScript> Scripts;
		return Scripts;
	}
}

void UE::StandIn::ScriptModalWindow(FModalWindowScript Script)
{
	ModalWindowScripts().Add(MoveTemp(Script));
}

void FSlateApplication::AddModalWindow(TSharedRef<SWindow> InSlateWindow, const TSharedPtr<const SWidget>, bool)
{
	AddWindow(InSlateWindow);
	++ModalWindowDepth;
	const auto IsOpen = [this, &InSlateWindow] {
		return Windows.ContainsByPredicate([&InSlateWindow](const TSharedRef<SWindow>& Window) { return &Window.Get() == &InSlateWindow.Get(); });
	};
	// Laid out and painted, so the script can act on it.
	Tick(0.0f);
	if (ModalWindowScripts().Num() > 0)
	{
		const UE::StandIn::FModalWindowScript Script = ModalWindowScripts()[0];
		ModalWindowScripts().RemoveAt(0);
		Script(InSlateWindow);
	}
	else
	{
		UE::StandIn::ReportUnscriptedDialog(TEXT("Unscripted modal window: ") + InSlateWindow->GetTitle().ToString());
	}
	if (IsOpen()) RequestDestroyWindow(InSlateWindow);
	DestroyRequestedWindows();
	--ModalWindowDepth;
}

void FSlateApplication::RequestDestroyWindow(TSharedRef<SWindow> WindowToDestroy)
{
	const auto IsThisWindow = [&WindowToDestroy](const TSharedRef<SWindow>& Window) { return &Window.Get() == &WindowToDestroy.Get(); };
	if (Windows.ContainsByPredicate(IsThisWindow) && !WindowsToDestroy.ContainsByPredicate(IsThisWindow))
	{
		WindowsToDestroy.Add(WindowToDestroy);
	}
}

void FSlateApplication::DestroyRequestedWindows()
{
	const TArray<TSharedRef<SWindow>> Destroying = MoveTemp(WindowsToDestroy);
	WindowsToDestroy.Reset();
	for (const TSharedRef<SWindow>& Window : Destroying)
	{
		Windows.RemoveAll([&Window](const TSharedRef<SWindow>& Listed) { return &Listed.Get() == &Window.Get(); });
		Renderer->OnWindowDestroyed(*Window);
		ForgetWindow(*Window);
		Window->NotifyWindowBeingDestroyed();
	}
}

void FSlateApplication::ForgetWindow(const SWindow& Window)
{
	for (int32 Index = Menus.Num() - 1; Index >= 0; --Index)
	{
		if (Index < Menus.Num() && Menus[Index]->GetParentWindow().Get() == &Window)
		{
			DismissMenu(Menus[Index]);
		}
	}
	if (const TSharedPtr<SWidget> Focused = FocusedWidget.Pin(); Focused && &RootOfWidget(*Focused) == &Window)
	{
		ClearKeyboardFocus(EFocusCause::WindowActivate);
	}
	if (const TSharedPtr<SWidget> Captor = MouseCaptor.Pin(); Captor && &RootOfWidget(*Captor) == &Window)
	{
		SetMouseCaptor(nullptr);
	}
	if (ActiveWindow.HasSameObject(&Window) || !ActiveWindow.IsValid())
	{
		const TSharedRef<SWindow>* Newest = nullptr;
		for (const TSharedRef<SWindow>& Listed : Windows)
		{
			if (Listed->GetType() != EWindowType::Notification) Newest = &Listed;
		}
		ActivateWindow(Newest ? TSharedPtr<SWindow>(*Newest) : nullptr);
	}
	// The pointer is now over what was below the window.
	UpdateHoverAndToolTip(FPointerEvent(CursorPos, CursorPos, EKeys::Invalid));
}

void FSlateApplication::ActivateWindow(const TSharedPtr<SWindow>& Window)
{
	ActiveWindow = Window;
}

TSharedPtr<SWindow> FSlateApplication::FindWidgetWindow(TSharedRef<const SWidget> InWidget) const
{
	const SWidget& Root = RootOfWidget(InWidget.Get());
	for (const TSharedRef<SWindow>& Window : Windows)
	{
		if (&Window.Get() == &Root) return Window;
	}
	for (const TSharedRef<FMenuInPopup>& Menu : Menus)
	{
		if (Menu->GetOwnedWindow().Get() == &Root) return Menu->GetOwnedWindow();
	}
	if (ToolTipWindow.Get() == &Root) return ToolTipWindow;
	return nullptr;
}

TSharedPtr<SWindow> FSlateApplication::FindBestParentWindowForDialogs(const TSharedPtr<SWidget>& InWidget, const ESlateParentWindowSearchMethod)
{
	if (InWidget)
	{
		TSharedPtr<SWindow> Window = FindWidgetWindow(InWidget.ToSharedRef());
		// A dialog opened from a menu sits over the window the menu belongs to.
		for (const TSharedRef<FMenuInPopup>& Menu : Menus)
		{
			if (Window && Menu->GetOwnedWindow() == Window) Window = Menu->GetParentWindow();
		}
		if (Window) return Window;
	}
	return GetActiveTopLevelWindow();
}

const void* FSlateApplication::FindBestParentWindowHandleForDialogs(const TSharedPtr<SWidget>& InWidget, const ESlateParentWindowSearchMethod InParentWindowSearchMethod)
{
	// Headless a window is its own native handle.
	return FindBestParentWindowForDialogs(InWidget, InParentWindowSearchMethod).Get();
}

void FSlateApplication::Tick(float InDeltaTime)
{
	DestroyRequestedWindows();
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
	TArray<TSharedRef<SWindow>> ShownWindows = WindowsThisFrame;
	ShownWindows.RemoveAll([](const TSharedRef<SWindow>& Window) { return !Window->IsVisible(); });
	Renderer->DrawWindows(ShownWindows);
	// Menus are drawn above every window.
	const TArray<TSharedRef<FMenuInPopup>> MenusThisFrame = Menus;
	for (const TSharedRef<FMenuInPopup>& Menu : MenusThisFrame)
	{
		Menu->FitPopupToContent();
		const TSharedRef<SWindow> Popup = Menu->GetOwnedWindow().ToSharedRef();
		Popup->PaintWindow(CurrentTime, DeltaTime, DrawBuffer.AddWindowElementList(Popup), FWidgetStyle(), true);
	}
	// The tooltip above the menus, sized to its content, while its owner lives.
	if (ToolTipWindow && !ToolTipOwner.IsValid()) CloseToolTipWindow();
	if (const TSharedPtr<SWindow> ToolTipShown = ToolTipWindow)
	{
		ToolTipShown->SlatePrepass(1.0f);
		ToolTipShown->Resize(ToolTipShown->GetDesiredSize());
		ToolTipShown->PaintWindow(CurrentTime, DeltaTime, DrawBuffer.AddWindowElementList(ToolTipShown.ToSharedRef()), FWidgetStyle(), true);
	}
	// After the paint, in which the items' content ticked: an item its content expired at once
	// goes in this frame.
	FSlateNotificationManager::Get().Tick(DeltaTime);
}
