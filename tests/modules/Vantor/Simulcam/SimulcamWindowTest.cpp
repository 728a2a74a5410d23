// The "Simulcam" tab follows the media plate the Composure build binds: the keyer's sixteen
// sliders on two pages, each change applied to the plate, and so to its keyed picture, and stored
// in the core at once.
#include "Simulcam/SimulcamKeyerWindow.h"

#include "Engine/Texture2D.h"
#include "ImageUtils.h"
#include "UObject/Package.h"

using namespace SimulcamScene;
using namespace SimulcamKeyerWindow;

namespace
{
	// Skin that isn't shaded like the screen around it, so the subject has the same colour in
	// every pixel. FColor's alpha defaults to 255, so the source picture is opaque throughout.
	const FColor VignettedSkin(226, 178, 146);

	bool InSubject(FIntPoint Size, int32 X, int32 Y)
	{
		// 2 * X + 1 - Size.X is twice the distance from the pixel's centre to the picture's, which
		// keeps the test in whole numbers. At 64 by 36 it holds for X 26 to 37 and Y 12 to 23, a
		// square of 12 by 12 pixels.
		return FMath::Abs(2 * X + 1 - Size.X) < 12 && FMath::Abs(2 * Y + 1 - Size.Y) < 12;
	}

	// A green screen darker toward its corners, as a lens vignettes it (a corner has 0.65 of the
	// centre's code values), with a patch of skin in the middle.
	TArray<FColor> VignettedScreen(FIntPoint Size)
	{
		TArray<FColor> Pixels;
		// Dividing by half the diagonal puts radius 1 at the picture's outer corners, whatever its
		// aspect ratio.
		const float HalfDiagonal = 0.5f * FMath::Sqrt(float(Size.X) * Size.X + float(Size.Y) * Size.Y);
		for (int32 Y = 0; Y < Size.Y; ++Y)
		{
			for (int32 X = 0; X < Size.X; ++X)
			{
				const float Radius = FMath::Sqrt(FMath::Square(X + 0.5f - 0.5f * Size.X) + FMath::Square(Y + 0.5f - 0.5f * Size.Y)) / HalfDiagonal;
				// Falls with the square of the radius: 1 at the centre, 0.65 at radius 1. The
				// screen's green of 175 drops to about 116 in the corner pixels, whose centres lie
				// just inside the corner.
				const float Shade = 1.0f - 0.35f * FMath::Square(Radius);
				const auto Shaded = [Shade](int32 Value) { return uint8(FMath::RoundToInt(Value * Shade)); };
				Pixels.Add(InSubject(Size, X, Y) ? VignettedSkin : FColor(Shaded(40), Shaded(175), Shaded(70)));
			}
		}
		return Pixels;
	}
}

