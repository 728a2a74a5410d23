#include "Fonts/FontCache.h"

#include "SlateGlobals.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

struct FSlateFontCache::FImpl
{
	FT_Library Library = nullptr;
	// Null for a file that could not be read, so that it is reported once.
	std::unordered_map<std::string, FT_Face> Faces;
	// The advances of one face at one size: a table for ASCII, a map for the rest.
	struct FSizedAdvances
	{
		std::array<float, 128> Ascii;
		std::unordered_map<uint32, float> Other;
		FSizedAdvances() { Ascii.fill(-1.0f); }
	};
	// Advances by face and the size it was set to (its scale).
	std::map<std::pair<FT_Face, FT_Fixed>, FSizedAdvances> Advances;
	std::recursive_mutex Mutex;
	// The font asked for last and its face, as texts mostly come in runs of one font.
	FString LastFontPath;
	FName LastTypeface;
	FT_Face LastFace = nullptr;
	// The size the last face was set to, its entry in FaceSizes.
	FT_F26Dot6* LastFaceSize = nullptr;
	bool bHasLast = false;
	// The advances of the face and size asked for last, as texts mostly come in runs of one font.
	std::pair<FT_Face, FT_Fixed> LastAdvanceKey{nullptr, 0};
	FSizedAdvances* LastAdvances = nullptr;

	float LoadAdvance(FT_Face SizedFace, uint32 CodePoint)
	{
		if (FT_Load_Char(SizedFace, CodePoint, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
		{
			return float(SizedFace->glyph->advance.x) / 64.0f;
		}
		return 0.0f;
	}

	float GetAdvance(FSizedAdvances& Sized, FT_Face SizedFace, uint32 CodePoint)
	{
		if (CodePoint < Sized.Ascii.size())
		{
			float& Advance = Sized.Ascii[CodePoint];
			if (Advance < 0.0f) Advance = LoadAdvance(SizedFace, CodePoint);
			return Advance;
		}
		const auto Found = Sized.Other.find(CodePoint);
		if (Found != Sized.Other.end())
		{
			return Found->second;
		}
		return Sized.Other.emplace(CodePoint, LoadAdvance(SizedFace, CodePoint)).first->second;
	}
	// The size each face was set to last, in 1/64 points.
	std::unordered_map<FT_Face, FT_F26Dot6> FaceSizes;
};

FSlateFontCache& FSlateFontCache::Get()
{
	static FSlateFontCache Cache;
	return Cache;
}

FSlateFontCache::FSlateFontCache() : Impl(new FImpl)
{
	if (FT_Init_FreeType(&Impl->Library) != 0)
	{
		UE_LOG(LogSlate, Error, TEXT("FreeType could not start: no text can be measured or drawn"));
		Impl->Library = nullptr;
	}
}

FSlateFontCache::~FSlateFontCache()
{
	for (auto& [Path, Face] : Impl->Faces)
	{
		if (Face) FT_Done_Face(Face);
	}
	if (Impl->Library) FT_Done_FreeType(Impl->Library);
	delete Impl;
}

FT_Face FSlateFontCache::GetSizedFace(const FSlateFontInfo& InFontInfo)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	if (!Impl->Library)
	{
		return nullptr;
	}
	const bool bSameFont = Impl->bHasLast && InFontInfo.FontPath.Equals(Impl->LastFontPath, ESearchCase::CaseSensitive) &&
		(!InFontInfo.FontPath.IsEmpty() || InFontInfo.TypefaceFontName == Impl->LastTypeface);
	if (!bSameFont)
	{
		const FString File = InFontInfo.GetFontFile();
		const std::string Path = TCHAR_TO_UTF8(*File);
		auto Found = Impl->Faces.find(Path);
		if (Found == Impl->Faces.end())
		{
			FT_Face Face = nullptr;
			if (FT_New_Face(Impl->Library, Path.c_str(), 0, &Face) != 0)
			{
				UE_LOG(LogSlate, Warning, TEXT("The font file %s is missing or unreadable: its texts take no space and draw nothing"), *File);
				Face = nullptr;
			}
			Found = Impl->Faces.emplace(Path, Face).first;
		}
		Impl->LastFontPath = InFontInfo.FontPath;
		Impl->LastTypeface = InFontInfo.TypefaceFontName;
		Impl->LastFace = Found->second;
		Impl->LastFaceSize = Found->second ? &Impl->FaceSizes[Found->second] : nullptr;
		Impl->bHasLast = true;
	}
	FT_Face Face = Impl->LastFace;
	const FT_F26Dot6 Size = FT_F26Dot6(InFontInfo.Size * 64.0f);
	if (Face && Size > 0)
	{
		FT_F26Dot6& CurrentSize = *Impl->LastFaceSize;
		if (CurrentSize != Size)
		{
			FT_Set_Char_Size(Face, 0, Size, FontDpi, FontDpi);
			CurrentSize = Size;
		}
	}
	return Face;
}

void FSlateFontCache::MeasureLines(FT_Face SizedFace, const FString& Text, double Spacing, double& OutWidest, int32& OutLines)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	// The scale names the size the face was last set to.
	const std::pair<FT_Face, FT_Fixed> Key(SizedFace, SizedFace->size->metrics.x_scale);
	if (Key != Impl->LastAdvanceKey)
	{
		Impl->LastAdvances = &Impl->Advances[Key];
		Impl->LastAdvanceKey = Key;
	}
	FImpl::FSizedAdvances& Sized = *Impl->LastAdvances;
	double Widest = 0.0;
	double LineWidth = 0.0;
	int32 Lines = 1;
	const TCHAR* Characters = *Text;
	const int32 Length = Text.Len();
	for (int32 Index = 0; Index < Length;)
	{
		// UTF-16: a surrogate pair is one code point.
		uint32 CodePoint = uint32(Characters[Index++]);
		if (CodePoint >= 0xD800 && CodePoint < 0xDC00 && Index < Length)
		{
			const uint32 Second = uint32(Characters[Index]);
			if (Second >= 0xDC00 && Second < 0xE000)
			{
				++Index;
				CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Second - 0xDC00);
			}
		}
		if (CodePoint == '\n')
		{
			Widest = FMath::Max(Widest, LineWidth);
			LineWidth = 0.0;
			++Lines;
			continue;
		}
		LineWidth += Impl->GetAdvance(Sized, SizedFace, CodePoint) + Spacing;
	}
	OutWidest = FMath::Max(Widest, LineWidth);
	OutLines = Lines;
}
