/*
 * Draws headless Slate windows to PNG files and checks the pixels that come out. Each test builds
 * brushes and widgets, opens a window, runs frames so that layout and painting happen, writes the
 * picture and decodes it again with lodepng. The expected colours are read at points computed from
 * the layout, mostly picture centres, so smoothing at edges does not matter. Files go to a folder
 * made for each test, and the brushes stay alive in the test's body while the window is painted.
 */
#include "Brushes/SlateColorBrush.h"
#include "Brushes/SlateImageBrush.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "ImageUtils.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionTextureSampleParameter2D.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Package.h"
#include "HeadlessSlate.h"
#include "LogCapture.h"
#include "WidgetQueries.h"
#include "WindowPicture.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SLeafWidget.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace
{
	class WindowPicture : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// The process id and the test's name keep tests that run at the same time out of each
			// other's folders, which matters because teardown deletes the whole folder.
			Folder = std::filesystem::temp_directory_path() / ("vantor-window-picture-" + std::to_string(::getpid()) + "-" +
				testing::UnitTest::GetInstance()->current_test_info()->name());
			std::filesystem::create_directories(Folder);
		}
		void TearDown() override { std::filesystem::remove_all(Folder); }

		FString PathOf(const char* Name) const { return FString(UTF8_TO_TCHAR((Folder / Name).c_str())); }

		struct FDecoded
		{
			unsigned Width = 0;
			unsigned Height = 0;
			// Rows from the top, four bytes to a pixel in the order red, green, blue, alpha, which
			// is what lodepng decodes to by default.
			std::vector<unsigned char> Pixels;
		};
		FDecoded Decode(const char* Name) const
		{
			FDecoded Decoded;
			// A failed decode marks the test as failed but does not stop it, so the caller still
			// gets a result, possibly without pixels.
			EXPECT_EQ(lodepng::decode(Decoded.Pixels, Decoded.Width, Decoded.Height, (Folder / Name).string()), 0u);
			return Decoded;
		}
		static size_t DistinctColours(const FDecoded& Decoded)
		{
			std::set<uint32> Colours;
			// Steps by whole pixels; the + 3 keeps the last read inside the buffer and makes an
			// empty picture count as zero colours.
			for (size_t Index = 0; Index + 3 < Decoded.Pixels.size(); Index += 4)
			{
				// Packs the colour into one number so that the set can compare it: (255, 0, 0)
				// becomes 0xFF0000. Alpha is left out, so pixels that differ only in alpha count
				// as one colour.
				Colours.insert(uint32(Decoded.Pixels[Index]) << 16 | uint32(Decoded.Pixels[Index + 1]) << 8 | Decoded.Pixels[Index + 2]);
			}
			return Colours.size();
		}

		std::filesystem::path Folder;
		SlateTest::FHeadlessSlate Slate;
	};
}

