/*
 * Holds texts as shared, constant data and turns numbers into text. Each FText points to an FData
 * block that is not changed once built. The AsNumber overloads split a number into sign, integral
 * digits and fraction digits, and Compose joins them by the formatting options. The results are
 * culture invariant and carry neither namespace nor key.
 */
#include "Internationalization/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

// Namespace and Key stay unset for texts that are not localizable, which is different from being
// set to an empty string.
struct FText::FData
{
	FString Source;
	TOptional<FString> Namespace;
	TOptional<FString> Key;
	bool bCultureInvariant = false;
};

namespace
{
	// The decimal digits of a whole number held in a double, exact: integers while they fit.
	std::string WholeDigits(double Whole)
	{
		// The largest double has 309 integral digits, so 400 leaves room for them and the
		// terminator.
		char Digits[400];
		// Below 2^64 the value fits a uint64; casting a larger double would be undefined.
		if (Whole < 18446744073709551616.0)
		{
			return std::string(Digits, std::to_chars(Digits, Digits + sizeof(Digits), uint64(Whole)).ptr);
		}
		std::snprintf(Digits, sizeof(Digits), "%.0f", Whole);
		return Digits;
	}

	std::string UnsignedDigits(uint64 Value)
	{
		char Digits[24];
		return std::string(Digits, std::to_chars(Digits, Digits + sizeof(Digits), Value).ptr);
	}

	// Both digit strings come in plain, without sign or separators. An empty Fraction leaves out
	// the decimal point as well.
	FString Compose(bool bNegative, const std::string& Integral, const std::string& Fraction, const FNumberFormattingOptions& Options)
	{
		// A number that shows only zeros gets no minus: -0.001 rounded to two digits is "0", not
		// "-0". With AlwaysSign it gets a plus.
		const bool bZero = Integral.find_first_not_of('0') == std::string::npos && Fraction.find_first_not_of('0') == std::string::npos;
		const size_t Max = size_t(std::max(Options.MaximumIntegralDigits, 0));
		const size_t Min = size_t(std::max(Options.MinimumIntegralDigits, 0));
		// The integral digits cut to the maximum from the left, padded with zeros to the minimum.
		const size_t Kept = std::min(Integral.size(), Max);
		const size_t Shown = std::max(Kept, Min);
		std::u16string Out;
		Out.reserve(2 + Shown + Shown / 3 + Fraction.size());
		if (bNegative && !bZero) Out += u'-';
		else if (Options.AlwaysSign) Out += u'+';
		for (size_t Index = 0; Index < Shown; ++Index)
		{
			// Counts digits from the right: with 7 shown, commas go before index 1 (6 left) and
			// index 4 (3 left), giving 1,234,567. Padding zeros are grouped like other digits.
			if (Options.UseGrouping && Index > 0 && (Shown - Index) % 3 == 0) Out += u',';
			const size_t Padding = Shown - Kept;
			// Kept digits are the last ones: "12345" with a maximum of 3 shows "345", and "7" with
			// a minimum of 3 shows "007".
			Out += Index < Padding ? u'0' : TCHAR(Integral[Integral.size() - Kept + (Index - Padding)]);
		}
		if (!Fraction.empty())
		{
			Out += u'.';
			Out.append(Fraction.begin(), Fraction.end());
		}
		return FString(std::move(Out));
	}

	// 10^Exponent for the fraction digits shown, each exact in a double.
	double PowerOfTen(int32 Exponent)
	{
		// Exponent must lie within 0 to 15; AsNumber clamps it before calling.
		static constexpr double Powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
		return Powers[Exponent];
	}

