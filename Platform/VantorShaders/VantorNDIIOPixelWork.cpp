// What the GPU runs for the pixel entry points of VantorNDIIOShaders.usf, registered with the
// RHI for each entry point. The input is box-filtered to the output size: each output pixel is
// the area-weighted mean of the input pixels it covers. At the input's own size, the usual case,
// the UYVY conversion reads the pixels directly in fixed point instead.
#include "NDIIOByteUYVYRows.h"
#include "RHIResources.h"
#include "Shader.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
	constexpr const TCHAR* NDIIOShaderFile = TEXT("/Plugin/Vantor/Private/VantorNDIIOShaders.usf");

	// The input pixels each output pixel covers along an axis, with their weights: output pixel
	// Out reads Counts[Out] inputs from Firsts[Out], their weights from Offsets[Out] on.
	struct FNDIIOBoxSpans
	{
		std::vector<int32> Firsts, Counts, Offsets;
		std::vector<float> Weights;
		bool bIdentity = false;
	};

	FNDIIOBoxSpans NDIIOBoxSpans(int32 InputSize, int32 OutputSize)
	{
		FNDIIOBoxSpans Spans;
		Spans.bIdentity = InputSize == OutputSize;
		const double Scale = static_cast<double>(InputSize) / OutputSize;
		for (int32 Out = 0; Out < OutputSize; ++Out)
		{
			const double Begin = Out * Scale;
			const double End = (Out + 1) * Scale;
			const int32 First = std::min(static_cast<int32>(Begin), InputSize - 1);
			Spans.Firsts.push_back(First);
			Spans.Offsets.push_back(static_cast<int32>(Spans.Weights.size()));
			for (int32 In = First; In < InputSize && In < End; ++In)
			{
				const double Covered = std::min<double>(End, In + 1) - std::max<double>(Begin, In);
				if (Covered > 0.0) Spans.Weights.push_back(static_cast<float>(Covered / Scale));
			}
			if (Spans.Weights.size() == static_cast<size_t>(Spans.Offsets.back())) Spans.Weights.push_back(1.0f);
			Spans.Counts.push_back(static_cast<int32>(Spans.Weights.size()) - Spans.Offsets.back());
		}
		return Spans;
	}

	float NDIIOSRGBToLinear(float Value)
	{
		return Value <= 0.04045f ? Value / 12.92f : std::pow((Value + 0.055f) / 1.055f, 2.4f);
	}

	struct FNDIIORGB
	{
		float R = 0.0f, G = 0.0f, B = 0.0f;
	};

	// The input scaled to the output size, one row at a time, RGB in [0, 1]. An 8-bit value
	// becomes a float through a table, so the sRGB-to-linear step costs nothing more.
	class FNDIIOScaledInput
	{
	public:
		FNDIIOScaledInput(const FRHIPixelWorkContext& Context, FIntPoint InOutputSize)
			: Input(Context.GetTexture(TEXT("InputTexture"))), OutputSize(InOutputSize)
		{
			checkf(Input && Input->GetDesc().Format == PF_B8G8R8A8, TEXT("The NDI shaders read an 8-bit BGRA input texture"));
			const bool bToLinear = Context.GetValue<uint32>(TEXT("PerformsRGBToLinear")) != 0;
			for (int32 Value = 0; Value < 256; ++Value) ByteToFloat[Value] = bToLinear ? NDIIOSRGBToLinear(Value / 255.0f) : Value / 255.0f;
			Columns = NDIIOBoxSpans(Input->GetDesc().Extent.X, OutputSize.X);
			Rows = NDIIOBoxSpans(Input->GetDesc().Extent.Y, OutputSize.Y);
			Row.resize(OutputSize.X);
		}

		const std::vector<FNDIIORGB>& ScaleRow(int32 Y)
		{
			std::fill(Row.begin(), Row.end(), FNDIIORGB());
			for (int32 Step = 0; Step < Rows.Counts[Y]; ++Step)
			{
				const uint8* Source = Input->GetStandInReadOnlyData() + (Rows.Firsts[Y] + Step) * Input->GetStandInStride();
				const float RowWeight = Rows.Weights[Rows.Offsets[Y] + Step];
				if (Columns.bIdentity)
				{
					for (int32 X = 0; X < OutputSize.X; ++X, Source += 4) Accumulate(Row[X], Source, RowWeight);
					continue;
				}
				for (int32 X = 0; X < OutputSize.X; ++X)
				{
					const uint8* Pixel = Source + Columns.Firsts[X] * 4;
					const float* Weight = &Columns.Weights[Columns.Offsets[X]];
					for (int32 Count = Columns.Counts[X]; Count > 0; --Count, Pixel += 4) Accumulate(Row[X], Pixel, RowWeight * *Weight++);
				}
			}
			return Row;
		}

	private:
		void Accumulate(FNDIIORGB& Out, const uint8* Pixel, float Weight) const
		{
			Out.B += ByteToFloat[Pixel[0]] * Weight;
			Out.G += ByteToFloat[Pixel[1]] * Weight;
			Out.R += ByteToFloat[Pixel[2]] * Weight;
		}

		const FRHITexture* Input;
		FIntPoint OutputSize;
		float ByteToFloat[256];
		FNDIIOBoxSpans Columns;
		FNDIIOBoxSpans Rows;
		std::vector<FNDIIORGB> Row;
	};

	// Rounded half up; truncation rounds so once the value is not negative.
	uint8 NDIIOByte(float Value)
	{
		return static_cast<uint8>(std::clamp(Value, 0.0f, 255.0f) + 0.5f);
	}

	float NDIIOWeighted(const FNDIIOWeights& Weights, const FNDIIORGB& Pixel)
	{
		return Weights.R * Pixel.R + Weights.G * Pixel.G + Weights.B * Pixel.B;
	}

	void NDIIOScaledBGRAPS(const FRHIPixelWorkContext& Context)
	{
		FRHITexture& Target = Context.Target;
		const FIntPoint Extent = Target.GetDesc().Extent;
		FNDIIOScaledInput Input(Context, Extent);
		for (int32 Y = 0; Y < Extent.Y; ++Y)
		{
			const std::vector<FNDIIORGB>& Row = Input.ScaleRow(Y);
			uint8* Out = Target.GetStandInData() + Y * Target.GetStandInStride();
			for (const FNDIIORGB& Pixel : Row)
			{
				*Out++ = NDIIOByte(Pixel.B * 255.0f);
				*Out++ = NDIIOByte(Pixel.G * 255.0f);
				*Out++ = NDIIOByte(Pixel.R * 255.0f);
				*Out++ = 255;
			}
		}
	}

	void NDIIOLinearUYVYRows(const uint8* In, int32 InStride, uint8* Out, int32 OutStride, FIntPoint Extent, const FNDIIOFixedWeights& W, const int32 (&Linear)[256])
	{
		for (int32 Y = 0; Y < Extent.Y; ++Y) NDIIOFixedUYVYRow(In + Y * InStride, Out + Y * OutStride, Extent.X, W, [&Linear](uint8 Byte) { return Linear[Byte]; });
	}

	// True, having converted, when the input has the output's size.
	bool NDIIOIdentityBGRAtoUYVY(const FRHIPixelWorkContext& Context, FIntPoint OutputSize)
	{
		const FRHITexture* Input = Context.GetTexture(TEXT("InputTexture"));
		if (!Input || Input->GetDesc().Format != PF_B8G8R8A8 || Input->GetDesc().Extent != OutputSize) return false;
		FRHITexture& Target = Context.Target;
		const FIntPoint Extent = Target.GetDesc().Extent;
		if (Context.GetValue<uint32>(TEXT("PerformsRGBToLinear")) == 0)
		{
			NDIIOByteUYVYRows(Input->GetStandInReadOnlyData(), Input->GetStandInStride(), Target.GetStandInData(), Target.GetStandInStride(), Extent, FNDIIOFixedWeights(255, 8));
			return true;
		}
		constexpr int32 LinearBits = 14;
		int32 Linear[256];
		for (int32 Value = 0; Value < 256; ++Value) Linear[Value] = static_cast<int32>(std::lround(NDIIOSRGBToLinear(Value / 255.0f) * (1 << LinearBits)));
		NDIIOLinearUYVYRows(Input->GetStandInReadOnlyData(), Input->GetStandInStride(), Target.GetStandInData(), Target.GetStandInStride(), Extent, FNDIIOFixedWeights(1 << LinearBits, LinearBits), Linear);
		return true;
	}

	// Each target texel is a pair of output pixels: U, Y0, V, Y1 in its B, G, R, A bytes, the
	// chroma from the pair's mean colour.
	void NDIIOBGRAtoUYVYPS(const FRHIPixelWorkContext& Context)
	{
		FRHITexture& Target = Context.Target;
		const FIntPoint Extent = Target.GetDesc().Extent;
		const FIntPoint OutputSize = Context.GetValue<FIntPoint>(TEXT("OutputSize"));
		checkf(OutputSize.X >= 2 * Extent.X && OutputSize.Y >= Extent.Y, TEXT("The UYVY target holds two output pixels a texel"));
		if (NDIIOIdentityBGRAtoUYVY(Context, OutputSize)) return;
		FNDIIOScaledInput Input(Context, OutputSize);
		for (int32 Y = 0; Y < Extent.Y; ++Y)
		{
			const std::vector<FNDIIORGB>& Row = Input.ScaleRow(Y);
			uint8* Out = Target.GetStandInData() + Y * Target.GetStandInStride();
			for (int32 X = 0; X < Extent.X; ++X)
			{
				const FNDIIORGB& First = Row[2 * X];
				const FNDIIORGB& Second = Row[2 * X + 1];
				const FNDIIORGB Mean{(First.R + Second.R) * 0.5f, (First.G + Second.G) * 0.5f, (First.B + Second.B) * 0.5f};
				*Out++ = NDIIOByte(128.0f + NDIIOWeighted(NDIIOUWeights, Mean));
				*Out++ = NDIIOByte(16.0f + NDIIOWeighted(NDIIOLumaWeights, First));
				*Out++ = NDIIOByte(128.0f + NDIIOWeighted(NDIIOVWeights, Mean));
				*Out++ = NDIIOByte(16.0f + NDIIOWeighted(NDIIOLumaWeights, Second));
			}
		}
	}

	const UE::StandIn::FPixelShaderWorkRegistration NDIIOScaledBGRAWork(NDIIOShaderFile, TEXT("NDIIOScaledBGRAPS"), &NDIIOScaledBGRAPS);
	const UE::StandIn::FPixelShaderWorkRegistration NDIIOBGRAtoUYVYWork(NDIIOShaderFile, TEXT("NDIIOBGRAtoUYVYPS"), &NDIIOBGRAtoUYVYPS);
}
