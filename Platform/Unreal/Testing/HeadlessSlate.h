// FHeadlessSlate: the Slate application alone, for tests of widgets that need no editor: open
// a window with content and run frames of it.
#pragma once

#include "Framework/Application/SlateApplication.h"
#include "Widgets/SWindow.h"

namespace SlateTest
{
	class FHeadlessSlate
	{
	public:
		FHeadlessSlate() { FSlateApplication::Create(); }
		~FHeadlessSlate() { FSlateApplication::Shutdown(); }
		FHeadlessSlate(const FHeadlessSlate&) = delete;
		FHeadlessSlate& operator=(const FHeadlessSlate&) = delete;

		TSharedRef<SWindow> OpenWindow(const FVector2D& ClientSize, const TSharedRef<SWidget>& Content)
		{
			return FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(ClientSize)[Content]);
		}
		void RunFrames(int32 Count = 1, float DeltaSeconds = 1.0f / 60.0f)
		{
			for (int32 Frame = 0; Frame < Count; ++Frame) FSlateApplication::Get().Tick(DeltaSeconds);
		}
	};
}
