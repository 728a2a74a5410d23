// The media plate's keyer passes drawn with the Composure keyer materials: the chroma keyer
// keys out what is near its key colours and keeps the subject, measuring the picture blurred
// first when asked; the despill takes a colour's spill out, the erode shrinks the matte; each
// reads its material's scalar parameters, the pass's overrides first.
#include "CompositingElement.h"
#include "CompositingElements/CompositingElementInputs.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "EditorFrame.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "ImageUtils.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"

#include <gtest/gtest.h>

namespace
{
	// A green screen's colour as a video holds it (sRGB), and as a key colour list holds it (linear).
	const FColor Screen(40, 175, 70);
	// The linear value of Screen: 175 / 255 is 0.686 in sRGB, about 0.429 linear. The two must
	// change together, or the tests key a colour that the pictures do not hold.
	const FLinearColor ScreenKey(0.021f, 0.429f, 0.061f, 1.0f);

	// The screen with grain: each channel up to 24 steps off, the same grain every run.
	TArray<FColor> GrainyScreen(FIntPoint Size)
	{
		// The fixed start value makes the sequence repeat on every run, and uint32 arithmetic
		// wraps without undefined behaviour.
		uint32 State = 1;
		const auto Grain = [&State] {
			State = State * 1664525u + 1013904223u;
			// The top byte, 0 to 255, is used because the low bits of such a generator repeat
			// after short cycles. Modulo 49 gives 0 to 48, so the grain is -24 to 24.
			return int32(State >> 24) % 49 - 24;
		};
		TArray<FColor> Pixels;
		for (int32 Index = 0; Index < Size.X * Size.Y; ++Index)
		{
			// Three statements fix the order in which the channels draw from the generator; as
			// constructor arguments their order would be unspecified. The extremes, 40 - 24 = 16
			// and 175 + 24 = 199, fit a uint8, so the casts do not wrap.
			const int32 R = Screen.R + Grain();
			const int32 G = Screen.G + Grain();
			const int32 B = Screen.B + Grain();
			Pixels.Add(FColor(uint8(R), uint8(G), uint8(B)));
		}
		return Pixels;
	}

	UMaterialInterface* ComposureMaterial(const TCHAR* Name)
	{
		// Null when the path does not load or holds another kind of object; SetUp checks for that.
		return Cast<UMaterialInterface>(FSoftObjectPath(FString(TEXT("/Composure/Materials/ChromaKeying/")) + Name).TryLoad());
	}