// The tab stays open through all three stages, so the window has to notice by itself that a plate
// was bound and later that it was destroyed. One frame after each change is all it gets.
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
	// Each heading is compared with the one before it, so three comparisons fix the order of all
	// four.
	for (int32 Index = 1; Index < int32(UE_ARRAY_COUNT(BasicGroups)); ++Index)
	{
		EXPECT_LT(TopOf(BasicGroups[Index - 1]), TopOf(BasicGroups[Index])) << TCHAR_TO_UTF8(BasicGroups[Index]);
	}
	// This group belongs to the second page, so it must not show while the first is selected.
	EXPECT_FALSE(Shows(TEXT("Blurring Parameters")));

	// The middle of "Luma Log Contrast" (0 to 10) is 5, entry 11 of the keyer's list.
	const TSharedPtr<SWidget> Contrast = SlateTest::FindWidgetOfTypeNearText(TEXT("Luma Log Contrast"), TEXT("SSlider"));
	ASSERT_TRUE(Contrast.IsValid());
	ASSERT_TRUE(SlateTest::DragSliderTo(StaticCastSharedRef<SSlider>(Contrast.ToSharedRef()), 0.5f));
	std::vector<float> Stored = StoredKeyer();
	ASSERT_EQ(Stored.size(), 12u);
	EXPECT_FLOAT_EQ(Stored[11], 5.0f);
	// One edit writes the whole list, so the eleven entries that weren't touched must hold the
	// set-up's current values, not zeros or gaps.
	for (int32 Index = 0; Index < 11; ++Index) EXPECT_EQ(Stored[Index], FSimulcamSetup::Get().GetChromaKeyerParameter(Index)) << Index;

	ASSERT_TRUE(SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("Advanced Parameters")).ToSharedRef()));
	Frame->Run(0.1f);
	EXPECT_LT(TopOf(TEXT("Blurring Parameters")), TopOf(TEXT("Clipping Parameters")));
	EXPECT_LT(TopOf(TEXT("White Clip")), TopOf(TEXT("Black Clip")));
	// Both values lie outside their sliders' ranges: 300 is stored as 255 in entry 9, and -1 as 0
	// in entry 8.
	TypeInto(TEXT("Pre Blur Kernel Size"), TEXT("300"));
	TypeInto(TEXT("Alpha Bias"), TEXT("-1"));
	Stored = StoredKeyer();
	ASSERT_EQ(Stored.size(), 12u);
	EXPECT_EQ(Stored[9], 255.0f);
	EXPECT_EQ(Stored[8], 0.0f);

	// Opened again, the tab is on its first page.
	FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorSimulcamTabId))->RequestCloseTab();
	// A frame between closing and opening, so that the next call opens a new tab rather than
	// meeting the closing one.
	Frame->Run(0.1f);
	OpenTab();
	EXPECT_TRUE(Shows(TEXT("Chroma Key Parameters")));
	EXPECT_FALSE(Shows(TEXT("Blurring Parameters")));
}

// The window goes by a pass's position and its class together. The passes are all still on the
// plate here, only in other places, and that alone must leave the window without a keyer or
// despill pass.
TEST_F(FSimulcamKeyerWindow, APassOfAnotherClassIsNoKeyerForTheWindow)
{
	OpenPluginViewportInSimulcam();
	FSimulcamWindow& Window = Behaviour->SimulcamWindow;
	ACompositingElement* Plate = Element(TEXT("VN_Composure_MediaPlate"));
	ASSERT_NE(Window.GetChromaKeyerPass(), nullptr);
	EXPECT_EQ(Window.GetSelectedKeyColorIndex(), -1) << "the Blueprint's keyer has no colour";

	// The erode pass first and the keyer second: neither of the first two is what the window needs.
	Plate->TransformPasses.Swap(0, 2);
	// The two swaps turn the order 0, 1, 2 into 2, 0, 1: the keyer moves from first to second and
	// the former second pass to third.
	Plate->TransformPasses.Swap(1, 2);
	// The plate is handed over again so that the window looks up its passes in the new order.
	Window.SetMediaPlate(Plate);
	EXPECT_EQ(Window.GetChromaKeyerPass(), nullptr);
	EXPECT_EQ(Window.GetDespillPass(), nullptr);
	EXPECT_TRUE(SceneLog.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("MediaPlate's first transform pass isn't UMultiPassChromaKeyer.")));
	// The second slot holds the keyer, not a null pointer: a pass of the wrong class there is
	// reported with the same words as a null one.
	EXPECT_TRUE(SceneLog.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("MediaPlate's second transform pass is null.")));

	// Three passes are too few, whatever their classes.
	Plate->TransformPasses.SetNum(3);
	Window.SetMediaPlate(Plate);
	EXPECT_TRUE(SceneLog.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("MediaPlate doesn't have enough transform passes.")));
	Window.SetMediaPlate(nullptr);
	EXPECT_FALSE(Window.IsBound());
}

