#include "Math/Transform.h"

#include <cmath>

double FMatrix::Determinant() const
{
	// Expansion along the first row with 3 x 3 minors.
	const auto Minor = [this](int32 SkipColumn) {
		double Rows[3][3];
		for (int32 Row = 1; Row < 4; ++Row)
		{
			for (int32 Column = 0, Out = 0; Column < 4; ++Column)
			{
				if (Column != SkipColumn) Rows[Row - 1][Out++] = M[Row][Column];
			}
		}
		return Rows[0][0] * (Rows[1][1] * Rows[2][2] - Rows[1][2] * Rows[2][1]) - Rows[0][1] * (Rows[1][0] * Rows[2][2] - Rows[1][2] * Rows[2][0])
			 + Rows[0][2] * (Rows[1][0] * Rows[2][1] - Rows[1][1] * Rows[2][0]);
	};
	return M[0][0] * Minor(0) - M[0][1] * Minor(1) + M[0][2] * Minor(2) - M[0][3] * Minor(3);
}

FQuat::FQuat(const FMatrix& Matrix)
{
	const auto& M = Matrix.M;
	const double Trace = M[0][0] + M[1][1] + M[2][2];
	if (Trace > 0.0)
	{
		const double InvS = 1.0 / std::sqrt(Trace + 1.0);
		W = 0.5 / InvS;
		const double S = 0.5 * InvS;
		X = (M[1][2] - M[2][1]) * S;
		Y = (M[2][0] - M[0][2]) * S;
		Z = (M[0][1] - M[1][0]) * S;
		return;
	}
	int32 I = 0;
	if (M[1][1] > M[0][0]) I = 1;
	if (M[2][2] > M[I][I]) I = 2;
	static constexpr int32 Next[3] = {1, 2, 0};
	const int32 J = Next[I];
	const int32 K = Next[J];
	const double InvS = 1.0 / std::sqrt(M[I][I] - M[J][J] - M[K][K] + 1.0);
	double Parts[4];
	Parts[I] = 0.5 / InvS;
	const double S = 0.5 * InvS;
	Parts[3] = (M[J][K] - M[K][J]) * S;
	Parts[J] = (M[I][J] + M[J][I]) * S;
	Parts[K] = (M[I][K] + M[K][I]) * S;
	X = Parts[0];
	Y = Parts[1];
	Z = Parts[2];
	W = Parts[3];
}

FTransform::FTransform(const FMatrix& InMatrix)
{
	FMatrix Axes = InMatrix;
	double Scale[3];
	for (int32 Row = 0; Row < 3; ++Row)
	{
		const double Squared = Axes.M[Row][0] * Axes.M[Row][0] + Axes.M[Row][1] * Axes.M[Row][1] + Axes.M[Row][2] * Axes.M[Row][2];
		Scale[Row] = Squared > UE_SMALL_NUMBER ? std::sqrt(Squared) : 0.0;
		for (int32 Column = 0; Column < 3; ++Column) Axes.M[Row][Column] = Scale[Row] > 0.0 ? Axes.M[Row][Column] / Scale[Row] : 0.0;
	}
	if (InMatrix.Determinant() < 0.0)
	{
		Scale[0] = -Scale[0];
		for (int32 Column = 0; Column < 3; ++Column) Axes.M[0][Column] = -Axes.M[0][Column];
	}
	Rotation = FQuat(Axes);
	Rotation.Normalize();
	Translation = FVector(InMatrix.M[3][0], InMatrix.M[3][1], InMatrix.M[3][2]);
	Scale3D = FVector(Scale[0], Scale[1], Scale[2]);
}

FMatrix FTransform::ToMatrixWithScale() const
{
	FMatrix Result;
	const FVector Axes[3] = {Rotation.RotateVector(FVector(Scale3D.X, 0.0, 0.0)), Rotation.RotateVector(FVector(0.0, Scale3D.Y, 0.0)),
		Rotation.RotateVector(FVector(0.0, 0.0, Scale3D.Z))};
	for (int32 Row = 0; Row < 3; ++Row)
	{
		Result.M[Row][0] = Axes[Row].X;
		Result.M[Row][1] = Axes[Row].Y;
		Result.M[Row][2] = Axes[Row].Z;
		Result.M[Row][3] = 0.0;
	}
	Result.M[3][0] = Translation.X;
	Result.M[3][1] = Translation.Y;
	Result.M[3][2] = Translation.Z;
	Result.M[3][3] = 1.0;
	return Result;
}