TEST_F(WindowPicture, AWindowIsWrittenAtItsClientSizeWithWhatItDrew)
{
	// A 4 x 4 red PNG and a blue SVG for the two kinds of picture brush.
	std::vector<unsigned char> Red(4 * 4 * 4);
	// The vector starts as zeros, so setting the first and fourth byte of each pixel gives opaque
	// red.
	for (size_t Index = 0; Index < Red.size(); Index += 4) Red[Index] = Red[Index + 3] = 255;
	ASSERT_EQ(lodepng::encode((Folder / "red.png").string(), Red, 4, 4), 0u);
	std::ofstream((Folder / "blue.svg").string()) << "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><rect width='16' height='16' fill='#0000ff'/></svg>";
	// A white one of each kind tinted green.
	std::vector<unsigned char> White(4 * 4 * 4, 255);
	ASSERT_EQ(lodepng::encode((Folder / "white.png").string(), White, 4, 4), 0u);
	// The small black letter sits near the lower left corner of the 16 x 16 drawing. The pixel
	// checked later is the centre, about (8, 8), which the letter does not reach.
	std::ofstream((Folder / "white.svg").string()) << "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><rect width='16' height='16' fill='#ffffff'/><text x='1' y='15' font-size='4' fill='#000000'>D</text></svg>";
	// SImage keeps the address of its brush and not a copy, so these must stay alive for as long
	// as the window is painted.
	const FSlateImageBrush Png(PathOf("red.png"), FVector2D(40.0, 40.0));
	const FSlateVectorImageBrush Svg(PathOf("blue.svg"), FVector2D(40.0, 40.0));
	// White times the tint is the tint itself, so a picture that comes out white would show that
	// the tint was not applied.
	const FSlateImageBrush Tinted(PathOf("white.png"), FVector2D(40.0, 40.0), FLinearColor::Green);
	const FSlateVectorImageBrush TintedSvg(PathOf("white.svg"), FVector2D(40.0, 40.0), FLinearColor::Green);

	const TSharedRef<SWindow> Window = Slate.OpenWindow(FVector2D(900.0, 840.0), SNew(SBorder)
		[SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight()[SNew(STextBlock).Text(FText::FromString(TEXT("Headless window"))).Font(FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 14))]
			+ SVerticalBox::Slot().AutoHeight()[SNew(SHorizontalBox)
				+ SHorizontalBox::Slot().AutoWidth()[SNew(SImage).Image(&Png)]
				+ SHorizontalBox::Slot().AutoWidth()[SNew(SImage).Image(&Svg)]
				+ SHorizontalBox::Slot().AutoWidth()[SNew(SImage).Image(&Tinted)]
				+ SHorizontalBox::Slot().AutoWidth()[SNew(SImage).Image(&TintedSvg)]]]);
	// Layout and painting happen here. Before it the widgets have no cached geometry for the
	// checks below to read.
	Slate.RunFrames();
	ASSERT_TRUE(SlateTest::WriteWindowPng(*Window, PathOf("window.png")));

	const FDecoded Decoded = Decode("window.png");
	EXPECT_EQ(Decoded.Width, 900u);
	EXPECT_EQ(Decoded.Height, 840u);
	// Red, blue and green make only three, so the background or the text must have been drawn as
	// well.
	EXPECT_GT(DistinctColours(Decoded), 3u);
	// A pixel starts at (Y * Width + X) * 4. Three bytes are taken from there, leaving out alpha.
	auto PixelAt = [&Decoded](unsigned X, unsigned Y) { const size_t At = (size_t(Y) * Decoded.Width + X) * 4; return std::vector<unsigned char>(Decoded.Pixels.begin() + At, Decoded.Pixels.begin() + At + 3); };
	// The pictures sit below the text line, side by side, 2 in from the border's padding.
	const FGeometry& PngGeometry = SlateTest::FindWidgetsOfType(Window, TEXT("SImage"))[0]->GetCachedGeometry();
	// Half of the 40 x 40 picture, which gives the centre of the first one. Its position is read
	// from the layout, as it depends on the height of the text line and the border's padding.
	const unsigned PngX = unsigned(PngGeometry.GetAbsolutePosition().X + 20.0);
	const unsigned PngY = unsigned(PngGeometry.GetAbsolutePosition().Y + 20.0);
	EXPECT_EQ(PixelAt(PngX, PngY), (std::vector<unsigned char>{255, 0, 0}));
	// The pictures are 40 wide and touch, so each further 40 lands on the centre of the next one.
	EXPECT_EQ(PixelAt(PngX + 40, PngY), (std::vector<unsigned char>{0, 0, 255}));
	EXPECT_EQ(PixelAt(PngX + 80, PngY), (std::vector<unsigned char>{0, 255, 0}));
	EXPECT_EQ(PixelAt(PngX + 120, PngY), (std::vector<unsigned char>{0, 255, 0})) << "a tinted vector picture";
	// A finished write must leave no partial file beside the picture.
	EXPECT_FALSE(std::filesystem::exists(Folder / "window.png.partial"));
}

namespace
{
	// A grey box of half intensity, drawn with or without the gamma conversion.
	class SHalfGreyBox : public SLeafWidget
	{
	public:
		SLATE_BEGIN_ARGS(SHalfGreyBox) : _NoGamma(false) {}
		SLATE_ARGUMENT(bool, NoGamma)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs) { bNoGamma = InArgs._NoGamma; }

	protected:
		// The slots size themselves to this, so two boxes side by side fill the 20 x 10 window of
		// the grey test exactly.
		FVector2D ComputeDesiredSize(float) const override { return FVector2D(10.0, 10.0); }
		int32 OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
			const FWidgetStyle&, bool) const override
		{
			// Static, so the brush outlives this call and its address stays good for the draw
			// element made from it.
			static const FSlateColorBrush White(FLinearColor::White);
			// The white brush leaves the tint as the colour drawn, linear 0.5 in each channel. The
			// effect alone decides whether it is converted to sRGB.
			FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), &White,
				bNoGamma ? ESlateDrawEffect::NoGamma : ESlateDrawEffect::None, FLinearColor(0.5f, 0.5f, 0.5f));
			// The box is drawn on the layer it was given, so that is also the highest layer used.
			return LayerId;
		}

	private:
		bool bNoGamma = false;
	};
}

