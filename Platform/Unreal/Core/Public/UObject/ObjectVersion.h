// The engine's package file versions (the UE4 and UE5 object versions) that packages are saved
// with. Only the versions a module compares with are named; their numbers are the engine's.
#pragma once

#include "CoreTypes.h"

enum EUnrealEngineObjectUE4Version : int32
{
	VER_UE4_OLDEST_LOADABLE_PACKAGE = 214,
	// Custom material expressions were updated for instanced stereo.
	VER_UE4_INSTANCED_STEREO_UNIFORM_UPDATE = 497,
	// The view's uniforms were refactored for instanced stereo.
	VER_UE4_INSTANCED_STEREO_UNIFORM_REFACTOR = 505,
	VER_UE4_AUTOMATIC_VERSION = 522,
};

enum class EUnrealEngineObjectUE5Version : int32
{
	INITIAL_VERSION = 1000,
	AUTOMATIC_VERSION = INITIAL_VERSION,
};

// Both file versions in one value, compared only with the engine's version enumerators.
struct FPackageFileVersion
{
	FPackageFileVersion() = default;
	FPackageFileVersion(int32 UE4Version, EUnrealEngineObjectUE5Version UE5Version)
		: FileVersionUE4(UE4Version), FileVersionUE5(int32(UE5Version))
	{
	}

	static FPackageFileVersion CreateUE4Version(int32 Version)
	{
		FPackageFileVersion Result;
		Result.FileVersionUE4 = Version;
		return Result;
	}
	static FPackageFileVersion CreateUE4Version(EUnrealEngineObjectUE4Version Version) { return CreateUE4Version(int32(Version)); }

	void Reset() { *this = FPackageFileVersion(); }
	// The newest version set: the UE5 one when there is one.
	int32 ToValue() const { return FileVersionUE5 >= int32(EUnrealEngineObjectUE5Version::INITIAL_VERSION) ? FileVersionUE5 : FileVersionUE4; }

	bool operator==(EUnrealEngineObjectUE4Version Version) const { return FileVersionUE4 == Version; }
	bool operator!=(EUnrealEngineObjectUE4Version Version) const { return FileVersionUE4 != Version; }
	bool operator<(EUnrealEngineObjectUE4Version Version) const { return FileVersionUE4 < Version; }
	bool operator>=(EUnrealEngineObjectUE4Version Version) const { return FileVersionUE4 >= Version; }

	bool operator==(EUnrealEngineObjectUE5Version Version) const { return FileVersionUE5 == int32(Version); }
	bool operator!=(EUnrealEngineObjectUE5Version Version) const { return FileVersionUE5 != int32(Version); }
	bool operator<(EUnrealEngineObjectUE5Version Version) const { return FileVersionUE5 < int32(Version); }
	bool operator>=(EUnrealEngineObjectUE5Version Version) const { return FileVersionUE5 >= int32(Version); }

	bool operator==(const FPackageFileVersion& Other) const { return FileVersionUE4 == Other.FileVersionUE4 && FileVersionUE5 == Other.FileVersionUE5; }
	bool operator!=(const FPackageFileVersion& Other) const { return !(*this == Other); }

	int32 FileVersionUE4 = 0;
	int32 FileVersionUE5 = 0;
};

// The versions this engine saves packages with.
inline const FPackageFileVersion GPackageFileUEVersion(VER_UE4_AUTOMATIC_VERSION, EUnrealEngineObjectUE5Version::AUTOMATIC_VERSION);
