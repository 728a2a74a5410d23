#include "Lenses/LensHelper.h"

bool LensHelper::SanitizeAssetName(FString& InOutName)
{
	static const TCHAR Invalid[] = TEXT("!@#$%^&*()=`~<>,./?;'\"\\:[]{}| ");
	bool bNothingReplaced = true;
	for (int32 Index = 0; Index < InOutName.Len(); ++Index)
	{
		TCHAR& Character = InOutName[Index];
		for (const TCHAR* Candidate = Invalid; *Candidate; ++Candidate)
		{
			if (Character != *Candidate) continue;
			Character = TCHAR('_');
			bNothingReplaced = false;
			break;
		}
	}
	return bNothingReplaced;
}

FVector LensHelper::GetAxisVector(int32 Index)
{
	static const FVector Axes[6] = {FVector(1.0, 0.0, 0.0), FVector(0.0, 1.0, 0.0), FVector(0.0, 0.0, 1.0), FVector(-1.0, 0.0, 0.0), FVector(0.0, -1.0, 0.0),
		FVector(0.0, 0.0, -1.0)};
	check(Index >= 0 && Index < 6);
	return Axes[Index];
}

FTransform LensHelper::ConvertCoordinateSystem(const FTransform& Transform, int32 XAxis, int32 YAxis, int32 ZAxis)
{
	check(Transform.GetRotation().IsNormalized());
	// Columns are the new axes.
	FMatrix Basis;
	const FVector Axes[3] = {GetAxisVector(XAxis), GetAxisVector(YAxis), GetAxisVector(ZAxis)};
	for (int32 Column = 0; Column < 3; ++Column)
	{
		Basis.M[0][Column] = Axes[Column].X;
		Basis.M[1][Column] = Axes[Column].Y;
		Basis.M[2][Column] = Axes[Column].Z;
	}
	return FTransform(Basis.GetTransposed() * Transform.ToMatrixWithScale() * Basis);
}
