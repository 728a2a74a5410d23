/*
 * Builds the triangles of the four basic shapes from a few size and segment constants, and tells
 * which shape a mesh is by its path name. A caller first finds the shape of a mesh and then
 * fetches its triangles, which are made once and shared. Flat and curved sides go through one quad
 * helper; only the cylinder's caps add triangles directly.
 */
#include "SceneRendering/BasicShapes.h"

#include "Engine/StaticMesh.h"

#include <cmath>

namespace SceneRendering
{
	namespace
	{
		constexpr double HalfSize = 50.0;
		constexpr int32 RoundSegments = 32;
		constexpr int32 SphereRings = 16;

		// Splits the quad along the diagonal from corner 0 to corner 2, so corners must be given
		// in order around the edge. Crossing them would make the two triangles overlap.
		void AddQuad(TArray<FMeshTriangle>& Triangles, const FVector (&Corners)[4], const FTexCoord (&TexCoords)[4])
		{
			Triangles.Add(FMeshTriangle{{Corners[0], Corners[1], Corners[2]}, {TexCoords[0], TexCoords[1], TexCoords[2]}});
			Triangles.Add(FMeshTriangle{{Corners[0], Corners[2], Corners[3]}, {TexCoords[0], TexCoords[2], TexCoords[3]}});
		}

		// Matches corners that start at the low end of both axes: v is 1 there and falls to 0 at
		// the far side.
		const FTexCoord UnitSquare[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};

		TArray<FMeshTriangle> MakePlane()
		{
			TArray<FMeshTriangle> Triangles;
			const double H = HalfSize;
			AddQuad(Triangles, {FVector(-H, -H, 0), FVector(H, -H, 0), FVector(H, H, 0), FVector(-H, H, 0)}, UnitSquare);
			return Triangles;
		}

		TArray<FMeshTriangle> MakeCube()
		{
			TArray<FMeshTriangle> Triangles;
			const double H = HalfSize;
			// Each face as its outward axis and two axes across it.
			const FVector Faces[6][3] = {
				{FVector(1, 0, 0), FVector(0, 1, 0), FVector(0, 0, 1)},
				{FVector(-1, 0, 0), FVector(0, -1, 0), FVector(0, 0, 1)},
				{FVector(0, 1, 0), FVector(-1, 0, 0), FVector(0, 0, 1)},
				{FVector(0, -1, 0), FVector(1, 0, 0), FVector(0, 0, 1)},
				{FVector(0, 0, 1), FVector(1, 0, 0), FVector(0, 1, 0)},
				{FVector(0, 0, -1), FVector(1, 0, 0), FVector(0, -1, 0)},
			};
			for (const auto& Face : Faces)
			{
				const FVector Centre = Face[0] * H, U = Face[1] * H, V = Face[2] * H;
				AddQuad(Triangles, {Centre - U - V, Centre + U - V, Centre + U + V, Centre - U + V}, UnitSquare);
			}
			return Triangles;
		}

		// A full turn is 32 segments, so segment 8 lies on +Y, and segment 32 meets segment 0
		// again but for rounding.
		FVector OnCircle(int32 Segment, double Radius, double Z)
		{
			const double Angle = 2.0 * UE_PI * Segment / RoundSegments;
			return FVector(Radius * std::cos(Angle), Radius * std::sin(Angle), Z);
		}

		TArray<FMeshTriangle> MakeSphere()
		{
			TArray<FMeshTriangle> Triangles;
			for (int32 Ring = 0; Ring < SphereRings; ++Ring)
			{
				// Angles down from the +Z pole: ring 0 starts at the pole, and ring 8 starts at
				// the equator, where the radius is the full 50.
				const double Top = UE_PI * Ring / SphereRings, Bottom = UE_PI * (Ring + 1) / SphereRings;
				for (int32 Segment = 0; Segment < RoundSegments; ++Segment)
				{
					const float U0 = static_cast<float>(Segment) / RoundSegments, U1 = static_cast<float>(Segment + 1) / RoundSegments;
					const float V0 = static_cast<float>(Ring) / SphereRings, V1 = static_cast<float>(Ring + 1) / SphereRings;
					// In the rings at the poles two corners fall together, so one of the quad's
					// two triangles has practically no area. In all 16 x 32 quads give 1024
					// triangles.
					AddQuad(Triangles,
						{OnCircle(Segment, HalfSize * std::sin(Top), HalfSize * std::cos(Top)), OnCircle(Segment + 1, HalfSize * std::sin(Top), HalfSize * std::cos(Top)),
							OnCircle(Segment + 1, HalfSize * std::sin(Bottom), HalfSize * std::cos(Bottom)), OnCircle(Segment, HalfSize * std::sin(Bottom), HalfSize * std::cos(Bottom))},
						{{U0, V0}, {U1, V0}, {U1, V1}, {U0, V1}});
				}
			}
			return Triangles;
		}

		TArray<FMeshTriangle> MakeCylinder()
		{
			TArray<FMeshTriangle> Triangles;
			const double H = HalfSize;
			for (int32 Segment = 0; Segment < RoundSegments; ++Segment)
			{
				const float U0 = static_cast<float>(Segment) / RoundSegments, U1 = static_cast<float>(Segment + 1) / RoundSegments;
				AddQuad(Triangles, {OnCircle(Segment, H, H), OnCircle(Segment + 1, H, H), OnCircle(Segment + 1, H, -H), OnCircle(Segment, H, -H)},
					{{U0, 0.0f}, {U1, 0.0f}, {U1, 1.0f}, {U0, 1.0f}});
				// Each segment adds one triangle to either cap, fanned from its centre, which with
				// the side quad makes 128 triangles in all.
				for (const double Z : {H, -H})
				{
					Triangles.Add(FMeshTriangle{{FVector(0, 0, Z), OnCircle(Segment, H, Z), OnCircle(Segment + 1, H, Z)}, {{0.5f, 0.5f}, {U0, 0.0f}, {U1, 0.0f}}});
				}
			}
			return Triangles;
		}
	}

	TOptional<EBasicShape> FindBasicShape(const UStaticMesh* Mesh)
	{
		if (!Mesh) return {};
		const FString Path = Mesh->GetPathName();
		const struct
		{
			const TCHAR* Path;
			EBasicShape Shape;
		} Shapes[] = {
			{TEXT("/Engine/BasicShapes/Plane.Plane"), EBasicShape::Plane},
			{TEXT("/Engine/BasicShapes/Cube.Cube"), EBasicShape::Cube},
			{TEXT("/Engine/BasicShapes/Sphere.Sphere"), EBasicShape::Sphere},
			{TEXT("/Engine/BasicShapes/Cylinder.Cylinder"), EBasicShape::Cylinder},
		};
		for (const auto& Shape : Shapes)
		{
			if (Path == Shape.Path) return Shape.Shape;
		}
		return {};
	}

	const TArray<FMeshTriangle>& GetBasicShapeTriangles(EBasicShape Shape)
	{
		// Indexed by the enum's value, so the order here must follow EBasicShape, and a new shape
		// needs its entry at the same place. The meshes are built on the first call and live until
		// exit, so callers may keep the reference.
		static const TArray<FMeshTriangle> Meshes[] = {MakePlane(), MakeCube(), MakeSphere(), MakeCylinder()};
		return Meshes[static_cast<int32>(Shape)];
	}
}