TEST_F(FSimulcamKeyerWindow, TheDevignetteSlidersTakeAVignettedScreensDarkCornersOutOfTheMatte)
{
	OpenPluginViewportInSimulcam();
	OpenTab();
	ACompositingElement* Plate = Element(TEXT("VN_Composure_MediaPlate"));
	ASSERT_NE(Plate, nullptr);
	// The screen's unshaded colour, 40, 175, 70, converted from sRGB to linear light. The centre
	// of the screen thus matches the key, and only the shading sets the corners apart from it. The
	// Blueprint's keyer brings no colour of its own.
	Cast<UMultiPassChromaKeyer>(Plate->GetTransformsList()[0])->KeyColors = {FLinearColor(0.021f, 0.429f, 0.061f, 1.0f)};
	constexpr FIntPoint Size(64, 36);
	UTextureCompositingInput* Still = Cast<UTextureCompositingInput>(Plate->CreateNewInputPass(TEXT("VignettedScreen"), UTextureCompositingInput::StaticClass()));
	Still->Texture = FImageUtils::CreateTexture2D(Size.X, Size.Y, VignettedScreen(Size), GetTransientPackage(), TEXT("VignettedScreen"), RF_Transient, FCreateTexture2DParameters());
	// The plate renders at the still's own size, so a keyed pixel can be judged by the same X and
	// Y that InSubject used to paint it.
	Plate->SetRenderResolution(Size);
	// The screen's pixels the keyed plate keeps, and the subject's it takes.
	struct FMatte
	{
		int32 ScreenKept = 0;
		int32 SubjectTaken = 0;
	};
	// Each call renders the plate anew, so the counts reflect the keyer's parameters at that
	// moment.
	const auto KeyedMatte = [&] {
		TArray<FColor> Keyed;
		FIntPoint Read;
		EXPECT_TRUE(UE::StandIn::ReadTexturePixels(Plate->RenderCompElement(false), Keyed, Read));
		FMatte Matte;
		// A picture of another size can't be indexed by Size. The zero counts returned then fail
		// the expectation of more than 200 kept pixels below.
		if (Read != Size) return Matte;
		for (int32 Y = 0; Y < Size.Y; ++Y)
		{
			for (int32 X = 0; X < Size.X; ++X)
			{
				// Partial alpha counts against the matte on both sides: 128 is a taken pixel in
				// the subject and a kept one on the screen. Two zeros therefore mean a matte that
				// is exactly 255 inside and 0 outside.
				const uint8 Alpha = Keyed[Y * Size.X + X].A;
				if (InSubject(Size, X, Y)) Matte.SubjectTaken += Alpha < 255;
				else Matte.ScreenKept += Alpha > 0;
			}
		}
		return Matte;
	};
	const FMatte Vignetted = KeyedMatte();
	// Out of 2160 screen pixels, the 2304 of the picture less the subject's 144.
	EXPECT_GT(Vignetted.ScreenKept, 200) << "the dark corners stay in the matte";
	EXPECT_EQ(Vignetted.SubjectTaken, 0);

	TypeInto(TEXT("Devignette Inner"), TEXT("0.4"));
	TypeInto(TEXT("Devignette Amount"), TEXT("140"));
	const FMatte Devignetted = KeyedMatte();
	EXPECT_EQ(Devignetted.ScreenKept, 0);
	EXPECT_EQ(Devignetted.SubjectTaken, 0);
	const std::vector<float> Stored = StoredKeyer();
	ASSERT_EQ(Stored.size(), 12u);
	// 0.4 has no exact binary form, hence the tolerant comparison; 140 has one and is compared
	// exactly.
	EXPECT_FLOAT_EQ(Stored[3], 0.4f);
	EXPECT_EQ(Stored[5], 140.0f);

	// An inner radius at the corners lifts nothing.
	TypeInto(TEXT("Devignette Inner"), TEXT("1"));
	// The amount is still 140, so the return to the first count is due to the inner radius alone.
	EXPECT_EQ(KeyedMatte().ScreenKept, Vignetted.ScreenKept);
}
