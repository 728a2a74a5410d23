// The "Simulcam" tab of an editor in Simulcam mode, opened through the global tab manager and
// driven as a user does.
#pragma once

#include "Simulcam/SimulcamScene.h"

#include "Framework/Docking/TabManager.h"
#include "NumericInput.h"
#include "UserInput.h"
#include "VantorEditorConstants.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Input/SSlider.h"
#include "Widgets/Input/SSpinBox.h"

#include "Tessaly/API/SimulcamApi.h"
#include "Tessaly/SimulcamRecords.h"

#include <vector>

namespace SimulcamKeyerWindow
{
	inline std::vector<float> StoredKeyer()
	{
		const Tessaly::DynamicArray<float>& Values = Tessaly::API::SIMULCAM_GetMediaSettings()->ChromaKeyParams;
		return Values.Data ? std::vector<float>(Values.Data, Values.Data + FMath::Min(Values.Count, Values.Capacity)) : std::vector<float>();
	}

	inline bool Shows(const TCHAR* Text)
	{
		return SlateTest::FindWidgetShowingText(Text).IsValid();
	}

	inline double TopOf(const TCHAR* Text)
	{
		const TSharedPtr<SWidget> Shown = SlateTest::FindWidgetShowingText(Text);
		return Shown ? Shown->GetCachedGeometry().GetAbsolutePosition().Y : -1.0;
	}
}

class FSimulcamKeyerWindow : public FSimulcamScene
{
protected:
	TSharedPtr<SDockTab> OpenTab()
	{
		const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorSimulcamTabId));
		if (Tab && Tab->GetParentWindow()) Tab->GetParentWindow()->Resize(FVector2D(600.0, 900.0));
		Frame->Run(0.1f);
		Frame->Run(0.1f);
		return Tab;
	}

	void TypeInto(const TCHAR* Label, const TCHAR* Text)
	{
		const TSharedPtr<SWidget> Entry = SlateTest::FindWidgetOfTypeNearText(Label, TEXT("SSpinBox<NumericType>"));
		ASSERT_TRUE(Entry.IsValid()) << TCHAR_TO_UTF8(Label);
		ASSERT_TRUE(SlateTest::Click(Entry.ToSharedRef()));
		SlateTest::Type(Text);
		SlateTest::PressKey(EKeys::Enter);
		Frame->Run(0.1f);
	}
};
