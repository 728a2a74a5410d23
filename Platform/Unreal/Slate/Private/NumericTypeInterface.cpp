/*
 * Turns typed text into numbers, either as a plain integer or as an arithmetic expression. The
 * expression reader has one method per precedence level, each calling the next tighter one and
 * sharing a single read position. An unset optional means failure and is passed up through all
 * levels, so nothing has to step back after a failed read.
 */
#include "Widgets/Input/NumericTypeInterface.h"

#include <cmath>

namespace
{
	bool IsAsciiDigit(TCHAR Char) { return Char >= TEXT('0') && Char <= TEXT('9'); }

	// Recursive descent over: sum = product (('+'|'-') product)*; product = power (('*'|'/'|'%') power)*;
	// power = unary ('^' power)?; unary = ('+'|'-') unary | number | '(' sum ')'.
	class FExpressionReader
	{
	public:
		explicit FExpressionReader(const FString& InText) : Text(InText) {}

		TOptional<double> Read()
		{
			const TOptional<double> Value = Sum();
			SkipSpaces();
			// Leftover text is an error: "2 3" reads 2, stops at the 3 and fails.
			if (!Value || Position != Text.Len()) return TOptional<double>();
			return Value;
		}

	private:
		void SkipSpaces()
		{
			while (Position < Text.Len() && (Text[Position] == TEXT(' ') || Text[Position] == TEXT('\t'))) ++Position;
		}
		bool Accept(TCHAR Char)
		{
			SkipSpaces();
			if (Position < Text.Len() && Text[Position] == Char)
			{
				++Position;
				return true;
			}
			return false;
		}

		TOptional<double> Sum()
		{
			// Looping makes the operators group from the left: "10-4-3" is 6, then 3.
			TOptional<double> Value = Product();
			while (Value)
			{
				if (Accept(TEXT('+'))) { const TOptional<double> Right = Product(); Value = Right ? TOptional<double>(*Value + *Right) : TOptional<double>(); }
				else if (Accept(TEXT('-'))) { const TOptional<double> Right = Product(); Value = Right ? TOptional<double>(*Value - *Right) : TOptional<double>(); }
				else break;
			}
			return Value;
		}

		TOptional<double> Product()
		{
			TOptional<double> Value = Power();
			while (Value)
			{
				const bool bTimes = Accept(TEXT('*'));
				const bool bOver = !bTimes && Accept(TEXT('/'));
				const bool bModulo = !bTimes && !bOver && Accept(TEXT('%'));
				if (!bTimes && !bOver && !bModulo) break;
				const TOptional<double> Right = Power();
				// A zero divisor fails the whole expression instead of giving infinity or NaN.
				if (!Right || ((bOver || bModulo) && *Right == 0.0)) return TOptional<double>();
				// fmod keeps the sign of the left operand, so "-7%3" gives -1.
				Value = bTimes ? *Value * *Right : bOver ? *Value / *Right : std::fmod(*Value, *Right);
			}
			return Value;
		}

		TOptional<double> Power()
		{
			const TOptional<double> Base = Unary();
			if (!Base || !Accept(TEXT('^'))) return Base;
			// Recursing here groups powers from the right: "2^3^2" is 2^9 = 512. The base comes
			// from Unary, so a sign binds tighter than the power and "-2^2" gives 4.
			const TOptional<double> Exponent = Power();
			return Exponent ? TOptional<double>(std::pow(*Base, *Exponent)) : TOptional<double>();
		}

		TOptional<double> Unary()
		{
			if (Accept(TEXT('-')))
			{
				const TOptional<double> Value = Unary();
				return Value ? TOptional<double>(-*Value) : TOptional<double>();
			}
			if (Accept(TEXT('+'))) return Unary();
			if (Accept(TEXT('(')))
			{
				const TOptional<double> Value = Sum();
				return Value && Accept(TEXT(')')) ? Value : TOptional<double>();
			}
			return Number();
		}

		// Needs a digit on at least one side of the point: "5." and ".5" are numbers, "." is not.
		// Exponents are not read, so "1e3" stops after the 1 and Read rejects the rest.
		TOptional<double> Number()
		{
			SkipSpaces();
			const int32 Start = Position;
			bool bDigits = false;
			while (Position < Text.Len() && IsAsciiDigit(Text[Position])) { ++Position; bDigits = true; }
			if (Position < Text.Len() && Text[Position] == TEXT('.'))
			{
				++Position;
				while (Position < Text.Len() && IsAsciiDigit(Text[Position])) { ++Position; bDigits = true; }
			}
			if (!bDigits) return TOptional<double>();
			return std::strtod(TCHAR_TO_UTF8(*Text.Mid(Start, Position - Start)), nullptr);
		}

		// Held by reference, so the text must outlive the reader.
		const FString& Text;
		int32 Position = 0;
	};
}

// Accepts an optional sign and then digits, with no spaces or fraction; a lone sign or empty text
// fails. The value builds up digit by digit, "42" going 4, then 4 * 10 + 2. As it is a double,
// integers beyond 2^53 may be rounded.
TOptional<double> NumericTextDetail::ParseInteger(const FString& Text, bool bCulture)
{
	int32 Index = 0;
	bool bNegative = false;
	if (Index < Text.Len() && (Text[Index] == TEXT('-') || Text[Index] == TEXT('+'))) bNegative = Text[Index++] == TEXT('-');
	double Value = 0.0;
	bool bDigits = false;
	for (; Index < Text.Len(); ++Index)
	{
		const TCHAR Char = Text[Index];
		// The invariant culture the stand-in runs groups with ','.
		if (bCulture && Char == TEXT(',') && bDigits) continue;
		if (!IsAsciiDigit(Char)) return TOptional<double>();
		Value = Value * 10.0 + double(Char - TEXT('0'));
		bDigits = true;
	}
	if (!bDigits) return TOptional<double>();
	return bNegative ? -Value : Value;
}

TOptional<double> NumericTextDetail::EvaluateExpression(const FString& Text)
{
	return FExpressionReader(Text).Read();
}
