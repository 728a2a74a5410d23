// FMatrix: a 4 x 4 matrix of doubles, rows first, as projection matrices are given.
#pragma once

#include "CoreTypes.h"

struct FMatrix
{
	double M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

	// This matrix, then Other (row vectors: v * (A * B) = (v * A) * B).
	FMatrix operator*(const FMatrix& Other) const
	{
		FMatrix Result;
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Column = 0; Column < 4; ++Column)
			{
				double Sum = 0.0;
				for (int32 Index = 0; Index < 4; ++Index) Sum += M[Row][Index] * Other.M[Index][Column];
				Result.M[Row][Column] = Sum;
			}
		}
		return Result;
	}

	FMatrix GetTransposed() const
	{
		FMatrix Result;
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Column = 0; Column < 4; ++Column) Result.M[Row][Column] = M[Column][Row];
		}
		return Result;
	}

	CORE_API double Determinant() const;

	bool operator==(const FMatrix& Other) const
	{
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Column = 0; Column < 4; ++Column)
			{
				if (M[Row][Column] != Other.M[Row][Column]) return false;
			}
		}
		return true;
	}
};
