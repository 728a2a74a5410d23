// A texture's source art in its package and in its render resource: float sources keep their
// floats through a save and a load, and the compression setting builds what a pass samples.
#include "EditorLoadingAndSavingUtils.h"
#include "Engine/Texture2D.h"
#include "ForgetPackages.h"
#include "ImageUtils.h"
#include "LogCapture.h"
#include "Math/Float16.h"
#include "ProjectFolderTest.h"
#include "TextureResource.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace
{
	constexpr const TCHAR* Folder = TEXT("/Game/TextureSource/");

	class FTextureSourceTest : public FProjectFolderTest
	{
	protected:
		const TCHAR* PackagesFolder() const override { return Folder; }

		// A texture of that source, saved in a package of its name, then gone from memory.
		static void SaveAndForget(const FString& Name, ETextureSourceFormat Format, const std::vector<uint8>& Bytes, int32 Width, TextureCompressionSettings Compression)
		{
			UPackage* Package = CreatePackage(*(Folder + Name));
			UTexture2D* Texture = NewObject<UTexture2D>(Package, FName(Name), RF_Public | RF_Standalone);
			Texture->Source.Init(Width, static_cast<int32>(static_cast<int64>(Bytes.size()) / (Width * FTextureSource::GetBytesPerPixel(Format))), 1, 1, Format, Bytes.data());
			Texture->CompressionSettings = Compression;
			Texture->UpdateResource();
			ASSERT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Package}, false));
			PackageTest::ForgetPackagesUnder(Folder);
		}

		static UTexture2D* Load(const FString& Name) { return LoadObject<UTexture2D>(nullptr, *(Folder + Name + TEXT(".") + Name)); }

		static std::filesystem::path FileOf(const FString& Name) { return FileOfPackage(Folder + Name); }

		static std::vector<uint8> BytesOf(const void* Data, size_t Size)
		{
			const uint8* From = static_cast<const uint8*>(Data);
			return std::vector<uint8>(From, From + Size);
		}

		static std::vector<uint8> SourceBytes(UTexture2D& Texture)
		{
			const int64 Size = static_cast<int64>(Texture.Source.GetSizeX()) * Texture.Source.GetSizeY() * Texture.Source.GetBytesPerPixel(0);
			const uint8* Mip = Texture.Source.LockMip(0);
			std::vector<uint8> Bytes = Mip ? BytesOf(Mip, static_cast<size_t>(Size)) : std::vector<uint8>();
			Texture.Source.UnlockMip(0);
			return Bytes;
		}

		static EPixelFormat BuiltFormat(const UTexture2D& Texture)
		{
			const FTextureResource* Resource = Texture.GetResource();
			return Resource && Resource->TextureRHI ? Resource->TextureRHI->GetDesc().Format : PF_Unknown;
		}

	};

	TEST_F(FTextureSourceTest, AFloatSourceSavedAndLoadedKeepsItsFloatsAndIsBuiltInThemAgain)
	{
		// Values a map of a wide lens holds: beyond the picture, negative, finer than 8 bits.
		const float Texels[] = {-0.125f, 1.0625f, 0.0f, 1.0f, 0.50000006f, 0.25f, 1e-6f, 1.0f, 2.5f, -3.0f, 0.333333f, 1.0f, 0.1f, 0.9f, 0.0f, 0.5f};
		const FFloat16 Halves[] = {-0.125f, 1.0625f, 0.0f, 1.0f, 0.5f, 0.25f, 0.001f, 1.0f};
		struct FCase
		{
			const TCHAR* Name;
			ETextureSourceFormat Format;
			std::vector<uint8> Bytes;
			int32 Width;
			TextureCompressionSettings Compression;
			EPixelFormat Built;
		};
		const FCase Cases[] = {
			{TEXT("Full"), TSF_RGBA32F, BytesOf(Texels, sizeof(Texels)), 2, TC_HDR_F32, PF_A32B32G32R32F},
			{TEXT("Half"), TSF_RGBA16F, BytesOf(Halves, sizeof(Halves)), 1, TC_HDR, PF_FloatRGBA},
			{TEXT("FullAtDefault"), TSF_RGBA32F, BytesOf(Texels, sizeof(Texels)), 4, TC_Default, PF_A32B32G32R32F},
		};
		for (const FCase& Case : Cases)
		{
			SaveAndForget(Case.Name, Case.Format, Case.Bytes, Case.Width, Case.Compression);
			UTexture2D* Loaded = Load(Case.Name);
			ASSERT_NE(Loaded, nullptr) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_EQ(Loaded->Source.GetFormat(), Case.Format) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_EQ(Loaded->Source.GetSizeX(), Case.Width) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_EQ(SourceBytes(*Loaded), Case.Bytes) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_EQ(Loaded->CompressionSettings, Case.Compression) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_EQ(BuiltFormat(*Loaded), Case.Built) << TCHAR_TO_UTF8(Case.Name);
		}
	}

	TEST_F(FTextureSourceTest, AnHDRCompressionBuildsAn8BitSourceInFloatsAndTheDefaultKeepsIt8Bit)
	{
		UTexture2D* Texture = NewObject<UTexture2D>(GetTransientPackage(), TEXT("EightBitMap"));
		const FColor Texels[] = {FColor(0, 128, 255, 255), FColor(51, 1, 254, 0)};
		Texture->Source.Init(2, 1, 1, 1, TSF_BGRA8, reinterpret_cast<const uint8*>(Texels));
		Texture->SRGB = true;
		Texture->UpdateResource();
		EXPECT_EQ(BuiltFormat(*Texture), PF_B8G8R8A8);
		for (const TextureCompressionSettings Compression : {TC_HDR_F32, TC_HDR, TC_HDR_Compressed})
		{
			Texture->CompressionSettings = Compression;
			Texture->UpdateResource();
			EXPECT_NE(BuiltFormat(*Texture), PF_B8G8R8A8) << int32(Compression);
			// The bytes become their 255ths, not decoded from sRGB.
			EXPECT_EQ(UE::StandIn::GetTexturePixels(*Texture), TArray<FColor>(Texels, 2)) << int32(Compression);
		}
		const FTextureResource* Resource = Texture->GetResource();
		ASSERT_TRUE(Resource && Resource->TextureRHI && Resource->TextureRHI->GetDesc().Format == PF_FloatRGBA);
		FFloat16 Red;
		std::memcpy(&Red, Resource->TextureRHI->GetStandInReadOnlyData() + 8, sizeof(Red));
		EXPECT_NEAR(Red.GetFloat(), 51.0f / 255.0f, 1e-3f);
	}

	TEST_F(FTextureSourceTest, TheSourceAndItsResourceKeepTheirOwnPixelsWhenEitherIsWrittenAfterTheBuild)
	{
		const FColor Red(255, 0, 0), Blue(0, 0, 255), Green(0, 255, 0), White(255, 255, 255);
		UTexture2D* Texture = FImageUtils::CreateTexture2D(2, 1, {Red, Blue}, GetTransientPackage(), TEXT("SharedPixels"), RF_NoFlags, FCreateTexture2DParameters());
		ASSERT_NE(Texture, nullptr);
		FColor* Source = reinterpret_cast<FColor*>(Texture->Source.LockMip(0));
		Source[0] = Green;
		Texture->Source.UnlockMip(0);
		EXPECT_EQ(UE::StandIn::GetTexturePixels(*Texture), (TArray<FColor>{Red, Blue})) << "the resource shows what it was built from";
		Texture->UpdateResource();
		EXPECT_EQ(UE::StandIn::GetTexturePixels(*Texture), (TArray<FColor>{Green, Blue}));

		// A region update writes the resource, as the engine's does, not the source.
		FColor Written[] = {White};
		const FUpdateTextureRegion2D Region(1, 0, 0, 0, 1, 1);
		Texture->UpdateTextureRegions(0, 1, &Region, sizeof(Written), sizeof(FColor), reinterpret_cast<uint8*>(Written));
		EXPECT_EQ(UE::StandIn::GetTexturePixels(*Texture), (TArray<FColor>{Green, White}));
		Source = reinterpret_cast<FColor*>(Texture->Source.LockMip(0));
		EXPECT_EQ(Source[1], Blue);
		Texture->Source.UnlockMip(0);
	}

	// A source the stand-in cannot keep loads as none, with a warning that says why, and its package
	// counts as not read whole: the next save keeps the file beside the fresh one.
	TEST_F(FTextureSourceTest, ASourceThatCannotBeKeptLoadsWithoutPixelsAndTheNextSaveKeepsItsFile)
	{
		const float Texels[] = {0.25f, 0.5f, 0.0f, 1.0f};
		struct FCase
		{
			const TCHAR* Name;
			std::string Format;
			const TCHAR* Warning;
		};
		const FCase Cases[] = {
			// Halves over the bytes of floats: twice what one half pixel takes.
			{TEXT("Short"), "TSF_RGBA16F", TEXT("its pixels do not fill its 1 x 1 size in its format; it has none")},
			{TEXT("Gray"), "TSF_G8", TEXT("its source format TSF_G8 is not one the stand-in keeps; it has no pixels")},
			{TEXT("Unknown"), "200", TEXT("its source format 200 (unknown) is not one the stand-in keeps; it has no pixels")},
		};
		for (const FCase& Case : Cases)
		{
			SaveAndForget(Case.Name, TSF_RGBA32F, BytesOf(Texels, sizeof(Texels)), 1, TC_HDR_F32);
			const std::string Text = ReadText(FileOf(Case.Name));
			const std::string Edited = std::regex_replace(Text, std::regex("TSF_RGBA32F"), Case.Format);
			ASSERT_NE(Edited, Text);
			WriteText(FileOf(Case.Name), Edited);
			FLogCapture Log;
			UTexture2D* Loaded = Load(Case.Name);
			ASSERT_NE(Loaded, nullptr) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_FALSE(Loaded->Source.IsValid()) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_EQ(Loaded->GetResource(), nullptr) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_TRUE(Log.Contains(TEXT("LogTexture"), ELogVerbosity::Warning, FString(Folder) + Case.Name + TEXT(".") + Case.Name + TEXT(": ") + Case.Warning))
				<< TCHAR_TO_UTF8(Case.Name);

			ASSERT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Loaded->GetOutermost()}, false)) << TCHAR_TO_UTF8(Case.Name);
			std::filesystem::path Kept = FileOf(Case.Name);
			Kept += ".unreadable";
			EXPECT_EQ(ReadText(Kept), Edited) << TCHAR_TO_UTF8(Case.Name);
			PackageTest::ForgetPackagesUnder(Folder);
		}
	}

	// A float channel becomes a byte clamped first, whatever the float: NaN reads 0.
	TEST_F(FTextureSourceTest, FloatPixelsThatAreNotFiniteOrAreHugeReadClampedWithNaNAsZero)
	{
		const float Infinity = std::numeric_limits<float>::infinity(), NaN = std::numeric_limits<float>::quiet_NaN();
		struct FCase
		{
			float Value;
			uint8 Byte;
		};
		const FCase Cases[] = {{Infinity, 255}, {-Infinity, 0}, {NaN, 0}, {1e10f, 255}, {8.5e6f, 255}, {-1e10f, 0}, {0.5f, 128}, {1.0f, 255}, {-0.0f, 0}};
		for (const ETextureSourceFormat Format : {TSF_RGBA32F, TSF_RGBA16F})
		{
			for (const FCase& Case : Cases)
			{
				// Halves take the float as a half does: beyond 65504 it is infinite.
				UTexture2D* Texture = NewObject<UTexture2D>(GetTransientPackage());
				if (Format == TSF_RGBA32F)
				{
					const float Texel[] = {Case.Value, 0.0f, Case.Value, 1.0f};
					Texture->Source.Init(1, 1, 1, 1, Format, reinterpret_cast<const uint8*>(Texel));
				}
				else
				{
					const FFloat16 Texel[] = {Case.Value, 0.0f, Case.Value, 1.0f};
					Texture->Source.Init(1, 1, 1, 1, Format, reinterpret_cast<const uint8*>(Texel));
				}
				Texture->UpdateResource();
				const TArray<FColor> Pixels = UE::StandIn::GetTexturePixels(*Texture);
				ASSERT_EQ(Pixels.Num(), 1);
				EXPECT_EQ(Pixels[0], FColor(Case.Byte, 0, Case.Byte, 255)) << int32(Format) << ' ' << Case.Value;
			}
		}
	}
}
