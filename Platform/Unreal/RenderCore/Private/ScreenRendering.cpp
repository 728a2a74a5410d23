// The screen pixel shader's work: each target pixel samples the input texture at its centre's
// texture coordinate (point or bilinear, addresses clamped) and is stored in the target's format,
// an 8-bit target taking the value clamped to [0, 1] and rounded.
#include "ScreenRendering.h"

#include "Math/Float16.h"
#include "ShaderParameterUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_GLOBAL_SHADER(FScreenVS, "/Engine/Private/ScreenVertexShader.usf", "Main", SF_Vertex);
IMPLEMENT_GLOBAL_SHADER(FScreenPS, "/Engine/Private/ScreenPixelShader.usf", "Main", SF_Pixel);

FScreenPS::FScreenPS(const CompiledShaderInitializerType& Initializer) : FGlobalShader(Initializer)
{
	// The names must equal the ones ScreenPixelShaderWork looks up, since parameters are stored by
	// name.
	InTexture.Bind(Initializer.ParameterMap, TEXT("InTexture"));
	InTextureSampler.Bind(Initializer.ParameterMap, TEXT("InTextureSampler"));
}

void FScreenPS::SetParameters(FRHIBatchedShaderParameters& BatchedParameters, FRHISamplerState* SamplerStateRHI, FRHITexture* TextureRHI)
{
	SetTextureParameter(BatchedParameters, InTexture, InTextureSampler, SamplerStateRHI, TextureRHI);
}

namespace
{
	struct FScreenTexel
	{
		float Channels[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // R, G, B, A
	};

	FScreenTexel ScreenReadTexel(const FRHITexture& Texture, int32 X, int32 Y)
	{
		// Rows have no padding, so the address is plain arithmetic: at 4 bytes a pixel and a width
		// of 8, texel (3, 2) starts at 2 * 32 + 3 * 4 = byte 76. X and Y are not checked here;
		// ScreenTap has clamped them.
		const uint8* Pixel = Texture.GetStandInReadOnlyData() + Y * Texture.GetStandInStride() + X * Texture.GetStandInBytesPerPixel();
		FScreenTexel Texel;
		switch (Texture.GetDesc().Format)
		{
		case PF_B8G8R8A8:
			// Memory holds B, G, R, A, so red is byte 2. The bytes are only scaled, 255 to 1.0,
			// with no sRGB decoding even if the texture has that flag.
			Texel.Channels[0] = Pixel[2] / 255.0f;
			Texel.Channels[1] = Pixel[1] / 255.0f;
			Texel.Channels[2] = Pixel[0] / 255.0f;
			Texel.Channels[3] = Pixel[3] / 255.0f;
			break;
		case PF_FloatRGBA:
		{
			FFloat16 Halves[4];
			// Copied out because a byte pointer may not simply be read as another type.
			std::memcpy(Halves, Pixel, sizeof(Halves));
			for (int32 Channel = 0; Channel < 4; ++Channel) Texel.Channels[Channel] = Halves[Channel].GetFloat();
			break;
		}
		case PF_A32B32G32R32F: std::memcpy(Texel.Channels, Pixel, sizeof(Texel.Channels)); break;
		default: checkf(false, TEXT("The screen pass reads 8-bit BGRA and float RGBA textures only"));
		}
		return Texel;
	}

	void ScreenWriteTexel(FRHITexture& Texture, int32 X, int32 Y, const FScreenTexel& Texel)
	{
		// The writable view gives the target its own memory if it was shared, so writing cannot
		// change a texture that shared its pixels. Each call also takes a new revision.
		uint8* Pixel = Texture.GetStandInData() + Y * Texture.GetStandInStride() + X * Texture.GetStandInBytesPerPixel();
		switch (Texture.GetDesc().Format)
		{
		case PF_B8G8R8A8:
		{
			const FColor Color = FLinearColor(Texel.Channels[0], Texel.Channels[1], Texel.Channels[2], Texel.Channels[3]).QuantizeRound();
			// FColor lies in memory as B, G, R, A, the format's own order, so it is copied whole.
			std::memcpy(Pixel, &Color, sizeof(Color));
			break;
		}
		case PF_FloatRGBA:
		{
			FFloat16 Halves[4];
			// Float targets are not limited to [0, 1]; values above 1 and below 0 are kept.
			for (int32 Channel = 0; Channel < 4; ++Channel) Halves[Channel].Set(Texel.Channels[Channel]);
			std::memcpy(Pixel, Halves, sizeof(Halves));
			break;
		}
		case PF_A32B32G32R32F: std::memcpy(Pixel, Texel.Channels, sizeof(Texel.Channels)); break;
		default: checkf(false, TEXT("The screen pass writes 8-bit BGRA and float RGBA targets only"));
		}
	}

	// The texel at or below the coordinate along one axis, clamped, with the weight of the next one.
	struct FScreenTap
	{
		int32 First = 0;
		int32 Second = 0;
		float SecondWeight = 0.0f;
	};

