// FMatrix: a 4 x 4 matrix of doubles, rows first, as projection matrices are given.
#pragma once

#include "CoreTypes.h"

struct FMatrix
{
	double M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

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
