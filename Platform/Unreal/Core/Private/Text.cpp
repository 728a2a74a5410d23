#include "Internationalization/Text.h"

#include <cmath>
#include <string>

struct FText::FData
{
	FString Source;
	TOptional<FString> Namespace;
	TOptional<FString> Key;
	bool bCultureInvariant = false;
};

namespace
{
	std::u16string Group(const std::string& Digits, bool bUseGrouping)
	{
		std::u16string Out;
		for (size_t Index = 0; Index < Digits.size(); ++Index)
		{
			if (bUseGrouping && Index > 0 && (Digits.size() - Index) % 3 == 0) Out += u',';
			Out += TCHAR(Digits[Index]);
		}
		return Out;
	}

	std::string FitIntegral(std::string Digits, const FNumberFormattingOptions& Options)
	{
		const size_t Max = size_t(std::max(Options.MaximumIntegralDigits, 0));
		if (Digits.size() > Max) Digits = Digits.substr(Digits.size() - Max);
		const size_t Min = size_t(std::max(Options.MinimumIntegralDigits, 0));
		if (Digits.size() < Min) Digits.insert(0, Min - Digits.size(), '0');
		return Digits;
	}

	FString Compose(bool bNegative, const std::string& Integral, const std::string& Fraction, const FNumberFormattingOptions& Options)
	{
		const bool bZero = Integral.find_first_not_of('0') == std::string::npos && Fraction.find_first_not_of('0') == std::string::npos;
		std::u16string Out;
		if (bNegative && !bZero) Out += u'-';
		else if (Options.AlwaysSign) Out += u'+';
		Out += Group(FitIntegral(Integral, Options), Options.UseGrouping);
		if (!Fraction.empty())
		{
			Out += u'.';
			Out += std::u16string(Fraction.begin(), Fraction.end());
		}
		return FString(Out);
	}

	// ParityBase is what lies left of Value's units digit when it is the last digit shown.
	double RoundScaled(double Value, ERoundingMode Mode, bool bNegative, double ParityBase)
	{
		const double Floor = std::floor(Value);
		const double Remainder = Value - Floor;
		switch (Mode)
		{
		case ERoundingMode::HalfToEven:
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

FText::FText() : Data(GetEmpty().Data) {}

const FText& FText::GetEmpty()
{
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
	return Data->Namespace == Other.Data->Namespace && Data->Key == Other.Data->Key && Data->bCultureInvariant == Other.Data->bCultureInvariant;
}

FText FText::AsNumber(int64 Value, const FNumberFormattingOptions* Options)
{
	const FNumberFormattingOptions& Format = Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
	const uint64 Magnitude = Value < 0 ? uint64(0) - uint64(Value) : uint64(Value);
	return FText::AsCultureInvariant(Compose(Value < 0, std::to_string(Magnitude), std::string(size_t(std::max(Format.MinimumFractionalDigits, 0)), '0'), Format));
}

FText FText::AsNumber(uint64 Value, const FNumberFormattingOptions* Options)
{
	const FNumberFormattingOptions& Format = Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
	return FText::AsCultureInvariant(Compose(false, std::to_string(Value), std::string(size_t(std::max(Format.MinimumFractionalDigits, 0)), '0'), Format));
}

FText FText::AsNumber(double Value, const FNumberFormattingOptions* Options)
{
	const FNumberFormattingOptions& Format = Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
	if (std::isnan(Value)) return FText::AsCultureInvariant(FString(TEXT("NaN")));
	const bool bNegative = std::signbit(Value);
	if (std::isinf(Value)) return FText::AsCultureInvariant(FString(bNegative ? TEXT("-Infinity") : TEXT("Infinity")));

	// Round the fraction at the last shown digit, then carry into the integral part.
	const int32 MaxFraction = std::clamp(Format.MaximumFractionalDigits, 0, 15);
	const int32 MinFraction = std::clamp(Format.MinimumFractionalDigits, 0, MaxFraction);
	double Integral = 0.0;
	const double Fraction = std::modf(std::fabs(Value), &Integral);
	const double Scale = std::pow(10.0, MaxFraction);
	double Scaled = RoundScaled(Fraction * Scale, Format.RoundingMode, bNegative, MaxFraction == 0 ? Integral : 0.0);
	if (Scaled >= Scale)
	{
		Integral += 1.0;
		Scaled -= Scale;
	}
	char IntegralDigits[400];
	std::snprintf(IntegralDigits, sizeof(IntegralDigits), "%.0f", Integral);
	std::string FractionDigits;
	if (MaxFraction > 0)
	{
		char Digits[32];
		std::snprintf(Digits, sizeof(Digits), "%0*.0f", int(MaxFraction), Scaled);
		FractionDigits = Digits;
		while (int32(FractionDigits.size()) > MinFraction && FractionDigits.back() == '0') FractionDigits.pop_back();
	}
	return FText::AsCultureInvariant(Compose(bNegative, IntegralDigits, FractionDigits, Format));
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
	return &Text.Data->Source;
}
