// TRange: an interval whose bounds are each inclusive, exclusive or open, as the engine's.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

namespace ERangeBoundTypes
{
	enum Type
	{
		Exclusive,
		Inclusive,
		Open,
	};
}

template <typename ElementType>
class TRangeBound
{
public:
	TRangeBound() = default;
	TRangeBound(const ElementType& InValue) : Type(ERangeBoundTypes::Inclusive), Value(InValue) {}

	static TRangeBound Exclusive(const ElementType& InValue) { return TRangeBound(ERangeBoundTypes::Exclusive, InValue); }
	static TRangeBound Inclusive(const ElementType& InValue) { return TRangeBound(ERangeBoundTypes::Inclusive, InValue); }
	static TRangeBound Open() { return TRangeBound(); }

	// An open bound has no value, as in the engine.
	const ElementType& GetValue() const
	{
		check(Type != ERangeBoundTypes::Open);
		return Value;
	}
	bool IsClosed() const { return Type != ERangeBoundTypes::Open; }
	bool IsExclusive() const { return Type == ERangeBoundTypes::Exclusive; }
	bool IsInclusive() const { return Type == ERangeBoundTypes::Inclusive; }
	bool IsOpen() const { return Type == ERangeBoundTypes::Open; }

	friend bool operator==(const TRangeBound& A, const TRangeBound& B)
	{
		return A.Type == B.Type && (A.IsOpen() || A.Value == B.Value);
	}

private:
	TRangeBound(ERangeBoundTypes::Type InType, const ElementType& InValue) : Type(InType), Value(InValue) {}

	ERangeBoundTypes::Type Type = ERangeBoundTypes::Open;
	ElementType Value{};
};

template <typename ElementType>
class TRange
{
public:
	using BoundsType = TRangeBound<ElementType>;

	TRange() = default;
	// [A, B): the engine's two-value range, lower bound inclusive, upper exclusive.
	TRange(const ElementType& A, const ElementType& B) : LowerBound(BoundsType::Inclusive(A)), UpperBound(BoundsType::Exclusive(B)) {}
	TRange(const BoundsType& InLower, const BoundsType& InUpper) : LowerBound(InLower), UpperBound(InUpper) {}

	const BoundsType& GetLowerBound() const { return LowerBound; }
	const BoundsType& GetUpperBound() const { return UpperBound; }
	const ElementType& GetLowerBoundValue() const { return LowerBound.GetValue(); }
	const ElementType& GetUpperBoundValue() const { return UpperBound.GetValue(); }
	bool HasLowerBound() const { return LowerBound.IsClosed(); }
	bool HasUpperBound() const { return UpperBound.IsClosed(); }

	bool Contains(const ElementType& Element) const
	{
		if (LowerBound.IsInclusive() && Element < LowerBound.GetValue()) return false;
		if (LowerBound.IsExclusive() && !(LowerBound.GetValue() < Element)) return false;
		if (UpperBound.IsInclusive() && UpperBound.GetValue() < Element) return false;
		if (UpperBound.IsExclusive() && !(Element < UpperBound.GetValue())) return false;
		return true;
	}

	friend bool operator==(const TRange& A, const TRange& B) { return A.LowerBound == B.LowerBound && A.UpperBound == B.UpperBound; }

private:
	BoundsType LowerBound;
	BoundsType UpperBound;
};
