// The "Simulcam" tab follows the media plate the Composure build binds: the keyer's sixteen
// sliders on two pages, each change applied to the plate and stored in the core at once.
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

using namespace SimulcamScene;

namespace
{
	std::vector<float> StoredKeyer()
	{
		const Tessaly::DynamicArray<float>& Values = Tessaly::API::SIMULCAM_GetMediaSettings()->ChromaKeyParams;
		return Values.Data ? std::vector<float>(Values.Data, Values.Data + FMath::Min(Values.Count, Values.Capacity)) : std::vector<float>();
	}

	bool Shows(const TCHAR* Text)
	{
		return SlateTest::FindWidgetShowingText(Text).IsValid();
	}

	double TopOf(const TCHAR* Text)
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

TEST_F(FSimulcamKeyerWindow, ATabOpenedBeforeTheSetUpShowsTheParametersOnceTheSceneIsBuiltAndNotAfterThePlateGoes)
{
	const TSharedPtr<SDockTab> Tab = OpenTab();
	ASSERT_TRUE(Tab.IsValid());
	EXPECT_FALSE(Shows(TEXT("Basic Parameters")));
	EXPECT_FALSE(Shows(TEXT("Chroma Key Parameters")));

	OpenPluginViewportInSimulcam();
	Frame->Run(0.1f);
	EXPECT_TRUE(Shows(TEXT("Basic Parameters")));
	EXPECT_TRUE(Shows(TEXT("Advanced Parameters")));
	EXPECT_TRUE(Shows(TEXT("Chroma Key Parameters")));

	EditorWorld()->DestroyActor(Element(TEXT("VN_Composure_MediaPlate")));
	Frame->Run(0.1f);
	EXPECT_FALSE(Shows(TEXT("Basic Parameters")));
	EXPECT_FALSE(Shows(TEXT("Chroma Key Parameters")));
}

TEST_F(FSimulcamKeyerWindow, TheGroupsComeInTheirOrderAndEveryEditIsStoredWhole)
{
	OpenPluginViewportInSimulcam();
	OpenTab();
	const TCHAR* const BasicGroups[] = {TEXT("Chroma Key Parameters"), TEXT("Devignette Parameters"), TEXT("Despill Parameters"), TEXT("Erode Parameters")};
	for (int32 Index = 1; Index < UE_ARRAY_COUNT(BasicGroups); ++Index)
	{
		EXPECT_LT(TopOf(BasicGroups[Index - 1]), TopOf(BasicGroups[Index])) << TCHAR_TO_UTF8(BasicGroups[Index]);
	}
	EXPECT_FALSE(Shows(TEXT("Blurring Parameters")));

	// The middle of "Luma Log Contrast" (0 to 10) is 5, entry 11 of the keyer's list.
	const TSharedPtr<SWidget> Contrast = SlateTest::FindWidgetOfTypeNearText(TEXT("Luma Log Contrast"), TEXT("SSlider"));
	ASSERT_TRUE(Contrast.IsValid());
	ASSERT_TRUE(SlateTest::DragSliderTo(StaticCastSharedRef<SSlider>(Contrast.ToSharedRef()), 0.5f));
	std::vector<float> Stored = StoredKeyer();
	ASSERT_EQ(Stored.size(), 12u);
	EXPECT_FLOAT_EQ(Stored[11], 5.0f);
	for (int32 Index = 0; Index < 11; ++Index) EXPECT_EQ(Stored[Index], FSimulcamSetup::Get().GetChromaKeyerParameter(Index)) << Index;

	ASSERT_TRUE(SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("Advanced Parameters")).ToSharedRef()));
	Frame->Run(0.1f);
	EXPECT_LT(TopOf(TEXT("Blurring Parameters")), TopOf(TEXT("Clipping Parameters")));
	EXPECT_LT(TopOf(TEXT("White Clip")), TopOf(TEXT("Black Clip")));
	TypeInto(TEXT("Pre Blur Kernel Size"), TEXT("300"));
	TypeInto(TEXT("Alpha Bias"), TEXT("-1"));
	Stored = StoredKeyer();
	ASSERT_EQ(Stored.size(), 12u);
	EXPECT_EQ(Stored[9], 255.0f);
	EXPECT_EQ(Stored[8], 0.0f);

	// Opened again, the tab is on its first page.
	FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorSimulcamTabId))->RequestCloseTab();
	Frame->Run(0.1f);
	OpenTab();
	EXPECT_TRUE(Shows(TEXT("Chroma Key Parameters")));
	EXPECT_FALSE(Shows(TEXT("Blurring Parameters")));
}

TEST_F(FSimulcamKeyerWindow, APassOfAnotherClassIsNoKeyerForTheWindow)
{
	OpenPluginViewportInSimulcam();
	FSimulcamWindow& Window = Behaviour->SimulcamWindow;
	ACompositingElement* Plate = Element(TEXT("VN_Composure_MediaPlate"));
	ASSERT_NE(Window.GetChromaKeyerPass(), nullptr);
	EXPECT_EQ(Window.GetSelectedKeyColorIndex(), -1) << "the Blueprint's keyer has no colour";

	// The erode pass first and the keyer second: neither of the first two is what the window needs.
	Plate->TransformPasses.Swap(0, 2);
	Plate->TransformPasses.Swap(1, 2);
	Window.SetMediaPlate(Plate);
	EXPECT_EQ(Window.GetChromaKeyerPass(), nullptr);
	EXPECT_EQ(Window.GetDespillPass(), nullptr);
	EXPECT_TRUE(SceneLog.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("MediaPlate's first transform pass isn't UMultiPassChromaKeyer.")));
	EXPECT_TRUE(SceneLog.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("MediaPlate's second transform pass is null.")));

	Plate->TransformPasses.SetNum(3);
	Window.SetMediaPlate(Plate);
	EXPECT_TRUE(SceneLog.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("MediaPlate doesn't have enough transform passes.")));
	Window.SetMediaPlate(nullptr);
	EXPECT_FALSE(Window.IsBound());
}
