#include "SlateCairoRenderer.h"

#include "CairoFonts.h"
#include "CairoPictures.h"
#include "CairoTextures.h"
#include "Fonts/FontCache.h"
#include "Fonts/FontMeasure.h"
#include "SlateCairoRendererLog.h"
#include "Widgets/SWindow.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

DEFINE_LOG_CATEGORY(LogSlateCairoRenderer);

namespace
{
	// A disabled element keeps a little under half its opacity.
	constexpr float DisabledOpacity = 0.45f;
	// The window's own background, behind everything its widgets draw.
	constexpr FLinearColor WindowBackground(0.01f, 0.01f, 0.01f);

	double LinearToSrgb(float Linear)
	{
		const double Clamped = std::clamp(double(Linear), 0.0, 1.0);
		return Clamped <= 0.0031308 ? Clamped * 12.92 : 1.055 * std::pow(Clamped, 1.0 / 2.4) - 0.055;
	}

	// The colour as drawn: sRGB unless NoGamma, its opacity lowered when disabled.
	UE::SlateCairo::FPictureTint DrawnColour(const FLinearColor& Colour, ESlateDrawEffect Effects)
	{
		const bool bNoGamma = EnumHasAnyFlags(Effects, ESlateDrawEffect::NoGamma);
		const double Alpha = std::clamp(double(Colour.A), 0.0, 1.0) * (EnumHasAnyFlags(Effects, ESlateDrawEffect::DisabledEffect) ? DisabledOpacity : 1.0f);
		auto Channel = [bNoGamma](float Value) { return bNoGamma ? std::clamp(double(Value), 0.0, 1.0) : LinearToSrgb(Value); };
		return {Channel(Colour.R), Channel(Colour.G), Channel(Colour.B), Alpha};
	}

	void SetColour(cairo_t* Context, const FLinearColor& Colour, ESlateDrawEffect Effects)
	{
		const UE::SlateCairo::FPictureTint Drawn = DrawnColour(Colour, Effects);
		cairo_set_source_rgba(Context, Drawn.R, Drawn.G, Drawn.B, Drawn.Opacity);
	}

	void DrawBox(cairo_t* Context, const FSlateDrawElement& Element)
	{
		const FPaintGeometry& Geometry = Element.GetPaintGeometry();
		const FSlateBrush& Brush = Element.GetBrush();
		TArray<FColor> Pixels;
		FIntPoint Size;
		if (UE::SlateCairo::ReadTexturePixels(Brush.GetResourceObject(), Pixels, Size))
		{
			UE::SlateCairo::PaintPixels(Context, Pixels, Size, Geometry.DrawPosition.X, Geometry.DrawPosition.Y, Geometry.DrawSize.X, Geometry.DrawSize.Y,
				DrawnColour(Element.GetTint(), Element.GetDrawEffects()));
			return;
		}
		if (!Brush.GetResourceName().IsNone())
		{
			UE::SlateCairo::PaintPicture(Context, Brush.GetResourceName().ToString(), Geometry.DrawPosition.X, Geometry.DrawPosition.Y, Geometry.DrawSize.X,
				Geometry.DrawSize.Y, DrawnColour(Element.GetTint(), Element.GetDrawEffects()));
			return;
		}
		SetColour(Context, Element.GetTint(), Element.GetDrawEffects());
		if (Brush.DrawAs == ESlateBrushDrawType::Border)
		{
			// Only the edges. The margin is a share of the brush's texture; a brush without one is
			// drawn with a texture of one unit, so each edge is as thick as its margin.
			const FMargin& Margin = Brush.Margin;
			const double Left = Margin.Left, Right = Margin.Right, Top = Margin.Top, Bottom = Margin.Bottom;
			const double X = Geometry.DrawPosition.X, Y = Geometry.DrawPosition.Y, W = Geometry.DrawSize.X, H = Geometry.DrawSize.Y;
			cairo_rectangle(Context, X, Y, W, Top);
			cairo_rectangle(Context, X, Y + H - Bottom, W, Bottom);
			cairo_rectangle(Context, X, Y + Top, Left, H - Top - Bottom);
			cairo_rectangle(Context, X + W - Right, Y + Top, Right, H - Top - Bottom);
			cairo_fill(Context);
			return;
		}
		cairo_rectangle(Context, Geometry.DrawPosition.X, Geometry.DrawPosition.Y, Geometry.DrawSize.X, Geometry.DrawSize.Y);
		cairo_fill(Context);
	}

	void DrawText(cairo_t* Context, const FSlateDrawElement& Element)
	{
		cairo_font_face_t* Face = UE::SlateCairo::FindFontFace(Element.GetFontInfo());
		if (!Face)
		{
			return;
		}
		const FSlateFontInfo& Font = Element.GetFontInfo();
		const FPaintGeometry& Geometry = Element.GetPaintGeometry();
		cairo_set_font_face(Context, Face);
		cairo_set_font_size(Context, Font.Size * FSlateFontCache::FontDpi / 72.0);
		SetColour(Context, Element.GetTint(), Element.GetDrawEffects());
		cairo_move_to(Context, Geometry.DrawPosition.X, Geometry.DrawPosition.Y + FSlateFontMeasure::Get()->GetBaseline(Font));
		cairo_show_text(Context, TCHAR_TO_UTF8(*Element.GetText()));
	}

