// The library's actions on names, settings and viewports: the take-name cleaning, the OSC port,
// the focus method and closing a plug-in viewport from its HUD.
#include "Functions/VCamEditorSession.h"
#include "Editor.h"
#include "SLevelViewport.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/VirtualCameraViewportClient.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/ProjectRecords.h"

namespace
{
	// One row of the table: the raw name, the text expected back, and the expected return value,
	// which is true when nothing had to be removed.
	struct FSanitizeCase
	{
		const TCHAR* Name;
		const TCHAR* Sanitized;
		bool bUnchanged;
	};

	TEST(VCamSanitizeInput, RemovesWhatATakeNameCannotHold)
	{
		// "Shot #1" loses its space and its hash and returns false, while "Take_02" shows that
		// digits and the underscore stay. An empty name returns true because nothing was taken
		// out, but a name made up wholly of refused characters gives an empty result and false.
		const FSanitizeCase Cases[] = {
			{TEXT("Shot #1"), TEXT("Shot1"), false},
			{TEXT("Take_02"), TEXT("Take_02"), true},
			{TEXT(""), TEXT(""), true},
			{TEXT("a.b/c:d|e"), TEXT("abcde"), false},
			{TEXT("!@#$%^&*()=`~<>,./?;'\"\\:[]{}| "), TEXT(""), false},
			// Only 7-bit characters are kept.
			{u"Caf\u00E9 \u6F22", TEXT("Caf"), false},
			{u"\u0141ucja", TEXT("ucja"), false},
		};
		for (const FSanitizeCase& Case : Cases)
		{
			// The output starts with text in it, so the rows that expect an empty result fail if
			// the function appends or leaves the output untouched.
			FString Sanitized = TEXT("left over");
			EXPECT_EQ(UVCamFunctions::SanitizeInput(Case.Name, Sanitized), Case.bUnchanged) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_TRUE(Sanitized.Equals(Case.Sanitized, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(Case.Name);
		}
	}

	using VCamSettingsActions = FVCamEditorSession;

	TEST_F(VCamSettingsActions, AnOSCPortOutsideTheRangeIsRefusedWithAWarning)
	{
		// A port in range is stored first; each refused value below must leave exactly this 9100
		// in place.
		UVCamFunctions::SetOSCServerPort(9100);
		EXPECT_EQ(UVCamFunctions::Get()->OSCPort, 9100);
		// 0 and 65536 sit directly outside the two ends of the range; 65535, the upper end itself,
		// is accepted further down.
		for (const int32 Port : {0, -1, 65536, 100000})
		{
			UVCamFunctions::SetOSCServerPort(Port);
			EXPECT_EQ(UVCamFunctions::Get()->OSCPort, 9100) << Port;
			EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, FString::Printf(TEXT("The OSC server port %d is outside 1 to 65535; the port stays 9100."), Port)));
		}
		UVCamFunctions::SetOSCServerPort(65535);
		EXPECT_EQ(UVCamFunctions::Get()->OSCPort, 65535);
		UVCamFunctions::SetOSCServerPort(9000);
	}

	TEST_F(VCamSettingsActions, ManualFocusKeepsAStoredDistanceAndStartsAtTheLensMinimum)
	{
		const float Minimum = UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens()).MinimumFocusDistance;
		Tessaly::FocusSettings Focus;
		Tessaly::API::CAM_GetFocusSettings(&Focus);
		// A distance that is not zero counts as stored, so switching to manual focus must keep the
		// 250.
		Focus.FixedFocusDistance = 250.0f;
		Tessaly::API::CAM_SetFocusSettings(&Focus);
		UVCamFunctions::SetCurrentFocusMethod(EUCameraFocusMethod::Manual);
		Tessaly::API::CAM_GetFocusSettings(&Focus);
		EXPECT_EQ(Focus.FocusMethod, Tessaly::FocusSettings::FixedDistance);
		EXPECT_FLOAT_EQ(Focus.FixedFocusDistance, 250.0f);

		// Switched on beforehand, so that finding it off afterwards shows that choosing no focus
		// clears it.
		UVCamFunctions::SetShowFocalPlane(true);
		UVCamFunctions::SetCurrentFocusMethod(EUCameraFocusMethod::None);
		Tessaly::API::CAM_GetFocusSettings(&Focus);
		EXPECT_EQ(Focus.FocusMethod, Tessaly::FocusSettings::NoFocus);
		EXPECT_FLOAT_EQ(Focus.FixedFocusDistance, 0.0f);
		EXPECT_FALSE(UVCamFunctions::Get()->ShowFocalPlane);

		// Choosing no focus has set the distance to 0, so manual focus has nothing stored to keep
		// and falls back to the minimum of the equipped lens.
		UVCamFunctions::SetCurrentFocusMethod(EUCameraFocusMethod::Manual);
		Tessaly::API::CAM_GetFocusSettings(&Focus);
		EXPECT_FLOAT_EQ(Focus.FixedFocusDistance, Minimum);
	}

	TEST_F(VCamSettingsActions, ClosingAViewportSkipsClientsThatAreGone)
	{
		// Registered ahead of the live clients and released before the close request.
		TSharedPtr<FVirtualCameraViewportClient> Gone = MakeShared<FVirtualCameraViewportClient>();
		Behaviour().RegisterViewport(Gone);
		const TSharedPtr<SLevelViewport> OtherWidget = SNew(SLevelViewport, FAssetEditorViewportConstructionArgs());
		const TSharedPtr<FVirtualCameraViewportClient> Other = MakeShared<FVirtualCameraViewportClient>();
		// A second live viewport that must stay open: it shows that the close request picks by
		// identity and does not take whichever live client it meets.
		Other->ParentLevelViewport = OtherWidget;
		Behaviour().RegisterViewport(Other);
		const TSharedPtr<SLevelViewport> Widget = SNew(SLevelViewport, FAssetEditorViewportConstructionArgs());
		const TSharedPtr<FVirtualCameraViewportClient> Client = MakeShared<FVirtualCameraViewportClient>();
		Client->ParentLevelViewport = Widget;
		Behaviour().RegisterViewport(Client);
		Gone.Reset();
		// Releasing the client does not drop its entry, so the list still counts 3 and the close
		// call has to cope with the dead one.
		ASSERT_EQ(Behaviour().GetActiveVantorViewports().Num(), 3);

		TArray<SLevelViewport*> Closed;
		const FDelegateHandle Handle = FVantorRuntimeDelegates::OnSetViewportToDefaultViewportType.AddLambda([&Closed](SLevelViewport* Viewport) { Closed.Add(Viewport); });
		// The HUD's id: its level viewport widget's identity.
		UVCamFunctions::CloseViewport(static_cast<int64>(reinterpret_cast<intptr_t>(Widget.Get())));
		// An id that belongs to no registered viewport must broadcast nothing, so the list keeps
		// its single entry.
		UVCamFunctions::CloseViewport(12345);
		FVantorRuntimeDelegates::OnSetViewportToDefaultViewportType.Remove(Handle);
		ASSERT_EQ(Closed.Num(), 1);
		EXPECT_EQ(Closed[0], Widget.Get());
	}
}
