#include "KeyerInputPixels.h"

#include "KeyerPixels.h"

namespace UE::StandIn::Compositing
{
	namespace
	{
		uint8 ToChannel(float Value)
		{
			return static_cast<uint8>(FMath::RoundToInt(FMath::Clamp(Value, 0.0f, 255.0f)));
		}

		// Each pixel the mean of the samples at the offsets along one axis (Axis (1, 0) a row,
		// (0, 1) a column), the edge's pixel standing for those beyond it.
		void MeanAlong(TArray<FColor>& Pixels, FIntPoint Size, const TArray<int32>& Offsets, FIntPoint Axis)
		{
			const TArray<FColor> Source = Pixels;
			for (int32 Y = 0; Y < Size.Y; ++Y)
			{
				for (int32 X = 0; X < Size.X; ++X)
				{
					float Sum[3] = {0.0f, 0.0f, 0.0f};
					for (const int32 Offset : Offsets)
					{
						const int32 SX = FMath::Clamp(X + Offset * Axis.X, 0, Size.X - 1);
						const int32 SY = FMath::Clamp(Y + Offset * Axis.Y, 0, Size.Y - 1);
						const FColor& Sample = Source[SY * Size.X + SX];
						Sum[0] += Sample.R;
						Sum[1] += Sample.G;
						Sum[2] += Sample.B;
					}
					FColor& Pixel = Pixels[Y * Size.X + X];
					Pixel.R = ToChannel(Sum[0] / Offsets.Num());
					Pixel.G = ToChannel(Sum[1] / Offsets.Num());
					Pixel.B = ToChannel(Sum[2] / Offsets.Num());
				}
			}
		}

		// The mean over the kernel's square, a row's samples and then a column's.
		void PreBlur(TArray<FColor>& Pixels, FIntPoint Size, const TArray<int32>& Offsets)
		{
			if (Offsets.IsEmpty()) return;
			MeanAlong(Pixels, Size, Offsets, FIntPoint(1, 0));
			MeanAlong(Pixels, Size, Offsets, FIntPoint(0, 1));
		}

		// None up to the inner radius, the whole lift from the outer one; at once where they meet.
		float LiftShare(float Radius, float Inner, float Outer)
		{
			if (Outer <= Inner) return Radius >= Inner ? 1.0f : 0.0f;
			return FMath::Clamp((Radius - Inner) / (Outer - Inner), 0.0f, 1.0f);
		}

		void Devignette(TArray<FColor>& Pixels, FIntPoint Size, const FKeyerInputParameters& Parameters)
		{
			if (Parameters.DevignetteAmount == 0.0f) return;
			const float HalfDiagonal = 0.5f * FMath::Sqrt(float(Size.X) * Size.X + float(Size.Y) * Size.Y);
			for (int32 Y = 0; Y < Size.Y; ++Y)
			{
				for (int32 X = 0; X < Size.X; ++X)
				{
					const float Radius = FMath::Sqrt(FMath::Square(X + 0.5f - 0.5f * Size.X) + FMath::Square(Y + 0.5f - 0.5f * Size.Y)) / HalfDiagonal;
					const float Gain = 1.0f + Parameters.DevignetteAmount / 255.0f * LiftShare(Radius, Parameters.DevignetteInner, Parameters.DevignetteOuter);
					FColor& Pixel = Pixels[Y * Size.X + X];
					Pixel.R = ToChannel(Pixel.R * Gain);
					Pixel.G = ToChannel(Pixel.G * Gain);
					Pixel.B = ToChannel(Pixel.B * Gain);
				}
			}
		}
	}

	TArray<FColor> KeyerInput(const TArray<FColor>& Pixels, FIntPoint Size, const FKeyerInputParameters& Parameters)
	{
		const TArray<int32> BlurOffsets = KernelOffsets(Parameters.PreBlurKernelSize, Parameters.PreBlurSamples);
		// The default keyer measures the picture as it is: no copy of it every frame.
		if (Pixels.Num() != Size.X * Size.Y || (BlurOffsets.IsEmpty() && Parameters.DevignetteAmount == 0.0f)) return {};
		TArray<FColor> Measured = Pixels;
		PreBlur(Measured, Size, BlurOffsets);
		Devignette(Measured, Size, Parameters);
		return Measured;
	}
}