	class ChromaKeyerPasses : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// The transform passes are created in the order keyer, despill, erode, so the erode
			// gets the matte that the keyer made. With no key colours and the default kernel they
			// hand the picture on unchanged, so each test turns on just what it needs.
			Element = Frame.GetEditorWorld()->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
			Input = Cast<UTextureCompositingInput>(Element->CreateNewInputPass(TEXT("Plate"), UTextureCompositingInput::StaticClass()));
			Keyer = Cast<UMultiPassChromaKeyer>(Element->CreateNewTransformPass(TEXT("ChromaKeying"), UMultiPassChromaKeyer::StaticClass()));
			Keyer->KeyerMaterial.Material = ComposureMaterial(TEXT("M_MultiPassChromaKeyer"));
			Despill = Cast<UMultiPassDespill>(Element->CreateNewTransformPass(TEXT("Despill"), UMultiPassDespill::StaticClass()));
			Despill->KeyerMaterial.Material = ComposureMaterial(TEXT("M_MultiPassDespill"));
			Erode = Cast<UCompositingElementMaterialPass>(Element->CreateNewTransformPass(TEXT("AlphaErode"), UCompositingElementMaterialPass::StaticClass()));
			Erode->Material.Material = ComposureMaterial(TEXT("M_AlphaErode"));
			// A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
			// missing material.
			ASSERT_NE(Keyer->KeyerMaterial.Material, nullptr);
			ASSERT_NE(Despill->KeyerMaterial.Material, nullptr);
			ASSERT_NE(Erode->Material.Material, nullptr);
		}

		// The picture through the element's passes.
		TArray<FColor> Render(const TArray<FColor>& Picture, FIntPoint Size)
		{
			// A test may render several pictures, so each texture gets a name of its own in the
			// transient package instead of clashing with the one before.
			Input->Texture = FImageUtils::CreateTexture2D(Size.X, Size.Y, Picture, GetTransientPackage(),
				MakeUniqueObjectName(GetTransientPackage(), UTexture2D::StaticClass(), TEXT("Picture")).ToString(), RF_Transient, FCreateTexture2DParameters());
			// The element renders at the picture's own size, so a pixel read back can be compared
			// with the texel at the same index.
			Element->SetRenderResolution(Size);
			TArray<FColor> Pixels;
			FIntPoint Read;
			EXPECT_TRUE(UE::StandIn::ReadTexturePixels(Element->RenderCompElement(false), Pixels, Read));
			return Pixels;
		}

		TArray<FColor> Render(const TArray<FColor>& Row)
		{
			return Render(Row, FIntPoint(Row.Num(), 1));
		}

		// Declared first, so it is built before the members below and outlives them; those are
		// plain pointers that own nothing.
		FEditorFrame Frame;
		ACompositingElement* Element = nullptr;
		UTextureCompositingInput* Input = nullptr;
		UMultiPassChromaKeyer* Keyer = nullptr;
		UMultiPassDespill* Despill = nullptr;
		UCompositingElementMaterialPass* Erode = nullptr;
	};

	TEST_F(ChromaKeyerPasses, TheKeyColourGoesSeeThroughAndTheSubjectStays)
	{
		Keyer->KeyColors = {ScreenKey};
		struct FCase
		{
			const char* What;
			FColor Pixel;
			bool bKept;
		};
		const FCase Cases[] = {{"the screen", Screen, false}, {"the screen a little darker", FColor(37, 169, 67), false},
			{"the screen a little brighter", FColor(43, 181, 73), false}, {"skin", FColor(226, 178, 146), true}, {"a blue shirt", FColor(40, 70, 160), true},
			{"dark hair", FColor(58, 38, 30), true}, {"white", FColor(235, 235, 235), true}, {"red", FColor(200, 40, 40), true}};
		TArray<FColor> Row;
		for (const FCase& Case : Cases) Row.Add(Case.Pixel);
		const TArray<FColor> Keyed = Render(Row);
		// Guards the indexing below against a short or empty read.
		ASSERT_EQ(Keyed.Num(), Row.Num());
		for (int32 Index = 0; Index < Row.Num(); ++Index)
		{
			EXPECT_EQ(Keyed[Index].A, Cases[Index].bKept ? 255 : 0) << Cases[Index].What;
			// The three-argument FColor sets alpha to 255, as in Row, so this compares colour
			// alone. A keyed pixel keeps its RGB and is not multiplied by its alpha.
			EXPECT_EQ(FColor(Keyed[Index].R, Keyed[Index].G, Keyed[Index].B), Row[Index]) << Cases[Index].What << ": keying changes only alpha";
		}

		// A chroma bound beyond the skin's distance takes the skin partly, a steeper contrast whole;
		// magenta, further away, stays.
		const TArray<FColor> SkinAndMagenta = {FColor(226, 178, 146), FColor(255, 0, 255)};
		Keyer->KeyerMaterial.SetScalarOverride(TEXT("ChromaBound"), 2.0f);
		const TArray<FColor> Partly = Render(SkinAndMagenta);
		EXPECT_GT(Partly[0].A, 0);
		EXPECT_LT(Partly[0].A, 255);
		EXPECT_EQ(Partly[1].A, 255);
		// The chroma bound of 2 stays in force, as an override lasts until it is reset.
		Keyer->KeyerMaterial.SetScalarOverride(TEXT("ChromaContrast"), 100.0f);
		EXPECT_EQ(Render(SkinAndMagenta), (TArray<FColor>{FColor(226, 178, 146, 0), FColor(255, 0, 255, 255)}));
	}

	TEST_F(ChromaKeyerPasses, EachKeyColourKeysItsOwnAndTheDefaultBlackKeepsTheScreen)
	{
		const TArray<FColor> Row = {Screen, FColor(40, 70, 160), FColor(128, 128, 128), FColor(20, 20, 20), FColor(0, 0, 0)};
		Keyer->KeyColors = {FLinearColor(0.0f, 0.0f, 0.0f, 1.0f)};
		EXPECT_EQ(Render(Row), (TArray<FColor>{Screen, FColor(40, 70, 160), FColor(128, 128, 128), FColor(20, 20, 20), FColor(0, 0, 0, 0)}))
			<< "black keys black alone: greys are more than a stop brighter";
		// A brightness bound of 5 stops takes the dark grey too.
		Keyer->KeyerMaterial.SetScalarOverride(TEXT("LumaLogBound"), 5.0f);
		// Index 3 is the dark grey of 20; index 2 is the mid grey of 128, which lies beyond even
		// this bound.
		EXPECT_EQ(Render(Row)[3].A, 0);
		EXPECT_EQ(Render(Row)[2].A, 255);
		// Drops the widened brightness bound, so the material's own value counts again.
		Keyer->KeyerMaterial.ScalarParamOverrides.Reset();
		// The second key is the linear value of FColor(40, 70, 160), the row's second pixel.
		Keyer->KeyColors = {ScreenKey, FLinearColor(0.021f, 0.061f, 0.352f, 1.0f)};
		const TArray<FColor> Keyed = Render(Row);
		EXPECT_EQ(Keyed[0].A, 0);
		EXPECT_EQ(Keyed[1].A, 0) << "the blue key";
		EXPECT_EQ(Keyed[2].A, 255);

		// Nothing to key, or a material the stand-in does not draw: the input goes through.
		Keyer->KeyColors.Reset();
		EXPECT_EQ(Render(Row), Row);
		// A key colour is set again, so only the foreign material can be the reason for the
		// unchanged picture.
		Keyer->KeyColors = {ScreenKey};
		Keyer->KeyerMaterial.Material = Despill->KeyerMaterial.Material;
		EXPECT_EQ(Render(Row), Row);
	}

	TEST_F(ChromaKeyerPasses, TheDespillCutsTheSpilledChannelToTheOthersByItsAmount)
	{
		const TArray<FColor> Row = {FColor(200, 230, 150), FColor(200, 150, 150), FColor(40, 70, 160)};
		EXPECT_EQ(Render(Row), Row) << "no despill colour";
		Despill->KeyColors = {ScreenKey};
		// For the first pixel the limit is (200 + 150) / 2 = 175, so 230 falls to 175. The others
		// have less green than their mean already, 150 against 175 and 70 against 100, and stay as
		// they are.
		EXPECT_EQ(Render(Row), (TArray<FColor>{FColor(200, 175, 150), FColor(200, 150, 150), FColor(40, 70, 160)})) << "green down to the mean of red and blue";
		Despill->KeyerMaterial.SetScalarOverride(TEXT("DespillAmount"), 0.5f);
		// Half of the excess goes: 230 - 0.5 * 55 = 202.5, rounded to 203.
		EXPECT_EQ(Render(Row)[0], FColor(200, 203, 150));
		Despill->KeyerMaterial.SetScalarOverride(TEXT("HueRange"), 1.0f);
		// The limit is now max(200, 150) = 200 and the amount is still 0.5: 230 - 0.5 * 30 = 215.
		EXPECT_EQ(Render(Row)[0], FColor(200, 215, 150)) << "down to the higher of red and blue, by half";
	}

	TEST_F(ChromaKeyerPasses, TheErodeShrinksTheMatteByItsKernel)
	{
		Keyer->KeyColors = {ScreenKey};
		const FColor Skin(226, 178, 146);
		const TArray<FColor> Row = {Skin, Skin, Skin, Screen, Skin, Skin, Skin};
		// Renders anew on each call, so an override set between two calls takes effect.
		const auto Alphas = [this, &Row] {
			TArray<uint8> Found;
			for (const FColor& Pixel : Render(Row)) Found.Add(Pixel.A);
			return Found;
		};
		EXPECT_EQ(Alphas(), (TArray<uint8>{255, 255, 255, 0, 255, 255, 255})) << "a kernel of 0 erodes nothing";
		Erode->Material.SetScalarOverride(TEXT("ErodeKernelSize"), 1.0f);
		// The hole at index 3 spreads to 2 and 4, whose samples one pixel away hit it. The
		// outermost pixels stay opaque, so the picture's border does not count as see-through.
		EXPECT_EQ(Alphas(), (TArray<uint8>{255, 255, 0, 0, 0, 255, 255}));
		Erode->Material.SetScalarOverride(TEXT("ErodeKernelSize"), 2.0f);
		// The samples lie 2 pixels off: indices 1 and 5 hit the hole, while 2 and 4 look past it.
		EXPECT_EQ(Alphas(), (TArray<uint8>{255, 0, 255, 0, 255, 0, 255})) << "one sample a side reaches only the kernel's edge";
		Erode->Material.SetScalarOverride(TEXT("ErodeNumSamples"), 2.0f);
		EXPECT_EQ(Alphas(), (TArray<uint8>{255, 0, 0, 0, 0, 0, 255}));
	}

	TEST_F(ChromaKeyerPasses, APreBlurSmoothsTheMatteOfAGrainyScreenAndLeavesItsColour)
	{
		Keyer->KeyColors = {ScreenKey};
		constexpr FIntPoint Size(48, 32);
		const TArray<FColor> Grainy = GrainyScreen(Size);
		// The alpha's variance over the screen; the colour as it came.
		const auto Speckle = [&] {
			const TArray<FColor> Keyed = Render(Grainy, Size);
			double Sum = 0.0;
			double Squares = 0.0;
			for (int32 Index = 0; Index < Keyed.Num(); ++Index)
			{
				EXPECT_EQ(FColor(Keyed[Index].R, Keyed[Index].G, Keyed[Index].B), Grainy[Index]);
				Sum += Keyed[Index].A;
				Squares += FMath::Square(double(Keyed[Index].A));
			}
			// Mean of the squares minus the square of the mean, which is 0 for a perfectly even
			// matte.
			return Squares / Keyed.Num() - FMath::Square(Sum / Keyed.Num());
		};
		const double Unblurred = Speckle();
		// If a share p of the pixels were at 255 and the rest at 0, the variance would be 65025 *
		// p * (1 - p), so 1000 corresponds to about 1.6 % specks.
		EXPECT_GT(Unblurred, 1000.0) << "by default the grain leaves specks in the matte";
		Keyer->KeyerMaterial.SetScalarOverride(TEXT("PreBlurKernelSize"), 3.0f);
		Keyer->KeyerMaterial.SetScalarOverride(TEXT("PreBlurSamples"), 1.0f);
		const double OneSample = Speckle();
		EXPECT_LT(OneSample, Unblurred / 10.0);
		Keyer->KeyerMaterial.SetScalarOverride(TEXT("PreBlurSamples"), 3.0f);
		EXPECT_LT(Speckle(), OneSample / 2.0) << "more samples across the kernel";
	}
}
