#include "WindowPictures.h"

#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformFileManager.h"
#include "ListInput.h"
#include "Misc/Paths.h"
#include "WidgetQueries.h"
#include "WindowPicture.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/SWindow.h"

#include <lodepng.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace VantorDuties
{
	namespace
	{
		TArray<FWindowPicture>& Registry()
		{
			static TArray<FWindowPicture> Pictures;
			return Pictures;
		}
	}

	FWindowPictureRegistrar::FWindowPictureRegistrar(const FWindowPicture& Picture)
	{
		Registry().Add(Picture);
	}

	TArray<FWindowPicture> RegisteredWindowPictures()
	{
		TArray<FWindowPicture> Ordered = Registry();
		Ordered.Sort([](const FWindowPicture& A, const FWindowPicture& B) { return A.Order < B.Order; });
		return Ordered;
	}

	FString SavedPicturePath(const TCHAR* FileName)
	{
		const FString PngPath = FPaths::ConvertRelativePathToFull(FPaths::ProjectSavedDir() / FileName);
		FPlatformFileManager::Get().GetPlatformFile().CreateDirectoryTree(*FPaths::GetPath(PngPath));
		return PngPath;
	}

	FString PictureReport(const FString& What, bool bWritten, const FString& Path)
	{
		return What + (bWritten ? TEXT(" pictured in ") : TEXT(" could not be pictured in ")) + Path;
	}

	bool PictureAndCloseWindow(const TSharedRef<SWindow>& Window, const TCHAR* FileName, const TCHAR* What, FString& Report)
	{
		const FString Path = SavedPicturePath(FileName);
		const bool bWritten = SlateTest::WriteWindowPng(*Window, Path);
		FSlateApplication::Get().RequestDestroyWindow(Window);
		Report = PictureReport(What, bWritten, Path);
		return bWritten;
	}

	bool PictureWindowsTogether(const TArray<TSharedRef<SWindow>>& Windows, const FString& PngPath)
	{
		if (Windows.IsEmpty()) return false;
		std::vector<unsigned char> Picture;
		unsigned Width = 0;
		unsigned Height = 0;
		const FVector2D Origin = Windows[0]->GetPositionInScreen();
		for (int32 Index = 0; Index < Windows.Num(); ++Index)
		{
			// Each window goes through a file of its own, as the painter writes them.
			const FString Part = Index == 0 ? PngPath : PngPath + FString::Printf(TEXT(".part%d.png"), Index);
			std::vector<unsigned char> Pixels;
			unsigned PartWidth = 0;
			unsigned PartHeight = 0;
			const bool bRead = SlateTest::WriteWindowPng(*Windows[Index], Part) && lodepng::decode(Pixels, PartWidth, PartHeight, TCHAR_TO_UTF8(*Part)) == 0;
			if (Index > 0) std::remove(TCHAR_TO_UTF8(*Part));
			if (!bRead) return false;
			if (Index == 0)
			{
				Picture = std::move(Pixels);
				Width = PartWidth;
				Height = PartHeight;
				continue;
			}
			const FVector2D Offset = Windows[Index]->GetPositionInScreen() - Origin;
			for (unsigned Row = 0; Row < PartHeight; ++Row)
			{
				const int64 Y = int64(Offset.Y) + Row;
				for (unsigned Column = 0; Column < PartWidth; ++Column)
				{
					const int64 X = int64(Offset.X) + Column;
					if (X < 0 || Y < 0 || X >= Width || Y >= Height) continue;
					std::copy_n(&Pixels[(size_t(Row) * PartWidth + Column) * 4], 4, &Picture[(size_t(Y) * Width + X) * 4]);
				}
			}
		}
		const std::string Final = TCHAR_TO_UTF8(*PngPath);
		const std::string Written = Final + ".tmp";
		return lodepng::encode(Written, Picture, Width, Height) == 0 && std::rename(Written.c_str(), Final.c_str()) == 0;
	}

	bool ChooseDropdownOption(const FDutyFrames& Frames, const TCHAR* Label, const TCHAR* OptionText)
	{
		const TSharedPtr<SComboButton> Dropdown = StaticCastSharedPtr<SComboButton>(SlateTest::FindWidgetOfTypeNearText(Label, TEXT("DropdownList")));
		if (!Dropdown || !SlateTest::OpenCombo(Dropdown.ToSharedRef())) return false;
		Frames.Run();
		Frames.Run();
		const int32 Row = SlateTest::ComboRowShowing(*Dropdown, OptionText);
		return Row != INDEX_NONE && SlateTest::PickComboRow(Dropdown.ToSharedRef(), Row, SlateTest::EComboPick::Click);
	}
}
