// The "Simulcam" tab follows the media plate the Composure build binds: the keyer's sixteen
// sliders on two pages, each change applied to the plate and stored in the core at once.
#include "Simulcam/SimulcamKeyerWindow.h"

using namespace SimulcamScene;
using namespace SimulcamKeyerWindow;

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
	for (int32 Index = 1; Index < int32(UE_ARRAY_COUNT(BasicGroups)); ++Index)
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
