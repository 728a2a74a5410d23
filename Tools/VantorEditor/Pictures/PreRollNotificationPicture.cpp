// The run's take as the operator records it: the operator window opened as the Vantor menu
// opens it, "Pre-roll countdown" typed, "Record" clicked, the pre-roll toast pictured while it
// counts down, and "Stop" clicked after the take's frames, each through the Slate application.
#include "../EditorDuties.h"
#include "../WindowPictures.h"

#include "Framework/Docking/TabManager.h"
#include "Framework/Notifications/NotificationManager.h"
#include "UserInput.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "WidgetQueries.h"
#include "WindowPicture.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

#include "Tessaly/API/RecApi.h"

#include <cstdio>

namespace
{
	// The window's button or field by the text it shows, as the operator finds it.
	TSharedPtr<SWidget> Near(const TCHAR* Text, const TCHAR* Type) { return SlateTest::FindWidgetOfTypeNearText(Text, Type); }

	bool ClickNear(const TCHAR* Text, const TCHAR* Type)
	{
		const TSharedPtr<SWidget> Widget = Near(Text, Type);
		return Widget && SlateTest::Click(Widget.ToSharedRef());
	}

	void CopyOut(const FString& Text, char* Out, std::size_t Size)
	{
		std::snprintf(Out, Size, "%s", TCHAR_TO_UTF8(*Text));
	}
}

bool VantorEditorDuties_RecordInOperatorWindow(void (*RunFrame)(void*), void* FrameContext, float PreRollSeconds)
{
	const VantorDuties::FDutyFrames Frames{RunFrame, FrameContext};
	const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorMainTabId));
	const TSharedPtr<SWindow> Window = Tab ? Tab->GetParentWindow() : nullptr;
	if (!Window) return false;
	// Tall enough for the whole "Operator Main" page, its "Recording" section last.
	Window->Resize(FVector2D(640.0, 1400.0));
	Frames.Run();
	if (!ClickNear(TEXT("Pre-roll countdown"), TEXT("SSpinBox<T>"))) return false;
	SlateTest::Type(FString::SanitizeFloat(PreRollSeconds));
	SlateTest::PressKey(EKeys::Enter);
	Frames.Run();
	if (!ClickNear(TEXT("Record"), TEXT("SButton"))) return false;
	Frames.Run();
	return UVantorFunctions::IsPreRolling() || UVantorFunctions::IsRecording();
}

bool VantorEditorDuties_PicturePreRoll(char* Path, std::size_t Size)
{
	const TSharedPtr<SWindow> Toast = UE::StandIn::GetNotificationWindow();
	const FString PngPath = VantorDuties::SavedPicturePath(TEXT("PreRollNotification.png"));
	CopyOut(PngPath, Path, Size);
	return Toast && UVantorFunctions::IsPreRolling() && SlateTest::WriteWindowPng(*Toast, PngPath);
}

unsigned VantorEditorDuties_StopInOperatorWindow()
{
	const uint32 Before = Tessaly::API::REC_GetLastRecordingID();
	if (!UVantorFunctions::IsRecording() || !ClickNear(TEXT("Stop"), TEXT("SButton"))) return 0;
	const uint32 Take = Tessaly::API::REC_GetLastRecordingID();
	return !UVantorFunctions::IsRecording() && Take != Before ? Take : 0;
}
