// What a camera actor sees: a level viewport locked to it, rendered by the editor's frame at a
// fixed size, and the measures the lens tests read from the picture.
#pragma once

#include "EditorFrame.h"
#include "GameFramework/Actor.h"
#include "LevelEditorViewport.h"
#include "TestViewport.h"

#include <memory>

class FCameraPicture
{
public:
	FCameraPicture(AActor* Camera, FIntPoint InSize) : Size(InSize)
	{
		Client.SetActorLock(Camera);
		Client.bLockedCameraView = true;
		Viewport = std::make_unique<FTestViewport>(&Client, Size);
		Client.Viewport = Viewport.get();
	}
	~FCameraPicture() { Client.Viewport = nullptr; }

	TArray<FColor> Render(FEditorFrame& Frame)
	{
		Client.Invalidate();
		Frame.Run(1.0f / 30.0f);
		TArray<FColor> Pixels;
		Viewport->ReadPixels(Pixels);
		return Pixels;
	}

	// The checkerboard's squares are greys: light ones and dark ones.
	static bool IsLightSquare(FColor Pixel) { return IsGrey(Pixel) && Pixel.R > 150; }
	static bool IsDarkSquare(FColor Pixel) { return IsGrey(Pixel) && Pixel.R > 0 && Pixel.R < 60; }

	int32 Count(const TArray<FColor>& Pixels, bool (*Test)(FColor)) const
	{
		int32 Found = 0;
		for (const FColor& Pixel : Pixels) Found += Test(Pixel) ? 1 : 0;
		return Found;
	}

	// The first row from the top at which column X shows a square; -1 for none.
	int32 TopOfSquares(const TArray<FColor>& Pixels, int32 X) const
	{
		for (int32 Y = 0; Y < Size.Y; ++Y)
		{
			if (IsLightSquare(Pixels[Y * Size.X + X]) || IsDarkSquare(Pixels[Y * Size.X + X])) return Y;
		}
		return -1;
	}

	// How far the squares' top edge strays at the picture's middle from the line through its
	// points a fifth in from either side, in rows.
	double TopEdgeBow(const TArray<FColor>& Pixels) const
	{
		const int32 Left = TopOfSquares(Pixels, Size.X / 5), Middle = TopOfSquares(Pixels, Size.X / 2), Right = TopOfSquares(Pixels, Size.X * 4 / 5);
		if (Left < 0 || Middle < 0 || Right < 0) return 1e9;
		return Middle - (Left + Right) / 2.0;
	}

	// The pixels that differ between two pictures.
	static int32 Differences(const TArray<FColor>& A, const TArray<FColor>& B)
	{
		int32 Different = 0;
		for (int32 Index = 0; Index < FMath::Min(A.Num(), B.Num()); ++Index) Different += A[Index] != B[Index] ? 1 : 0;
		return Different + FMath::Abs(A.Num() - B.Num());
	}

	// The pixels of A that B shows nowhere within a pixel of them: what differs beyond edges
	// moved by a pixel.
	int32 DifferencesBeyondAPixel(const TArray<FColor>& A, const TArray<FColor>& B) const
	{
		int32 Different = 0;
		for (int32 Y = 0; Y < Size.Y; ++Y)
		{
			for (int32 X = 0; X < Size.X; ++X)
			{
				bool bNear = false;
				for (int32 NearY = FMath::Max(Y - 1, 0); NearY <= FMath::Min(Y + 1, Size.Y - 1) && !bNear; ++NearY)
				{
					for (int32 NearX = FMath::Max(X - 1, 0); NearX <= FMath::Min(X + 1, Size.X - 1) && !bNear; ++NearX) bNear = B[NearY * Size.X + NearX] == A[Y * Size.X + X];
				}
				Different += bNear ? 0 : 1;
			}
		}
		return Different;
	}

	// The first and last rows of the picture's middle column that show the stage rather than the
	// bars around a picture of another aspect; (-1, -1) for none.
	FIntPoint RowsShowingTheStage(const TArray<FColor>& Pixels) const
	{
		FIntPoint Rows(-1, -1);
		for (int32 Y = 0; Y < Size.Y; ++Y)
		{
			if (Pixels[Y * Size.X + Size.X / 2] == FColor(0, 0, 0, 255)) continue;
			if (Rows.X < 0) Rows.X = Y;
			Rows.Y = Y;
		}
		return Rows;
	}

	// The picture with the rows outside Rows barred, as a picture of a wider aspect shows it.
	TArray<FColor> Barred(const TArray<FColor>& Pixels, FIntPoint Rows) const
	{
		TArray<FColor> Result = Pixels;
		for (int32 Y = 0; Y < Size.Y; ++Y)
		{
			if (Y >= Rows.X && Y <= Rows.Y) continue;
			for (int32 X = 0; X < Size.X; ++X) Result[Y * Size.X + X] = FColor(0, 0, 0, 255);
		}
		return Result;
	}

	const FIntPoint Size;

private:
	static bool IsGrey(FColor Pixel) { return Pixel.R == Pixel.G && Pixel.G == Pixel.B; }

	FLevelEditorViewportClient Client{nullptr};
	std::unique_ptr<FTestViewport> Viewport;
};
