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

	// Shade(FTexCoord) gives a pixel's colour; it runs only for the pixels the depth test keeps.
	// A pixel is covered when its centre lies inside, either winding.
	template <typename ShadeType>
	void RasteriseTriangle(FRasterTarget& Target, const FScreenVertex& A, const FScreenVertex& B, const FScreenVertex& C, ShadeType&& Shade)
	{
		const double Area = (B.X - A.X) * (C.Y - A.Y) - (B.Y - A.Y) * (C.X - A.X);
		if (std::abs(Area) < 1e-9) return;
		const int32 MinX = std::max(Target.Clip.Min.X, static_cast<int32>(std::floor(std::min({A.X, B.X, C.X}))));
		const int32 MaxX = std::min(Target.Clip.Max.X - 1, static_cast<int32>(std::ceil(std::max({A.X, B.X, C.X}))));
		const int32 MinY = std::max(Target.Clip.Min.Y, static_cast<int32>(std::floor(std::min({A.Y, B.Y, C.Y}))));
		const int32 MaxY = std::min(Target.Clip.Max.Y - 1, static_cast<int32>(std::ceil(std::max({A.Y, B.Y, C.Y}))));
		if (MinX > MaxX || MinY > MaxY) return;
		const double InverseArea = 1.0 / Area;
		// Barycentric weights of B and C as planes over the screen: W = W0 + dX * x + dY * y.
		const double WeightBX = (C.Y - A.Y) * InverseArea, WeightBY = -(C.X - A.X) * InverseArea;
		const double WeightCX = -(B.Y - A.Y) * InverseArea, WeightCY = (B.X - A.X) * InverseArea;
		for (int32 Y = MinY; Y <= MaxY; ++Y)
		{
			const double PY = Y + 0.5 - A.Y;
			const double PX0 = MinX + 0.5 - A.X;
			double WeightB = PX0 * WeightBX + PY * WeightBY;
			double WeightC = PX0 * WeightCX + PY * WeightCY;
			FColor* ColourRow = Target.Colour + static_cast<int64>(Y) * Target.Stride;
			float* DepthRow = Target.InverseDepth + static_cast<int64>(Y) * Target.Stride;
			for (int32 X = MinX; X <= MaxX; ++X, WeightB += WeightBX, WeightC += WeightCX)
			{
				const double WeightA = 1.0 - WeightB - WeightC;
				if (WeightA < 0.0 || WeightB < 0.0 || WeightC < 0.0) continue;
				const double InverseW = WeightA * A.InverseW + WeightB * B.InverseW + WeightC * C.InverseW;
				if (InverseW <= DepthRow[X]) continue;
				DepthRow[X] = static_cast<float>(InverseW);
				const double W = 1.0 / InverseW;
				const FTexCoord TexCoord{
					static_cast<float>((WeightA * A.TexCoordOverW.U + WeightB * B.TexCoordOverW.U + WeightC * C.TexCoordOverW.U) * W),
					static_cast<float>((WeightA * A.TexCoordOverW.V + WeightB * B.TexCoordOverW.V + WeightC * C.TexCoordOverW.V) * W)};
				ColourRow[X] = Shade(TexCoord);
			}
		}
	}
}
