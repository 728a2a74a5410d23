#include "UserInput.h"

#include "HAL/PlatformApplicationMisc.h"
#include "SlateGlobals.h"
#include "Widgets/SWidget.h"

namespace
{
	SlateTest::FMisaimHandler GMisaimHandler = nullptr;

	using SlateTest::ReportMisaim;

	// The point of the screen the act aims at, when the widget can be reached.
	bool AimAt(const TSharedRef<SWidget>& Widget, const SlateTest::FPointerAct& Act, FVector2D& OutScreenPoint)
	{
		if (!FSlateApplication::IsInitialized()) return ReportMisaim(*Widget, TEXT("there is no Slate application"));
		const TSharedPtr<SWindow> Window = FSlateApplication::Get().FindWidgetWindow(Widget);
		if (!Window || !Window->IsVisible()) return ReportMisaim(*Widget, TEXT("it is in no open window"));
		for (TSharedPtr<SWidget> Shown = Widget; Shown; Shown = Shown->GetParentWidget())
		{
			if (!Shown->GetFrameVisibility().IsVisible()) return ReportMisaim(*Widget, TEXT("it is not shown"));
		}
		const FVector2D Size = Widget->GetCachedGeometry().GetLocalSize();
		if (Size.X <= 0.0 || Size.Y <= 0.0) return ReportMisaim(*Widget, TEXT("it has no size"));
		const FVector2D Local = Act.LocalPoint.IsSet() ? Act.LocalPoint.GetValue() : Size * 0.5;
		OutScreenPoint = Window->GetPositionInScreen() + Widget->GetCachedGeometry().LocalToAbsolute(Local);
		return true;
	}

	FPointerEvent ButtonEventAt(const FVector2D& Point, const SlateTest::FPointerAct& Act)
	{
		return FPointerEvent(Point, FSlateApplication::Get().GetCursorPos(), Act.Button, Act.Modifiers);
	}

	void MoveCursorTo(const FVector2D& Point, const SlateTest::FPointerAct& Act)
	{
		FSlateApplication::Get().ProcessMouseMoveEvent(FPointerEvent(Point, FSlateApplication::Get().GetCursorPos(), EKeys::Invalid, Act.Modifiers));
	}
}

bool SlateTest::Hover(const TSharedRef<SWidget>& Widget, const FPointerAct& Act)
{
	FVector2D Point;
	if (!AimAt(Widget, Act, Point)) return false;
	MoveCursorTo(Point, Act);
	return true;
}

bool SlateTest::Press(const TSharedRef<SWidget>& Widget, const FPointerAct& Act)
{
	FVector2D Point;
	if (!AimAt(Widget, Act, Point)) return false;
	MoveCursorTo(Point, Act);
	FSlateApplication::Get().ProcessMouseButtonDownEvent(ButtonEventAt(Point, Act));
	return true;
}

bool SlateTest::Release(const TSharedRef<SWidget>& Widget, const FPointerAct& Act)
{
	FVector2D Point;
	if (!AimAt(Widget, Act, Point)) return false;
	MoveCursorTo(Point, Act);
	FSlateApplication::Get().ProcessMouseButtonUpEvent(ButtonEventAt(Point, Act));
	return true;
}

bool SlateTest::Click(const TSharedRef<SWidget>& Widget, const FPointerAct& Act)
{
	FVector2D Point;
	if (!AimAt(Widget, Act, Point)) return false;
	MoveCursorTo(Point, Act);
	FSlateApplication::Get().ProcessMouseButtonDownEvent(ButtonEventAt(Point, Act));
	FSlateApplication::Get().ProcessMouseButtonUpEvent(ButtonEventAt(Point, Act));
	return true;
}

bool SlateTest::DoubleClick(const TSharedRef<SWidget>& Widget, const FPointerAct& Act)
{
	FVector2D Point;
	if (!AimAt(Widget, Act, Point)) return false;
	MoveCursorTo(Point, Act);
	FSlateApplication& Application = FSlateApplication::Get();
	Application.ProcessMouseButtonDownEvent(ButtonEventAt(Point, Act));
	Application.ProcessMouseButtonUpEvent(ButtonEventAt(Point, Act));
	Application.ProcessMouseButtonDoubleClickEvent(ButtonEventAt(Point, Act));
	Application.ProcessMouseButtonUpEvent(ButtonEventAt(Point, Act));
	return true;
}

bool SlateTest::Drag(const TSharedRef<SWidget>& Widget, const FVector2D& Offset, const FPointerAct& Act)
{
	FVector2D Point;
	if (!AimAt(Widget, Act, Point)) return false;
	MoveCursorTo(Point, Act);
	FSlateApplication::Get().ProcessMouseButtonDownEvent(ButtonEventAt(Point, Act));
	MoveCursorTo(Point + Offset, Act);
	FSlateApplication::Get().ProcessMouseButtonUpEvent(ButtonEventAt(Point + Offset, Act));
	return true;
}

void SlateTest::Type(const FString& Text)
{
	for (int32 Index = 0; Index < Text.Len(); ++Index)
	{
		FSlateApplication::Get().ProcessKeyCharEvent(FCharacterEvent(Text[Index]));
	}
}

void SlateTest::PressKey(const FKey& Key, const FModifierKeysState& Modifiers)
{
	FSlateApplication& Application = FSlateApplication::Get();
	const TCHAR Character = Key.GetCharacter();
	Application.ProcessKeyDownEvent(FKeyEvent(Key, Modifiers, Character));
	if (Character != 0) Application.ProcessKeyCharEvent(FCharacterEvent(Character, Modifiers));
	Application.ProcessKeyUpEvent(FKeyEvent(Key, Modifiers, Character));
}

void SlateTest::Paste(const FString& Text)
{
	FPlatformApplicationMisc::ClipboardCopy(*Text);
	PressKey(EKeys::V, FModifierKeysState(false, true, false));
}

void SlateTest::MoveFocusAway()
{
	FSlateApplication::Get().ClearKeyboardFocus(EFocusCause::Navigation);
}

bool SlateTest::ReportMisaim(const SWidget& Widget, const TCHAR* Why)
{
	const FString Message = FString::Printf(TEXT("Cannot act on %s: %s."), *Widget.GetTypeAsString(), Why);
	UE_LOG(LogSlate, Error, TEXT("%s"), *Message);
	if (GMisaimHandler) GMisaimHandler(Message);
	return false;
}

SlateTest::FMisaimHandler SlateTest::SetMisaimHandler(FMisaimHandler Handler)
{
	const FMisaimHandler Previous = GMisaimHandler;
	GMisaimHandler = Handler;
	return Previous;
}
