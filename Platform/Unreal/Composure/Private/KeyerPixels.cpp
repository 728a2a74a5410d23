/*
 * Keys, despills and erodes 8-bit pixels in place. Keying turns the distance from the key colours
 * into an alpha and multiplies it into the one already there; despill changes only colour, and
 * erode only alpha. They share no state, so their order is up to the caller. The erode's kernel
 * offsets also serve the keyer's pre-blur.
 */
#include "KeyerPixels.h"

#include <cmath>

namespace UE::StandIn::Compositing
{
	namespace
	{
		struct FYCbCr
		{
			float Y;
			float Cb;
			float Cr;
		};

		FYCbCr ToYCbCr(float R, float G, float B)
		{
			// Rec. 709 luma weights; the divisors are twice one minus the blue and the red weight,
			// which brings Cb and Cr into -0.5 to 0.5.
			const float Y = 0.2126f * R + 0.7152f * G + 0.0722f * B;
			return {Y, (B - Y) / 1.8556f, (R - Y) / 1.5748f};
		}

		FYCbCr ToYCbCr(FColor Pixel)
		{
			return ToYCbCr(Pixel.R / 255.0f, Pixel.G / 255.0f, Pixel.B / 255.0f);
		}

		// Key colours are linear and pixels sRGB-encoded, so keys are encoded before the two are
		// compared.
		float EncodeSRGB(float Linear)
		{
			const float Clamped = FMath::Clamp(Linear, 0.0f, 1.0f);
			return Clamped <= 0.0031308f ? Clamped * 12.92f : 1.055f * std::pow(Clamped, 1.0f / 2.4f) - 0.055f;
		}

		// Chroma: 0 up to Bound * (1 - 1 / Contrast), rising to 1 at Bound.
		float ChromaRamp(float Distance, float Bound, float Contrast)
		{
			// A zero bound would divide by zero; here only an exact chroma match is keyed out.
			if (Bound <= 0.0f) return Distance > 0.0f ? 1.0f : 0.0f;
			// With Bound 0.3 and Contrast 2, a distance of 0.15 gives 0, 0.225 gives 0.5 and 0.3
			// gives 1.
			return FMath::Clamp(1.0f + (Distance / Bound - 1.0f) * Contrast, 0.0f, 1.0f);
		}

		// Brightness: 0 up to Bound, rising to 1 over the next 1 / Contrast stops; never with no contrast.
		float LumaRamp(float Stops, float Bound, float Contrast)
		{
			return FMath::Clamp((Stops - Bound) * Contrast, 0.0f, 1.0f);
		}

		uint8 ToByte(float Value)
		{
			return static_cast<uint8>(FMath::Clamp(Value, 0.0f, 1.0f) * 255.0f + 0.5f);
		}

		// The lowest brightness a stop count is taken from, one 8-bit step.
		constexpr float LumaFloor = 1.0f / 255.0f;
		// The least saturation chroma distances are measured in, so a grey or black key has one.
		constexpr float LeastKeySaturation = 0.05f;

		struct FKey
		{
			FYCbCr Colour;
			float Saturation;
		};
	}

	void ChromaKey(TArray<FColor>& Pixels, const TArray<FColor>& Measured, const TArray<FLinearColor>& KeyColors, const FChromaKeyParameters& Parameters)
	{
		if (KeyColors.IsEmpty() || Measured.Num() != Pixels.Num()) return;
		TArray<FKey> Keys;
		for (const FLinearColor& Key : KeyColors)
		{
			const FYCbCr Colour = ToYCbCr(EncodeSRGB(Key.R), EncodeSRGB(Key.G), EncodeSRGB(Key.B));
			Keys.Add({Colour, FMath::Max(LeastKeySaturation, FMath::Sqrt(FMath::Square(Colour.Cb) + FMath::Square(Colour.Cr)))});
		}
		const float ClipRange = Parameters.WhiteClip - Parameters.BlackClip;
		for (int32 Index = 0; Index < Pixels.Num(); ++Index)
		{
			const FYCbCr Colour = ToYCbCr(Measured[Index]);
			float Alpha = 1.0f;
			for (const FKey& Key : Keys)
			{
				const float Chroma = FMath::Sqrt(FMath::Square(Colour.Cb - Key.Colour.Cb) + FMath::Square(Colour.Cr - Key.Colour.Cr)) / Key.Saturation;
				// The floor on both sides keeps the logarithm finite for black: against a key of Y
				// 1, a black pixel is 8 stops away.
				const float Stops = FMath::Abs(FMath::Log2((Colour.Y + LumaFloor) / (Key.Colour.Y + LumaFloor)));
				// Either difference alone keeps the pixel.
				Alpha = FMath::Min(Alpha, FMath::Max(ChromaRamp(Chroma, Parameters.ChromaBound, Parameters.ChromaContrast),
					LumaRamp(Stops, Parameters.LumaLogBound, Parameters.LumaLogContrast)));
			}
			float Byte = FMath::Clamp(Alpha + Parameters.AlphaBias, 0.0f, 1.0f) * 255.0f;
			// From here Byte is a share from 0 to 1. Clips of 50 and 200 turn 125 into 0.5; clips
			// that meet or cross give a hard step at BlackClip.
			Byte = ClipRange > 0.0f ? (Byte - Parameters.BlackClip) / ClipRange : (Byte > Parameters.BlackClip ? 1.0f : 0.0f);
			Pixels[Index].A = ToByte(FMath::Clamp(Byte, 0.0f, 1.0f) * (Pixels[Index].A / 255.0f));
		}
	}

