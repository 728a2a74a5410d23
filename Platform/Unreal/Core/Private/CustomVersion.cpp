/*
 * Keeps the latest number of each registered custom version, and lets archives record the ones
 * they use. Registration objects add their key when built and remove it when destroyed. The
 * registry is shared and read or changed under its mutex, while an archive's CustomVersions are
 * its own.
 */
#include "Serialization/Archive.h"
#include "UObject/RenderingObjectVersion.h"

#include <mutex>

namespace
{
	struct FCustomVersionRegistry
	{
		std::mutex Mutex;
		FCustomVersionContainer Latest;
	};

	FCustomVersionRegistry& CustomVersionRegistry()
	{
		// Function-local, so that registrations made during static initialisation find it already
		// built.
		static FCustomVersionRegistry Registry;
		return Registry;
	}
}

FCustomVersionRegistration::FCustomVersionRegistration(const FGuid& InKey, int32 InVersion, const TCHAR*) : Key(InKey)
{
	FCustomVersionRegistry& Registry = CustomVersionRegistry();
	std::lock_guard<std::mutex> Lock(Registry.Mutex);
	Registry.Latest.Add(Key, InVersion);
}

FCustomVersionRegistration::~FCustomVersionRegistration()
{
	FCustomVersionRegistry& Registry = CustomVersionRegistry();
	std::lock_guard<std::mutex> Lock(Registry.Mutex);
	Registry.Latest.Remove(Key);
}

int32 FCurrentCustomVersions::Get(const FGuid& Key)
{
	FCustomVersionRegistry& Registry = CustomVersionRegistry();
	std::lock_guard<std::mutex> Lock(Registry.Mutex);
	const int32* Version = Registry.Latest.Find(Key);
	return Version ? *Version : -1;
}

FCustomVersionContainer FCurrentCustomVersions::GetAll()
{
	FCustomVersionRegistry& Registry = CustomVersionRegistry();
	std::lock_guard<std::mutex> Lock(Registry.Mutex);
	// The copy is made before the lock is released, so the caller can read it without the mutex.
	return Registry.Latest;
}

void FArchive::UsingCustomVersion(const FGuid& Key)
{
	// A loading archive answers with what the data was saved with.
	if (IsLoading() || CustomVersions.Contains(Key)) return;
	const int32 Latest = FCurrentCustomVersions::Get(Key);
	// An unregistered key gives -1 and is not recorded, so CustomVer also answers -1 for it.
	if (Latest >= 0) CustomVersions.Add(Key, Latest);
}

int32 FArchive::CustomVer(const FGuid& Key) const
{
	const int32* Version = CustomVersions.Find(Key);
	return Version ? *Version : -1;
}

const FGuid FRenderingObjectVersion::GUID(0xD7296918, 0x1DD64BDD, 0x9DE264A8, 0x3CC13884);
// Must stay below the GUID: statics in one file are initialised in order, and this one reads it.
static FCustomVersionRegistration GRegisterRenderingObjectVersion(FRenderingObjectVersion::GUID, FRenderingObjectVersion::LatestVersion, TEXT("Rendering"));
