#include "Fonts/FontCache.h"

#include "SlateGlobals.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <string>
#include <unordered_map>

struct FSlateFontCache::FImpl
{
	FT_Library Library = nullptr;
	// Null for a file that could not be read, so that it is reported once.
	std::unordered_map<std::string, FT_Face> Faces;
	// Advances by face, then by size in 1/64 points and character.
	std::unordered_map<FT_Face, std::unordered_map<uint64, float>> Advances;
	std::recursive_mutex Mutex;
	// The font asked for last and its face, as texts mostly come in runs of one font.
	FString LastFontPath;
	FName LastTypeface;
	FT_Face LastFace = nullptr;
	bool bHasLast = false;
	// The advances of the face asked for last.
	FT_Face LastAdvanceFace = nullptr;
	std::unordered_map<uint64, float>* LastAdvances = nullptr;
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
		Impl->bHasLast = true;
	}
	FT_Face Face = Impl->LastFace;
	const FT_F26Dot6 Size = FT_F26Dot6(InFontInfo.Size * 64.0f);
	if (Face && Size > 0)
	{
		FT_F26Dot6& CurrentSize = Impl->FaceSizes[Face];
		if (CurrentSize != Size)
		{
			FT_Set_Char_Size(Face, 0, Size, FontDpi, FontDpi);
			CurrentSize = Size;
		}
	}
	return Face;
}

float FSlateFontCache::GetCharacterAdvance(FT_Face SizedFace, uint32 CodePoint)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	if (SizedFace != Impl->LastAdvanceFace)
	{
		Impl->LastAdvances = &Impl->Advances[SizedFace];
		Impl->LastAdvanceFace = SizedFace;
	}
	std::unordered_map<uint64, float>& FaceAdvances = *Impl->LastAdvances;
	// The scale names the size the face was last set to.
	const uint64 Key = (uint64(SizedFace->size->metrics.x_scale) << 32) | CodePoint;
	const auto Found = FaceAdvances.find(Key);
	if (Found != FaceAdvances.end())
	{
		return Found->second;
	}
	float Advance = 0.0f;
	if (FT_Load_Char(SizedFace, CodePoint, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
	{
		Advance = float(SizedFace->glyph->advance.x) / 64.0f;
	}
	FaceAdvances.emplace(Key, Advance);
	return Advance;
}
