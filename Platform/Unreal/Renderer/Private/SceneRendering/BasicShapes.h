// The engine's basic shapes as triangles in their own space (cm): the plane 100 x 100 in X and Y
// facing +Z, the cube 100 on a side, the sphere and the cylinder 100 across and 100 high, all
// centred on the origin.
#pragma once

#include "CoreMinimal.h"
#include "SceneRendering/Rasteriser.h"

class UStaticMesh;

namespace SceneRendering
{
	enum class EBasicShape : uint8
	{
		Plane,
		Cube,
		Sphere,
		Cylinder,
	};

	struct FMeshTriangle
	{
		FVector Corners[3];
		FTexCoord TexCoords[3];
	};

	// The shape the mesh is ("/Engine/BasicShapes/<Shape>"), or unset for any other mesh.
	TOptional<EBasicShape> FindBasicShape(const UStaticMesh* Mesh);
	const TArray<FMeshTriangle>& GetBasicShapeTriangles(EBasicShape Shape);
}
