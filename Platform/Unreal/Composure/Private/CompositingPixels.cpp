/*
 * Resizes 8-bit frames by picking one source pixel for each target pixel, and blends one frame
 * over another with straight, not premultiplied, alpha.
 */
#include "CompositingPixels.h"

namespace UE::StandIn::Compositing
{
	void ScalePixels(const FColor* Pixels, FIntPoint From, FColor* Scaled, FIntPoint To)
	{
		for (int32 Y = 0; Y < To.Y; ++Y)
		{
			for (int32 X = 0; X < To.X; ++X)
			{
				// Integer division rounds down, so the index stays inside the source: going from 4
				// columns to 2, X = 1 reads column 2.
				Scaled[Y * To.X + X] = Pixels[(Y * From.Y / To.Y) * From.X + X * From.X / To.X];
			}
		}
	}

	TArray<FColor> ScaledPixels(TArray<FColor> Pixels, FIntPoint From, FIntPoint To)
	{
		if (From == To) return Pixels;
		TArray<FColor> Scaled;
		Scaled.SetNumZeroed(To.X * To.Y);
		ScalePixels(Pixels.GetData(), From, Scaled.GetData(), To);
		return Scaled;
	}

	void AlphaOver(const TArray<FColor>& Top, TArray<FColor>& Bottom)
	{
		check(Top.Num() == Bottom.Num());
		for (int32 Index = 0; Index < Top.Num(); ++Index)
		{
			const FColor Over = Top[Index];
			FColor& Under = Bottom[Index];
			// Besides saving work, this keeps Alpha above zero below: a clear pixel over a clear
			// one would divide by zero.
			if (Over.A == 255 || Under.A == 0)
			{
				Under = Over;
				continue;
			}
			const float OverAlpha = Over.A / 255.0f;
			const float UnderAlpha = (Under.A / 255.0f) * (1.0f - OverAlpha);
			const float Alpha = OverAlpha + UnderAlpha;
			const auto Mix = [&](uint8 A, uint8 B) { return static_cast<uint8>(FMath::RoundToInt((A * OverAlpha + B * UnderAlpha) / Alpha)); };
			Under = FColor(Mix(Over.R, Under.R), Mix(Over.G, Under.G), Mix(Over.B, Under.B), static_cast<uint8>(FMath::RoundToInt(Alpha * 255.0f)));
		}
	}
}
