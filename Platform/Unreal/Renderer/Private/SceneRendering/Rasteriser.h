// Triangles into a colour and depth buffer: cut at the near plane in view space, then filled
// pixel by pixel where they are nearer than what was drawn (depth is 1/w, larger is nearer),
// each pixel's texture coordinate interpolated with perspective.
#pragma once

#include "CoreMinimal.h"
#include "SceneRendering/ViewProjection.h"

#include <algorithm>
#include <cmath>

namespace SceneRendering
{
	struct FTexCoord
	{
		float U = 0.0f;
		float V = 0.0f;
	};

	struct FViewVertex
	{
		FVector View;
		FTexCoord TexCoord;
	};

	struct FRasterTarget
	{
		FColor* Colour = nullptr;
		float* InverseDepth = nullptr;
		// Row length of both buffers.
		int32 Stride = 0;
		// Pixels outside are never touched.
		FIntRect Clip;
	};

	// The part of the triangle at or beyond the near plane: 0, 3 or 4 vertices, a convex fan.
	int32 ClipToNearPlane(const FViewVertex (&Triangle)[3], double NearPlane, FViewVertex (&Out)[4]);

	struct FScreenVertex
	{
		double X = 0.0;
		double Y = 0.0;
		double InverseW = 0.0;
		FTexCoord TexCoordOverW;
	};

	inline FScreenVertex ToScreen(const FViewProjection& Projection, const FViewVertex& Vertex)
	{
		const FViewPoint Point = Projection.Project(Vertex.View);
		return FScreenVertex{Point.PixelX, Point.PixelY, Point.InverseW,
			FTexCoord{static_cast<float>(Vertex.TexCoord.U * Point.InverseW), static_cast<float>(Vertex.TexCoord.V * Point.InverseW)}};
	}

	namespace Detail
	{
		// Narrows [Low, High] to the x where Start + Step * x >= 0.
		inline void KeepNonNegative(double Start, double Step, double& Low, double& High)
		{
			if (Step > 0.0) Low = std::max(Low, -Start / Step);
			else if (Step < 0.0) High = std::min(High, -Start / Step);
			else if (Start < 0.0) High = Low - 1.0;
		}
	}

	// Shade(FTexCoord) gives a pixel's colour; it runs only for the pixels the depth test keeps,
	// with the texture coordinate only when bTexCoords. A pixel is covered when its centre lies
	// inside, either winding. Each row is walked over the span the three edges leave.
	template <typename ShadeType>
	void RasteriseTriangle(FRasterTarget& Target, const FScreenVertex& A, const FScreenVertex& B, const FScreenVertex& C, bool bTexCoords, ShadeType&& Shade)
	{
		const double Area = (B.X - A.X) * (C.Y - A.Y) - (B.Y - A.Y) * (C.X - A.X);
		// A degenerate triangle, or one a non-finite projection made (an infinite aspect ratio), covers nothing.
		if (!std::isfinite(Area) || std::abs(Area) < 1e-9) return;
		// Bounds are clamped to the clip in floating point, so far-off vertices never overflow the pixel type.
		const auto ClampedPixel = [](double Value, int32 Lowest, int32 Highest) {
			return static_cast<int32>(std::clamp(Value, static_cast<double>(Lowest) - 1.0, static_cast<double>(Highest) + 1.0));
		};
		const int32 MinX = std::max(Target.Clip.Min.X, ClampedPixel(std::floor(std::min({A.X, B.X, C.X})), Target.Clip.Min.X, Target.Clip.Max.X));
		const int32 MaxX = std::min(Target.Clip.Max.X - 1, ClampedPixel(std::ceil(std::max({A.X, B.X, C.X})), Target.Clip.Min.X, Target.Clip.Max.X));
		const int32 MinY = std::max(Target.Clip.Min.Y, ClampedPixel(std::floor(std::min({A.Y, B.Y, C.Y})), Target.Clip.Min.Y, Target.Clip.Max.Y));
		const int32 MaxY = std::min(Target.Clip.Max.Y - 1, ClampedPixel(std::ceil(std::max({A.Y, B.Y, C.Y})), Target.Clip.Min.Y, Target.Clip.Max.Y));
		if (MinX > MaxX || MinY > MaxY) return;
		const double InverseArea = 1.0 / Area;
		// Barycentric weights of B and C as planes over the screen (x, y relative to A).
		const double WeightBX = (C.Y - A.Y) * InverseArea, WeightBY = -(C.X - A.X) * InverseArea;
		const double WeightCX = -(B.Y - A.Y) * InverseArea, WeightCY = (B.X - A.X) * InverseArea;
		// What is interpolated, as planes over the screen too.
		const double DepthX = WeightBX * (B.InverseW - A.InverseW) + WeightCX * (C.InverseW - A.InverseW);
		const double DepthY = WeightBY * (B.InverseW - A.InverseW) + WeightCY * (C.InverseW - A.InverseW);
		for (int32 Y = MinY; Y <= MaxY; ++Y)
		{
			const double PY = Y + 0.5 - A.Y;
			const double B0 = PY * WeightBY, C0 = PY * WeightCY;
			// The span of pixel centres x - A.X inside all three edges.
			double Low = MinX + 0.5 - A.X, High = MaxX + 0.5 - A.X;
			Detail::KeepNonNegative(B0, WeightBX, Low, High);
			Detail::KeepNonNegative(C0, WeightCX, Low, High);
			Detail::KeepNonNegative(1.0 - B0 - C0, -(WeightBX + WeightCX), Low, High);
			if (Low > High) continue;
			const int32 First = std::max(MinX, static_cast<int32>(std::ceil(Low + A.X - 0.5)));
			const int32 Last = std::min(MaxX, static_cast<int32>(std::floor(High + A.X - 0.5)));
			FColor* ColourRow = Target.Colour + static_cast<int64>(Y) * Target.Stride;
			float* DepthRow = Target.InverseDepth + static_cast<int64>(Y) * Target.Stride;
			const double PX0 = First + 0.5 - A.X;
			double InverseW = A.InverseW + PX0 * DepthX + PY * DepthY;
			for (int32 X = First; X <= Last; ++X, InverseW += DepthX)
			{
				if (InverseW <= DepthRow[X]) continue;
				DepthRow[X] = static_cast<float>(InverseW);
				if (!bTexCoords)
				{
					ColourRow[X] = Shade(FTexCoord());
					continue;
				}
				const double PX = X + 0.5 - A.X;
				const double WeightB = B0 + PX * WeightBX, WeightC = C0 + PX * WeightCX, WeightA = 1.0 - WeightB - WeightC;
				const double W = 1.0 / InverseW;
				const FTexCoord TexCoord{
					static_cast<float>((WeightA * A.TexCoordOverW.U + WeightB * B.TexCoordOverW.U + WeightC * C.TexCoordOverW.U) * W),
					static_cast<float>((WeightA * A.TexCoordOverW.V + WeightB * B.TexCoordOverW.V + WeightC * C.TexCoordOverW.V) * W)};
				ColourRow[X] = Shade(TexCoord);
			}
		}
	}
}
