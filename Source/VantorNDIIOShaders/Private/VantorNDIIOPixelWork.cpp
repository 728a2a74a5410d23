// What the GPU runs for the pixel entry points of VantorNDIIOShaders.usf, registered with the
// RHI for each entry point. The input is box-filtered to the output size: each output pixel is
// the area-weighted mean of the input pixels it covers.
#include "RHIResources.h"
#include "Shader.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
	constexpr const TCHAR* NDIIOShaderFile = TEXT("/Plugin/VantorNDIIO/Private/VantorNDIIOShaders.usf");

	// The input pixels one output pixel covers along an axis, with their weights.
	struct FNDIIOBoxSpan
	{
		// Index of the first covered pixel; Weights[i] belongs to pixel First + i, and the weights
		// of a span sum to 1 up to rounding.
		int32 First = 0;
		std::vector<float> Weights;
	};

	// Divides the input axis into OutputSize equal stretches and weights each pixel by its share
	// of the stretch. Going from 5 to 2, Scale is 2.5: output 0 takes pixels 0 to 2 with weights
	// 0.4, 0.4, 0.2, and output 1 takes pixels 2 to 4 with 0.2, 0.4, 0.4. Going from 2 to 4, each
	// output takes one pixel whole. OutputSize must be above zero, as it divides.
	std::vector<FNDIIOBoxSpan> NDIIOBoxSpans(int32 InputSize, int32 OutputSize)
	{
		std::vector<FNDIIOBoxSpan> Spans(OutputSize);
		const double Scale = static_cast<double>(InputSize) / OutputSize;
		for (int32 Out = 0; Out < OutputSize; ++Out)
		{
			const double Begin = Out * Scale;
			const double End = (Out + 1) * Scale;
			FNDIIOBoxSpan& Span = Spans[Out];
			Span.First = std::min(static_cast<int32>(Begin), InputSize - 1);
			for (int32 In = Span.First; In < InputSize && In < End; ++In)
			{
				const double Covered = std::min<double>(End, In + 1) - std::max<double>(Begin, In);
				if (Covered > 0.0) Span.Weights.push_back(static_cast<float>(Covered / Scale));
			}
			// A span that rounding leaves empty takes its first pixel whole, so that no output
			// pixel is left without a source.
			if (Span.Weights.empty()) Span.Weights.push_back(1.0f);
		}
		return Spans;
	}

	float NDIIOSRGBToLinear(float Value)
	{
		// The standard sRGB decoding curve, linear near black and a power above it: 0.5 becomes
		// about 0.214.
		return Value <= 0.04045f ? Value / 12.92f : std::pow((Value + 0.055f) / 1.055f, 2.4f);
	}

	struct FNDIIORGB
	{
		float R = 0.0f, G = 0.0f, B = 0.0f;
	};

	// The input scaled to the output size, one row at a time, RGB in [0, 1].
	class FNDIIOScaledInput
	{
	public:
		// Works out the column and row spans once, so that ScaleRow only has to sum. The texture
		// is kept as a plain pointer and must outlive this object.
		FNDIIOScaledInput(const FRHIPixelWorkContext& Context, FIntPoint InOutputSize)
			: Input(Context.GetTexture(TEXT("InputTexture"))), OutputSize(InOutputSize)
		{
			checkf(Input && Input->GetDesc().Format == PF_B8G8R8A8, TEXT("The NDI shaders read an 8-bit BGRA input texture"));
			bToLinear = Context.GetValue<uint32>(TEXT("PerformsRGBToLinear")) != 0;
			Columns = NDIIOBoxSpans(Input->GetDesc().Extent.X, OutputSize.X);
			Rows = NDIIOBoxSpans(Input->GetDesc().Extent.Y, OutputSize.Y);
			Row.resize(OutputSize.X);
		}

		// Sums the covered input rows into one output row. The result refers to the shared Row
		// buffer, which the next call overwrites, so use it up before asking for another row.
		const std::vector<FNDIIORGB>& ScaleRow(int32 Y)
		{
			const FNDIIOBoxSpan& Span = Rows[Y];
			std::fill(Row.begin(), Row.end(), FNDIIORGB());
			for (size_t Step = 0; Step < Span.Weights.size(); ++Step)
			{
				const uint8* Source = Input->GetStandInData() + (Span.First + Step) * Input->GetStandInStride();
				// Dividing by 255 here brings the byte values to [0, 1] without a second pass over
				// the row.
				const float RowWeight = Span.Weights[Step] / 255.0f;
				for (int32 X = 0; X < OutputSize.X; ++X)
				{
					const FNDIIOBoxSpan& Column = Columns[X];
					const uint8* Pixel = Source + Column.First * 4;
					FNDIIORGB& Out = Row[X];
					for (const float ColumnWeight : Column.Weights)
					{
						const float Weight = RowWeight * ColumnWeight;
						Out.B += Pixel[0] * Weight;
						Out.G += Pixel[1] * Weight;
						Out.R += Pixel[2] * Weight;
						Pixel += 4;
					}
				}
			}
			// The conversion runs on the finished means, so the filtering itself works on the
			// values as stored.
			if (bToLinear)
			{
				for (FNDIIORGB& Pixel : Row) Pixel = {NDIIOSRGBToLinear(Pixel.R), NDIIOSRGBToLinear(Pixel.G), NDIIOSRGBToLinear(Pixel.B)};
			}
			return Row;
		}

	private:
		const FRHITexture* Input;
		FIntPoint OutputSize;
		bool bToLinear = false;
		std::vector<FNDIIOBoxSpan> Columns;
		std::vector<FNDIIOBoxSpan> Rows;
		std::vector<FNDIIORGB> Row;
	};

	uint8 NDIIOByte(float Value)
	{
		// Rounds half up, then clamps before the cast, because converting an out-of-range float to
		// uint8 is undefined.
		return static_cast<uint8>(std::clamp(std::floor(Value + 0.5f), 0.0f, 255.0f));
	}

	// BT.709 luma, limited range: 16 (black) to 235 (white).
	float NDIIOLuma(const FNDIIORGB& Pixel)
	{
		return 0.2126f * Pixel.R + 0.7152f * Pixel.G + 0.0722f * Pixel.B;
	}

	// Takes the output size from the target itself, with one texel for each output pixel, and
	// writes alpha as opaque.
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

	// Each target texel is a pair of output pixels: U, Y0, V, Y1 in its B, G, R, A bytes, the
	// chroma from the pair's mean colour.
	void NDIIOBGRAtoUYVYPS(const FRHIPixelWorkContext& Context)
	{
		FRHITexture& Target = Context.Target;
		const FIntPoint Extent = Target.GetDesc().Extent;
		const FIntPoint OutputSize = Context.GetValue<FIntPoint>(TEXT("OutputSize"));
		// Keeps Row[2 * X + 1] in range below: a target 960 wide reads up to pixel 1919, so it
		// needs an output width of at least 1920.
		checkf(OutputSize.X >= 2 * Extent.X && OutputSize.Y >= Extent.Y, TEXT("The UYVY target holds two output pixels a texel"));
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
				// The divisors are 2 * (1 - 0.0722) and 2 * (1 - 0.2126), which bring the colour
				// differences to [-0.5, 0.5] and the chroma bytes to 16 to 240. Pure blue gives U
				// = 128 + 224 * 0.5 = 240, and any grey gives 128 for both U and V.
				const float MeanLuma = NDIIOLuma(Mean);
				*Out++ = NDIIOByte(128.0f + 224.0f * (Mean.B - MeanLuma) / 1.8556f);
				*Out++ = NDIIOByte(16.0f + 219.0f * NDIIOLuma(First));
				*Out++ = NDIIOByte(128.0f + 224.0f * (Mean.R - MeanLuma) / 1.5748f);
				*Out++ = NDIIOByte(16.0f + 219.0f * NDIIOLuma(Second));
			}
		}
	}

	const UE::StandIn::FPixelShaderWorkRegistration NDIIOScaledBGRAWork(NDIIOShaderFile, TEXT("NDIIOScaledBGRAPS"), &NDIIOScaledBGRAPS);
	const UE::StandIn::FPixelShaderWorkRegistration NDIIOBGRAtoUYVYWork(NDIIOShaderFile, TEXT("NDIIOBGRAtoUYVYPS"), &NDIIOBGRAtoUYVYPS);
}
