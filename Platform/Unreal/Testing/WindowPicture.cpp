#include "WindowPicture.h"

#include "SlateCairoRenderer.h"
#include "WidgetQueries.h"

bool SlateTest::WriteWindowPng(const SWindow& Window, const FString& PngPath)
{
	const FSlateWindowElementList* Elements = LastPaintedWindow(Window);
	return Elements && FSlateCairoRenderer::WriteWindowToPng(*Elements, PngPath);
}
