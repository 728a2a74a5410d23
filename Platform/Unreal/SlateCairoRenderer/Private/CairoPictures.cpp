/*
 * Draws picture files into a cairo context, tinted and faded, and copies raw pixels into cairo
 * surfaces. PaintPicture gets the decoded file from a cache shared by its callers under a lock,
 * then composes it in a temporary group, so the tint acts on the picture and not on what lies
 * beneath. MakeOpaqueSurface uses none of this and leaves its surface to the caller to destroy.
 */
#include "CairoPictures.h"

#include "SlateCairoRendererLog.h"

#include <librsvg/rsvg.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace
{
	struct FCairoPicture
	{
		// A cached picture has one of the two set; DrawPicture takes Image for granted when Vector
		// is null.
		cairo_surface_t* Image = nullptr;
		RsvgHandle* Vector = nullptr;

		~FCairoPicture()
		{
			if (Image) cairo_surface_destroy(Image);
			if (Vector) g_object_unref(Vector);
		}
	};

	bool EndsWithSvg(const std::string& Path)
	{
		return Path.size() >= 4 && (Path.compare(Path.size() - 4, 4, ".svg") == 0 || Path.compare(Path.size() - 4, 4, ".SVG") == 0);
	}

	std::unique_ptr<FCairoPicture> ReadPicture(const std::string& Path)
	{
		auto Picture = std::make_unique<FCairoPicture>();
		if (EndsWithSvg(Path))
		{
			GError* Error = nullptr;
			Picture->Vector = rsvg_handle_new_from_file(Path.c_str(), &Error);
			if (Error) g_error_free(Error);
			return Picture->Vector ? std::move(Picture) : nullptr;
		}
		Picture->Image = cairo_image_surface_create_from_png(Path.c_str());
		// Cairo reports a failed read through an error surface, not a null pointer, so the status
		// decides; the destructor releases that surface too.
		return cairo_surface_status(Picture->Image) == CAIRO_STATUS_SUCCESS ? std::move(Picture) : nullptr;
	}

	// Null for a file that could not be read, so that it is reported once.
	const FCairoPicture* FindPicture(const FString& Path)
	{
		static std::mutex Mutex;
		static std::unordered_map<std::string, std::unique_ptr<FCairoPicture>> Pictures;
		std::lock_guard<std::mutex> Lock(Mutex);
		const std::string Key = TCHAR_TO_UTF8(*Path);
		auto Found = Pictures.find(Key);
		if (Found == Pictures.end())
		{
			std::unique_ptr<FCairoPicture> Read = ReadPicture(Key);
			if (!Read)
			{
				UE_LOG(LogSlateCairoRenderer, Warning, TEXT("The picture %s is missing or unreadable: it is drawn as nothing"), *Path);
			}
			Found = Pictures.emplace(Key, std::move(Read)).first;
		}
		// Entries are never removed and each picture has its own allocation, so the pointer stays
		// good after the lock is released and the map grows.
		return Found->second.get();
	}
}

namespace
{
	void DrawPicture(cairo_t* Context, const FCairoPicture* Picture, double X, double Y, double Width, double Height)
	{
		cairo_save(Context);
		if (Picture->Vector)
	{
		const RsvgRectangle Viewport{X, Y, Width, Height};
		rsvg_handle_render_document(Picture->Vector, Context, &Viewport, nullptr);
	}
		else
		{
			const double ImageWidth = cairo_image_surface_get_width(Picture->Image);
			const double ImageHeight = cairo_image_surface_get_height(Picture->Image);
			cairo_translate(Context, X, Y);
			// An image 32 pixels wide drawn 64 wide is scaled by 2, so the rectangle below is
			// given in image pixels. The floor of 1 avoids dividing by zero.
			cairo_scale(Context, Width / FMath::Max(1.0, ImageWidth), Height / FMath::Max(1.0, ImageHeight));
			cairo_set_source_surface(Context, Picture->Image, 0.0, 0.0);
			// A scaled picture keeps its edge pixels to its edge rather than fading out.
			cairo_pattern_set_extend(cairo_get_source(Context), CAIRO_EXTEND_PAD);
			cairo_rectangle(Context, 0.0, 0.0, ImageWidth, ImageHeight);
			cairo_fill(Context);
		}
		cairo_restore(Context);
	}
}

bool UE::SlateCairo::PaintPicture(cairo_t* Context, const FString& Path, double X, double Y, double Width, double Height, const FPictureTint& Tint)
{
	const FCairoPicture* Picture = FindPicture(Path);
	if (!Picture || Width <= 0.0 || Height <= 0.0)
	{
		// An empty area still counts as painted when the picture is readable; false means only an
		// unreadable file.
		return Picture != nullptr;
	}
	cairo_save(Context);
	cairo_push_group(Context);
	DrawPicture(Context, Picture, X, Y, Width, Height);
	if (Tint.R != 1.0 || Tint.G != 1.0 || Tint.B != 1.0)
	{
		// Multiplied by the tint, then cut back to the picture's own coverage.
		cairo_set_operator(Context, CAIRO_OPERATOR_MULTIPLY);
		cairo_set_source_rgb(Context, Tint.R, Tint.G, Tint.B);
		cairo_rectangle(Context, X, Y, Width, Height);
		cairo_fill(Context);
		// The fill left its whole rectangle opaque, so the picture is drawn again as a mask: a
		// half covered pixel goes from alpha 0.5 to 1 and back to 0.5.
		cairo_set_operator(Context, CAIRO_OPERATOR_DEST_IN);
		DrawPicture(Context, Picture, X, Y, Width, Height);
	}
	// Popping the group also brings back the operator set before it.
	cairo_pop_group_to_source(Context);
	cairo_paint_with_alpha(Context, Tint.Opacity);
	cairo_restore(Context);
	return true;
}

cairo_surface_t* UE::SlateCairo::MakeOpaqueSurface(const FColor* Pixels, int32 Width, int32 Height)
{
	cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
	cairo_surface_flush(Surface);
	unsigned char* Data = cairo_image_surface_get_data(Surface);
	const int Stride = cairo_image_surface_get_stride(Surface);
	for (int32 Y = 0; Y < Height; ++Y)
	{
		// A little-endian ARGB32 texel is B, G, R, A in memory, as FColor is.
		FColor* Row = reinterpret_cast<FColor*>(Data + static_cast<ptrdiff_t>(Y) * Stride);
		for (int32 X = 0; X < Width; ++X)
		{
			Row[X] = Pixels[static_cast<ptrdiff_t>(Y) * Width + X];
			// ARGB32 colours are premultiplied by alpha; at 255 they can be copied unchanged.
			Row[X].A = 255;
		}
	}
	// Cairo must be told of pixels written behind its back, or it may use stale contents.
	cairo_surface_mark_dirty(Surface);
	return Surface;
}