	// ParityBase is what lies left of Value's units digit when it is the last digit shown.
	double RoundScaled(double Value, ERoundingMode Mode, bool bNegative, double ParityBase)
	{
		// Value is a magnitude and never negative, so Floor is always the step towards zero.
		const double Floor = std::floor(Value);
		const double Remainder = Value - Floor;
		switch (Mode)
		{
		case ERoundingMode::HalfToEven:
			// An exact half goes to the even neighbour. With no fraction digits, 2.5 arrives as
			// 0.5 with ParityBase 2, which is even and gives 0, so 2 is shown; 3.5 has ParityBase
			// 3 and gives 1, which carries to 4.
			if (Remainder == 0.5) return std::fmod(Floor + ParityBase, 2.0) == 0.0 ? Floor : Floor + 1.0;
			return Remainder < 0.5 ? Floor : Floor + 1.0;
		case ERoundingMode::HalfFromZero: return Remainder < 0.5 ? Floor : Floor + 1.0;
		case ERoundingMode::HalfToZero: return Remainder <= 0.5 ? Floor : Floor + 1.0;
		case ERoundingMode::FromZero: return std::ceil(Value);
		case ERoundingMode::ToZero: return Floor;
		// The value is the magnitude: towards negative infinity grows a negative number.
		case ERoundingMode::ToNegativeInfinity: return bNegative ? std::ceil(Value) : Floor;
		case ERoundingMode::ToPositiveInfinity: return bNegative ? Floor : std::ceil(Value);
		}
		return Floor;
	}
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultWithGrouping()
{
	static const FNumberFormattingOptions Options;
	return Options;
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultNoGrouping()
{
	static const FNumberFormattingOptions Options = FNumberFormattingOptions().SetUseGrouping(false);
	return Options;
}

// Default texts share the one empty block, so making them allocates nothing further.
FText::FText() : Data(GetEmpty().Data) {}

const FText& FText::GetEmpty()
{
	// Built from data directly: the default constructor calls this function and would recurse.
	static const FText Empty(std::make_shared<const FData>());
	return Empty;
}

FText FText::FromString(const FString& Source)
{
	return FText(std::make_shared<const FData>(FData{Source, {}, {}, false}));
}

FText FText::FromString(FString&& Source)
{
	return FText(std::make_shared<const FData>(FData{std::move(Source), {}, {}, false}));
}

FText FText::AsCultureInvariant(const FString& Source)
{
	return FText(std::make_shared<const FData>(FData{Source, {}, {}, true}));
}

FText FText::AsCultureInvariant(FString&& Source)
{
	return FText(std::make_shared<const FData>(FData{std::move(Source), {}, {}, true}));
}

FText FText::AsLocalizable_Advanced(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* Source)
{
	return FText(std::make_shared<const FData>(FData{FString(Source), FString(Namespace), FString(Key), false}));
}

const FString& FText::ToString() const
{
	return Data->Source;
}

bool FText::IsCultureInvariant() const
{
	return Data->bCultureInvariant;
}

bool FText::IdentityMatches(const FText& Other) const
{
	// The source string is not compared, so two texts from FromString match whatever they say.
	return Data->Namespace == Other.Data->Namespace && Data->Key == Other.Data->Key && Data->bCultureInvariant == Other.Data->bCultureInvariant;
}

FText FText::AsNumber(int64 Value, const FNumberFormattingOptions* Options)
{
	const FNumberFormattingOptions& Format = Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
	// Subtracting as unsigned also works for the smallest int64, whose magnitude of 2^63 has no
	// positive int64.
	const uint64 Magnitude = Value < 0 ? uint64(0) - uint64(Value) : uint64(Value);
	// A whole number shows just the minimum of fraction digits, all zeros: 5 with a minimum of 2
	// becomes "5.00".
	return FText::AsCultureInvariant(Compose(Value < 0, UnsignedDigits(Magnitude), std::string(size_t(std::max(Format.MinimumFractionalDigits, 0)), '0'), Format));
}

FText FText::AsNumber(uint64 Value, const FNumberFormattingOptions* Options)
{
	const FNumberFormattingOptions& Format = Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
	return FText::AsCultureInvariant(Compose(false, UnsignedDigits(Value), std::string(size_t(std::max(Format.MinimumFractionalDigits, 0)), '0'), Format));
}

FText FText::AsNumber(double Value, const FNumberFormattingOptions* Options)
{
	const FNumberFormattingOptions& Format = Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
	if (std::isnan(Value)) return FText::AsCultureInvariant(FString(TEXT("NaN")));
	const bool bNegative = std::signbit(Value);
	if (std::isinf(Value)) return FText::AsCultureInvariant(FString(bNegative ? TEXT("-Infinity") : TEXT("Infinity")));

	// Round the fraction at the last shown digit, then carry into the integral part.
	const int32 MaxFraction = std::clamp(Format.MaximumFractionalDigits, 0, 15);
	// When the minimum is larger than the maximum, the maximum wins.
	const int32 MinFraction = std::clamp(Format.MinimumFractionalDigits, 0, MaxFraction);
	double Integral = 0.0;
	const double Fraction = std::modf(std::fabs(Value), &Integral);
	const double Scale = PowerOfTen(MaxFraction);
	// Only the fraction is scaled, which keeps large integral parts exact. Parity needs the
	// integral part only when no fraction digits are shown; otherwise the last digit is within the
	// scaled value itself.
	double Scaled = RoundScaled(Fraction * Scale, Format.RoundingMode, bNegative, MaxFraction == 0 ? Integral : 0.0);
	// 1.9996 with three digits scales to 999.6 and rounds to 1000, so the integral part becomes 2
	// and the fraction 0.
	if (Scaled >= Scale)
	{
		Integral += 1.0;
		Scaled -= Scale;
	}
	std::string FractionDigits;
	if (MaxFraction > 0)
	{
		// Scaled is a whole number below 10^15: exact as an integer, padded to the digits shown.
		FractionDigits = UnsignedDigits(uint64(Scaled));
		// Puts back leading zeros lost in the integer: 3.05 with three digits scales to 50, is
		// padded to "050" and then loses its trailing zero, giving "05".
		FractionDigits.insert(0, size_t(MaxFraction) - std::min(FractionDigits.size(), size_t(MaxFraction)), '0');
		while (int32(FractionDigits.size()) > MinFraction && FractionDigits.back() == '0') FractionDigits.pop_back();
	}
	return FText::AsCultureInvariant(Compose(bNegative, WholeDigits(Integral), FractionDigits, Format));
}

TOptional<FString> FTextInspector::GetNamespace(const FText& Text)
{
	return Text.Data->Namespace;
}

TOptional<FString> FTextInspector::GetKey(const FText& Text)
{
	return Text.Data->Key;
}

const FString* FTextInspector::GetSourceString(const FText& Text)
{
	// Points into the shared data, so it is valid only while a text holding that data lives.
	return &Text.Data->Source;
}
