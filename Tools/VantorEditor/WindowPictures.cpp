#include "WindowPictures.h"

#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/Paths.h"
#include "WindowPicture.h"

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
}