TEST_F(WindowPicture, TextureBrushesShowTheirPixelsScaledToTheirBox)
{
	// A thumbnail-like texture, red beside blue, and a render target the renderer drew green over yellow.
	UTexture2D* Texture = FImageUtils::CreateTexture2D(2, 1, {FColor(255, 0, 0), FColor(0, 0, 255)}, GetTransientPackage(), TEXT("PictureTexture"), RF_Transient,
		FCreateTexture2DParameters());
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage(), TEXT("PictureTarget"), RF_Transient);
	Target->InitCustomFormat(1, 2, PF_B8G8R8A8, false);
	// The target is 1 wide and 2 high, so the first colour is the upper row and the second the
	// lower one.
	UE::StandIn::DrawRenderTarget(*Target, {FColor(0, 255, 0), FColor(255, 255, 0)});
	const FSlateImageBrush TextureBrush(Texture, FVector2D(40.0, 40.0));
	const FSlateImageBrush TargetBrush(Target, FVector2D(40.0, 40.0));
	// Two 40 x 40 pictures fill the window: the texture covers x from 0 to 39 and the render
	// target from 40 to 79.
	const TSharedRef<SWindow> Window = Slate.OpenWindow(FVector2D(80.0, 40.0), SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth()[SNew(SImage).Image(&TextureBrush)]
		+ SHorizontalBox::Slot().AutoWidth()[SNew(SImage).Image(&TargetBrush)]);
	Slate.RunFrames();
	ASSERT_TRUE(SlateTest::WriteWindowPng(*Window, PathOf("textures.png")));

	const FDecoded Decoded = Decode("textures.png");
	auto PixelAt = [&Decoded](unsigned X, unsigned Y) { const size_t At = (size_t(Y) * Decoded.Width + X) * 4; return std::vector<unsigned char>(Decoded.Pixels.begin() + At, Decoded.Pixels.begin() + At + 3); };
	// Each of the two texels is stretched to 20 pixels, with centres at x = 10 and x = 30. Points
	// 8 and 32 lie outside that span, so even smooth scaling, which blends between the centres,
	// leaves them pure.
	EXPECT_EQ(PixelAt(8, 20), (std::vector<unsigned char>{255, 0, 0}));
	EXPECT_EQ(PixelAt(32, 20), (std::vector<unsigned char>{0, 0, 255}));
	// Here x = 60 is the middle of the second picture, and the same distances are used down its
	// height: 8 for the upper colour and 32 for the lower.
	EXPECT_EQ(PixelAt(60, 8), (std::vector<unsigned char>{0, 255, 0}));
	EXPECT_EQ(PixelAt(60, 32), (std::vector<unsigned char>{255, 255, 0}));
}

TEST_F(WindowPicture, MaterialBrushesShowTheTextureTheirTextureParameterHolds)
{
	// A viewport-like material sampling a render target, and an instance of it given a texture.
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage(), TEXT("MaterialTarget"), RF_Transient);
	Target->InitCustomFormat(1, 1, PF_B8G8R8A8, false);
	UE::StandIn::DrawRenderTarget(*Target, {FColor(0, 255, 0)});
	UMaterial* Material = NewObject<UMaterial>(GetTransientPackage(), TEXT("SamplingMaterial"), RF_Transient);
	UMaterialExpressionTextureSampleParameter2D* Sample = NewObject<UMaterialExpressionTextureSampleParameter2D>(Material);
	// The instance below sets its texture by this name, so the two must match for its value to
	// replace this default.
	Sample->ParameterName = TEXT("Composite");
	Sample->Texture = Target;
	Material->Expressions.Add(Sample);
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Material, GetTransientPackage());
	// Overrides the texture for this instance only. The material's own brush must still show
	// green.
	Instance->SetTextureParameterValue(TEXT("Composite"),
		FImageUtils::CreateTexture2D(1, 1, {FColor(255, 0, 0)}, GetTransientPackage(), TEXT("InstanceTexture"), RF_Transient, FCreateTexture2DParameters()));
	// An instance that sets nothing samples its parent's texture.
	UMaterialInstanceDynamic* Unset = UMaterialInstanceDynamic::Create(Material, GetTransientPackage());
	const FSlateImageBrush MaterialBrush(Material, FVector2D(20.0, 20.0));
	const FSlateImageBrush InstanceBrush(Instance, FVector2D(20.0, 20.0));
	const FSlateImageBrush UnsetBrush(Unset, FVector2D(20.0, 20.0));
	// Three pictures 20 wide fill the 60 x 20 window, so their centres are at x = 10, 30 and 50.
	const TSharedRef<SWindow> Window = Slate.OpenWindow(FVector2D(60.0, 20.0), SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth()[SNew(SImage).Image(&MaterialBrush)]
		+ SHorizontalBox::Slot().AutoWidth()[SNew(SImage).Image(&InstanceBrush)]
		+ SHorizontalBox::Slot().AutoWidth()[SNew(SImage).Image(&UnsetBrush)]);
	Slate.RunFrames();
	ASSERT_TRUE(SlateTest::WriteWindowPng(*Window, PathOf("materials.png")));

	const FDecoded Decoded = Decode("materials.png");
	auto PixelAt = [&Decoded](unsigned X, unsigned Y) { const size_t At = (size_t(Y) * Decoded.Width + X) * 4; return std::vector<unsigned char>(Decoded.Pixels.begin() + At, Decoded.Pixels.begin() + At + 3); };
	EXPECT_EQ(PixelAt(10, 10), (std::vector<unsigned char>{0, 255, 0}));
	EXPECT_EQ(PixelAt(30, 10), (std::vector<unsigned char>{255, 0, 0}));
	// Green again, from the parent: the red set on the other instance must not have reached the
	// shared material.
	EXPECT_EQ(PixelAt(50, 10), (std::vector<unsigned char>{0, 255, 0}));
}

