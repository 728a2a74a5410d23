// The windows the run pictures, each registered by the one file that opens and pictures it, so a
// new window picture is a new file. The run opens them all before its take and pictures them,
// in the order of their Order, after it.
#pragma once

#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"

class SWindow;

namespace VantorDuties
{
	// One editor frame, as the program runs it.
	struct FDutyFrames
	{
		void (*RunFrame)(void*);
		void* Context;

		void Run() const { RunFrame(Context); }
	};

	struct FWindowPicture
	{
		// Distinct per picture; lower ones are pictured first.
		int Order;
		// Before the take's frames, for windows that show through the run; may be null.
		bool (*Open)(const FDutyFrames& Frames);
		// After the take: writes the picture and says what it shows and where ("... pictured in <path>").
		bool (*Picture)(const FDutyFrames& Frames, FString& Report);
	};

	struct FWindowPictureRegistrar
	{
		explicit FWindowPictureRegistrar(const FWindowPicture& Picture);
	};

	// Every registered picture, ordered by Order.
	TArray<FWindowPicture> RegisteredWindowPictures();

	// Where a picture named FileName goes: the project's Saved folder, made when missing.
	FString SavedPicturePath(const TCHAR* FileName);
	// Writes the window's last frame to SavedPicturePath(FileName) and closes the window at the
	// next frame; Report says what it shows and where.
	bool PictureAndCloseWindow(const TSharedRef<SWindow>& Window, const TCHAR* FileName, const TCHAR* What, FString& Report);
	// The windows' last frames in one picture, each where it is on the screen over the first,
	// later ones over earlier ones; the picture is the first window's size.
	bool PictureWindowsTogether(const TArray<TSharedRef<SWindow>>& Windows, const FString& PngPath);
	// Picks the option of that text from the kit dropdown of that label through the Slate
	// application, with the frames its menu needs.
	bool ChooseDropdownOption(const FDutyFrames& Frames, const TCHAR* Label, const TCHAR* OptionText);
	// "<What> pictured in <Path>", or that it could not be.
	FString PictureReport(const FString& What, bool bWritten, const FString& Path);
}