	void Despill(TArray<FColor>& Pixels, const TArray<FLinearColor>& DespillColors, const FDespillParameters& Parameters)
	{
		for (const FLinearColor& Spill : DespillColors)
		{
			const float Channels[] = {Spill.R, Spill.G, Spill.B};
			// Green wins ties, then red, so a grey despill colour acts on green.
			const int32 Strongest = Channels[1] >= Channels[0] && Channels[1] >= Channels[2] ? 1 : (Channels[0] >= Channels[2] ? 0 : 2);
			for (FColor& Pixel : Pixels)
			{
				uint8* const Bytes[] = {&Pixel.R, &Pixel.G, &Pixel.B};
				const float First = *Bytes[(Strongest + 1) % 3];
				const float Second = *Bytes[(Strongest + 2) % 3];
				// For a green spill, a pixel of (100, 200, 60) and HueRange 0.5 allow 80, an
				// excess of 120: an amount of 1 brings green down to 80, 0.5 to 140.
				const float Allowed = FMath::Lerp(FMath::Min(First, Second), FMath::Max(First, Second), FMath::Clamp(Parameters.HueRange, 0.0f, 1.0f));
				const float Excess = *Bytes[Strongest] - Allowed;
				if (Excess > 0.0f) *Bytes[Strongest] = static_cast<uint8>(FMath::RoundToInt(*Bytes[Strongest] - Excess * FMath::Clamp(Parameters.DespillAmount, 0.0f, 1.0f)));
			}
		}
	}

	TArray<int32> KernelOffsets(float KernelSize, float NumSamples)
	{
		// Bounded, so that a stored value out of all reason costs no more than a large kernel.
		const int32 Radius = FMath::RoundToInt(FMath::Clamp(KernelSize, 0.0f, 16384.0f));
		const int32 Samples = FMath::RoundToInt(FMath::Clamp(NumSamples, 1.0f, 64.0f));
		TArray<int32> Offsets;
		if (Radius <= 0) return Offsets;
		// AddUnique drops the repeats that arise when samples outnumber pixels: radius 2 with 4
		// samples gives -2, -1, 0, 1, 2.
		for (int32 Step = -Samples; Step <= Samples; ++Step) Offsets.AddUnique(Step * Radius / Samples);
		return Offsets;
	}

	void ErodeAlpha(TArray<FColor>& Pixels, FIntPoint Size, const FErodeParameters& Parameters)
	{
		const TArray<int32> Offsets = KernelOffsets(Parameters.KernelSize, Parameters.NumSamples);
		if (Offsets.IsEmpty() || Pixels.Num() != Size.X * Size.Y) return;
		// Read from a copy, or alphas already lowered would feed their neighbours and spread the
		// erosion past the kernel.
		const TArray<FColor> Source = Pixels;
		for (int32 Y = 0; Y < Size.Y; ++Y)
		{
			for (int32 X = 0; X < Size.X; ++X)
			{
				uint8 Lowest = 255;
				for (const int32 DY : Offsets)
				{
					for (const int32 DX : Offsets)
					{
						// Beyond an edge the border pixel is repeated, so the frame's edge alone
						// does not erode a matte.
						const int32 SX = FMath::Clamp(X + DX, 0, Size.X - 1);
						const int32 SY = FMath::Clamp(Y + DY, 0, Size.Y - 1);
						Lowest = FMath::Min(Lowest, Source[SY * Size.X + SX].A);
					}
				}
				Pixels[Y * Size.X + X].A = Lowest;
			}
		}
	}
}