TEST_F(WindowPicture, LinearColoursBecomeSrgbUnlessNoGamma)
{
	const TSharedRef<SWindow> Window = Slate.OpenWindow(FVector2D(20.0, 10.0), SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth()[SNew(SHalfGreyBox)]
		+ SHorizontalBox::Slot().AutoWidth()[SNew(SHalfGreyBox).NoGamma(true)]);
	Slate.RunFrames();
	ASSERT_TRUE(SlateTest::WriteWindowPng(*Window, PathOf("grey.png")));
	const FDecoded Decoded = Decode("grey.png");
	// Linear 0.5 is sRGB 188; without the conversion it stays 128.
	EXPECT_NEAR(Decoded.Pixels[(5 * 20 + 5) * 4], 188, 1);
	// Reads the red byte of pixel (15, 5), the centre of the second box: (5 * 20 + 15) * 4 = 460.
	// Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
	EXPECT_NEAR(Decoded.Pixels[(5 * 20 + 15) * 4], 128, 1);
}

TEST_F(WindowPicture, AMissingPictureOrFontIsLoggedOnceAndDrawnAsNothing)
{
	// Made before the brush and window, so that a message from any later step is captured.
	FLogCapture Log;
	const FSlateImageBrush Missing(PathOf("missing.png"), FVector2D(10.0, 10.0));
	const TSharedRef<SWindow> Window = Slate.OpenWindow(FVector2D(100.0, 50.0), SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth()[SNew(SImage).Image(&Missing)]
		+ SHorizontalBox::Slot().AutoWidth()[SNew(STextBlock).Text(FText::FromString(TEXT("x"))).Font(FSlateFontInfo(PathOf("missing.ttf"), 9.0f))]);
	// Painting and writing twice is what tests the logging: a message given at each paint would be
	// counted twice below.
	for (int32 Frame = 0; Frame < 2; ++Frame)
	{
		Slate.RunFrames();
		ASSERT_TRUE(SlateTest::WriteWindowPng(*Window, PathOf("window.png")));
	}
	// Lines are recognised by the file's name rather than by their wording, so other messages in
	// the log do not count.
	int32 PictureLines = 0;
	int32 FontLines = 0;
	for (const FLogCapture::FLine& Line : Log.Lines())
	{
		PictureLines += Line.Text.Contains(TEXT("missing.png")) ? 1 : 0;
		FontLines += Line.Text.Contains(TEXT("missing.ttf")) ? 1 : 0;
	}
	EXPECT_EQ(PictureLines, 1);
	EXPECT_EQ(FontLines, 1);
	// Only the background is left, so neither the picture nor the letter put a pixel of another
	// colour in the window.
	EXPECT_EQ(DistinctColours(Decode("window.png")), 1u);
}

TEST_F(WindowPicture, AWindowWithoutSizeWritesNothing)
{
	// The window has a size of zero although it has content, so there are no pixels to encode.
	const TSharedRef<SWindow> Window = Slate.OpenWindow(FVector2D::ZeroVector, SNew(SBorder));
	Slate.RunFrames();
	EXPECT_FALSE(SlateTest::WriteWindowPng(*Window, PathOf("empty.png")));
	// The refusal must not leave an empty file that could be taken for a picture.
	EXPECT_FALSE(std::filesystem::exists(Folder / "empty.png"));
}
