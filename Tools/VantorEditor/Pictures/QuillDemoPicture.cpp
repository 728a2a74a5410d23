// The widget kit's demo window, opened as a developer opens it and shown through the run.
#include "../WindowPictures.h"

#include "QuillDemo.h"
#include "SlateState.h"
#include "Widgets/SWindow.h"

namespace VantorDuties
{
	namespace
	{
		TSharedPtr<SWindow> FindQuillDemoWindow()
		{
			for (const TSharedRef<SWindow>& Window : SlateTest::OpenWindows())
			{
				if (Window->GetTitle().ToString() == TEXT("Quill Demo Suite")) return Window;
			}
			return nullptr;
		}

		bool OpenDemo(const FDutyFrames&)
		{
			OpenQuillDemoSuite();
			return true;
		}

		// The window closes at the next frame, before the editor module shuts the style set down.
		bool PictureDemo(const FDutyFrames&, FString& Report)
		{
			const TSharedPtr<SWindow> Demo = FindQuillDemoWindow();
			if (!Demo)
			{
				Report = TEXT("Quill demo suite window is not open");
				return false;
			}
			return PictureAndCloseWindow(Demo.ToSharedRef(), TEXT("QuillDemoSuite.png"), TEXT("Quill demo suite window"), Report);
		}

		const FWindowPictureRegistrar Registrar({200, &OpenDemo, &PictureDemo});
	}
}