	// Turns a texture coordinate into texel indices along one axis; the pixel work calls it once a
	// row for V and once a pixel for U. Size must be at least 1, or the clamp's upper bound falls
	// below its lower.
	FScreenTap ScreenTap(float Coordinate, int32 Size, ESamplerFilter Filter)
	{
		FScreenTap Tap;
		if (Filter == SF_Point)
		{
			// With Size 4, coordinate 0.5 gives texel 2, and 1.0 gives 4, clamped to 3. The second
			// weight stays 0, so only the first tap counts.
			Tap.First = Tap.Second = std::clamp(static_cast<int32>(std::floor(Coordinate * Size)), 0, Size - 1);
			return Tap;
		}
		// Texel centres lie at half positions, hence the 0.5. With Size 4, coordinate 0.5 gives
		// 1.5: texels 1 and 2, half each.
		const float Texel = Coordinate * Size - 0.5f;
		const float Below = std::floor(Texel);
		// Each index is clamped on its own, after the floor. At coordinate 0 with Size 4, Below is
		// -1 and both indices become 0, so the weight of 0.5 blends the edge texel with itself and
		// leaves its colour unchanged.
		Tap.First = std::clamp(static_cast<int32>(Below), 0, Size - 1);
		Tap.Second = std::clamp(static_cast<int32>(Below) + 1, 0, Size - 1);
		Tap.SecondWeight = Texel - Below;
		return Tap;
	}

	// Covers every pixel of the target, whatever it held before. Rows and columns are sampled
	// separately and combined as four weighted taps, so point and bilinear filtering share one
	// path.
	void ScreenPixelShaderWork(const FRHIPixelWorkContext& Context)
	{
		const FRHITexture* Input = Context.GetTexture(TEXT("InTexture"));
		const FRHISamplerState* Sampler = Context.GetSampler(TEXT("InTextureSampler"));
		// GetTexture has already resolved a texture reference, so Input is null both for an unset
		// parameter and for a reference that resolves to nothing.
		checkf(Input && Sampler, TEXT("The screen pixel shader samples a bound texture with a bound sampler"));
		checkf(Sampler->AddressU == AM_Clamp && Sampler->AddressV == AM_Clamp, TEXT("The stand-in samples with clamped addresses only"));
		checkf(Sampler->Filter == SF_Point || Sampler->Filter == SF_Bilinear, TEXT("The stand-in samples point or bilinear only"));
		FRHITexture& Target = Context.Target;
		const FIntPoint Out = Target.GetDesc().Extent;
		const FIntPoint In = Input->GetDesc().Extent;
		for (int32 Y = 0; Y < Out.Y; ++Y)
		{
			// Taken at the pixel's centre: for corners 0 and 1 and a target 2 rows high, V is 0.25
			// and 0.75. If the top-left value is the larger one, the image comes out flipped; U
			// works the same way.
			const float V = Context.UVTopLeft.Y + (Context.UVBottomRight.Y - Context.UVTopLeft.Y) * (Y + 0.5f) / Out.Y;
			const FScreenTap Row = ScreenTap(V, In.Y, Sampler->Filter);
			for (int32 X = 0; X < Out.X; ++X)
			{
				const float U = Context.UVTopLeft.X + (Context.UVBottomRight.X - Context.UVTopLeft.X) * (X + 0.5f) / Out.X;
				const FScreenTap Column = ScreenTap(U, In.X, Sampler->Filter);
				const FScreenTexel Texels[4] = {ScreenReadTexel(*Input, Column.First, Row.First), ScreenReadTexel(*Input, Column.Second, Row.First),
					ScreenReadTexel(*Input, Column.First, Row.Second), ScreenReadTexel(*Input, Column.Second, Row.Second)};
				// In the same order as Texels, and summing to 1. A column weight of 0.25 and a row
				// weight of 0.5 give 0.375, 0.125, 0.375 and 0.125; point sampling gives 1, 0, 0,
				// 0.
				const float Weights[4] = {(1.0f - Column.SecondWeight) * (1.0f - Row.SecondWeight), Column.SecondWeight * (1.0f - Row.SecondWeight),
					(1.0f - Column.SecondWeight) * Row.SecondWeight, Column.SecondWeight * Row.SecondWeight};
				FScreenTexel Sampled;
				for (int32 Tap = 0; Tap < 4; ++Tap)
				{
					// A tap of no weight adds nothing, even where its texel is infinite.
					if (Weights[Tap] == 0.0f) continue;
					for (int32 Channel = 0; Channel < 4; ++Channel) Sampled.Channels[Channel] += Texels[Tap].Channels[Channel] * Weights[Tap];
				}
				ScreenWriteTexel(Target, X, Y, Sampled);
			}
		}
	}

	// Ties the function to the same source path and entry point that FScreenPS is declared with
	// above; the two must be changed together.
	const UE::StandIn::FPixelShaderWorkRegistration ScreenPixelShaderRegistration(TEXT("/Engine/Private/ScreenPixelShader.usf"), TEXT("Main"), &ScreenPixelShaderWork);
}
