/*
 * Creates mesh objects for the basic shapes and answers a mesh component's questions about its
 * mesh, sockets and override materials. Socket queries go through the assigned mesh, so a
 * component without one has no sockets and its socket transforms come from the base class.
 */
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

void UE::StandIn::MakeEngineBasicShapes()
{
	for (const TCHAR* Shape : {TEXT("Plane"), TEXT("Cube"), TEXT("Sphere"), TEXT("Cylinder")})
	{
		const FString PackageName = FString(TEXT("/Engine/BasicShapes/")) + Shape;
		// Looks for the full object path, such as /Engine/BasicShapes/Cube.Cube, so repeated calls
		// do not make a shape twice.
		if (FindObject<UStaticMesh>(nullptr, *(PackageName + TEXT(".") + Shape))) continue;
		UPackage* Package = CreatePackage(*PackageName);
		// The package and the mesh are both rooted, which keeps garbage collection from taking
		// them while nothing refers to them.
		Package->AddToRoot();
		NewObject<UStaticMesh>(Package, Shape, RF_Public | RF_Standalone)->AddToRoot();
	}
}

UStaticMeshSocket* UStaticMesh::FindSocket(FName InSocketName) const
{
	for (UStaticMeshSocket* Socket : Sockets)
	{
		// Null entries are skipped, and of two sockets with one name the first wins.
		if (Socket && Socket->SocketName == InSocketName) return Socket;
	}
	return nullptr;
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
	if (NewMesh == StaticMesh) return false;
	StaticMesh = NewMesh;
	return true;
}

void UStaticMeshComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
	if (ElementIndex < 0) return;
	// Grows the array just enough: with one entry, setting index 3 makes it four long. It is not
	// shrunk for a lower index.
	if (OverrideMaterials.Num() <= ElementIndex) OverrideMaterials.SetNum(ElementIndex + 1);
	OverrideMaterials[ElementIndex] = Material;
}

bool UStaticMeshComponent::DoesSocketExist(FName InSocketName) const
{
	return StaticMesh && StaticMesh->FindSocket(InSocketName);
}

TArray<FName> UStaticMeshComponent::GetAllSocketNames() const
{
	TArray<FName> Names;
	if (!StaticMesh) return Names;
	for (const UStaticMeshSocket* Socket : StaticMesh->Sockets)
	{
		if (Socket) Names.Add(Socket->SocketName);
	}
	return Names;
}

FTransform UStaticMeshComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
	const UStaticMeshSocket* Socket = StaticMesh ? StaticMesh->FindSocket(InSocketName) : nullptr;
	if (!Socket) return UPrimitiveComponent::GetSocketTransform(InSocketName, TransformSpace);
	const FTransform Relative(Socket->RelativeRotation, Socket->RelativeLocation, Socket->RelativeScale);
	// The socket's offset applies first, then the component's transform. Any space other than
	// world gets the offset within the mesh.
	return TransformSpace == RTS_World ? Relative * GetComponentTransform() : Relative;
}