	void DrawLines(cairo_t* Context, const FSlateDrawElement& Element)
	{
		const FVector2D& Origin = Element.GetPaintGeometry().DrawPosition;
		const TArray<FVector2D>& Points = Element.GetPoints();
		cairo_move_to(Context, Origin.X + Points[0].X, Origin.Y + Points[0].Y);
		for (int32 Index = 1; Index < Points.Num(); ++Index)
		{
			cairo_line_to(Context, Origin.X + Points[Index].X, Origin.Y + Points[Index].Y);
		}
		SetColour(Context, Element.GetTint(), Element.GetDrawEffects());
		cairo_set_line_width(Context, Element.GetThickness());
		cairo_stroke(Context);
	}

	// The viewport's pixels stretched over its box, drawn opaque.
	void DrawViewport(cairo_t* Context, const FSlateDrawElement& Element)
	{
		TArray<FColor> Pixels;
		FIntPoint Size;
		const FPaintGeometry& Geometry = Element.GetPaintGeometry();
		const TSharedPtr<const ISlateViewport> Viewport = Element.GetViewport();
		if (!Viewport || !Viewport->ReadStandInPixels(Pixels, Size) || Size.X <= 0 || Size.Y <= 0 || Pixels.Num() != Size.X * Size.Y
			|| Geometry.DrawSize.X <= 0.0 || Geometry.DrawSize.Y <= 0.0)
		{
			return;
		}
		cairo_surface_t* Picture = UE::SlateCairo::MakeOpaqueSurface(Pixels.GetData(), Size.X, Size.Y);
		cairo_save(Context);
		cairo_translate(Context, Geometry.DrawPosition.X, Geometry.DrawPosition.Y);
		cairo_scale(Context, Geometry.DrawSize.X / Size.X, Geometry.DrawSize.Y / Size.Y);
		cairo_set_source_surface(Context, Picture, 0.0, 0.0);
		cairo_paint(Context);
		cairo_restore(Context);
		cairo_surface_destroy(Picture);
	}

	// Written whole beside the target, then moved into place; the surface is released.
	bool WriteSurfaceToPng(cairo_surface_t* Surface, const FString& PngPath)
	{
		const std::filesystem::path Target(TCHAR_TO_UTF8(*PngPath));
		const std::filesystem::path Partial = Target.string() + ".partial";
		const cairo_status_t Status = cairo_surface_write_to_png(Surface, Partial.c_str());
		cairo_surface_destroy(Surface);
		std::error_code Error;
		if (Status == CAIRO_STATUS_SUCCESS)
		{
			std::filesystem::rename(Partial, Target, Error);
		}
		if (Status != CAIRO_STATUS_SUCCESS || Error)
		{
			std::filesystem::remove(Partial, Error);
			return false;
		}
		return true;
	}

	void DrawElement(cairo_t* Context, const FSlateDrawElement& Element)
	{
		const FSlateRect& Clip = Element.GetClippingRect();
		cairo_save(Context);
		cairo_rectangle(Context, Clip.Left, Clip.Top, Clip.Right - Clip.Left, Clip.Bottom - Clip.Top);
		cairo_clip(Context);
		switch (Element.GetElementType())
		{
		case FSlateDrawElement::EElementType::ET_Box: DrawBox(Context, Element); break;
		case FSlateDrawElement::EElementType::ET_Text: DrawText(Context, Element); break;
		case FSlateDrawElement::EElementType::ET_Line: DrawLines(Context, Element); break;
		case FSlateDrawElement::EElementType::ET_Viewport: DrawViewport(Context, Element); break;
		}
		cairo_restore(Context);
	}
}

bool FSlateCairoRenderer::WriteWindowToPng(const FSlateWindowElementList& ElementList, const FString& PngPath)
{
	const FVector2D Size = ElementList.GetPaintWindow()->GetClientSizeInScreen();
	const int32 Width = int32(std::lround(Size.X));
	const int32 Height = int32(std::lround(Size.Y));
	if (Width <= 0 || Height <= 0)
	{
		UE_LOG(LogSlateCairoRenderer, Error, TEXT("The window is %d x %d: no picture of it is written to %s"), Width, Height, *PngPath);
		return false;
	}

	cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
	cairo_t* Context = cairo_create(Surface);
	SetColour(Context, WindowBackground, ESlateDrawEffect::None);
	cairo_paint(Context);

	// By layer; within a layer, in the order painted.
	const TArray<FSlateDrawElement>& Elements = ElementList.GetDrawElements();
	std::vector<int32> Order(size_t(Elements.Num()));
	std::iota(Order.begin(), Order.end(), 0);
	std::stable_sort(Order.begin(), Order.end(), [&Elements](int32 A, int32 B) { return Elements[A].GetLayer() < Elements[B].GetLayer(); });
	for (const int32 Index : Order)
	{
		DrawElement(Context, Elements[Index]);
	}
	cairo_destroy(Context);
	if (!WriteSurfaceToPng(Surface, PngPath))
	{
		UE_LOG(LogSlateCairoRenderer, Error, TEXT("The window's picture could not be written to %s"), *PngPath);
		return false;
	}
	return true;
}

bool FSlateCairoRenderer::WritePixelsToPng(const TArray<FColor>& Pixels, FIntPoint Size, const FString& PngPath)
{
	if (Size.X <= 0 || Size.Y <= 0 || Pixels.Num() != Size.X * Size.Y)
	{
		UE_LOG(LogSlateCairoRenderer, Error, TEXT("%d pixels do not fill %d x %d: no picture is written to %s"), Pixels.Num(), Size.X, Size.Y, *PngPath);
		return false;
	}
	cairo_surface_t* Surface = UE::SlateCairo::MakeOpaqueSurface(Pixels.GetData(), Size.X, Size.Y);
	if (!WriteSurfaceToPng(Surface, PngPath))
	{
		UE_LOG(LogSlateCairoRenderer, Error, TEXT("The picture could not be written to %s"), *PngPath);
		return false;
	}
	return true;
}
