// FArchive: a stream of saved data, loading or saving, with the engine package version and the
// custom versions it was (or is being) written with.
#pragma once

#include "Serialization/CustomVersion.h"
#include "UObject/ObjectVersion.h"

class CORE_API FArchive
{
public:
	FArchive() = default;
	virtual ~FArchive() = default;

	bool IsLoading() const { return bIsLoading; }
	bool IsSaving() const { return bIsSaving; }
	void SetIsLoading(bool bInIsLoading) { bIsLoading = bInIsLoading; }
	void SetIsSaving(bool bInIsSaving) { bIsSaving = bInIsSaving; }

	// Set by what could not read its data whole: a package loaded through it is not read whole.
	void SetError() { bIsError = true; }
	bool IsError() const { return bIsError; }

	// The package version the data was saved with.
	FPackageFileVersion UEVer() const { return UEVersion; }
	void SetUEVer(FPackageFileVersion InVersion) { UEVersion = InVersion; }

	// A saving archive records the latest version of Key; a loading one keeps what it read.
	void UsingCustomVersion(const FGuid& Key);
	// The version of Key the data carries, or -1 when it carries none.
	int32 CustomVer(const FGuid& Key) const;
	void SetCustomVersion(const FGuid& Key, int32 Version) { CustomVersions.Add(Key, Version); }
	const FCustomVersionContainer& GetCustomVersions() const { return CustomVersions; }

private:
	bool bIsLoading = false;
	bool bIsSaving = false;
	bool bIsError = false;
	FPackageFileVersion UEVersion = GPackageFileUEVersion;
	FCustomVersionContainer CustomVersions;
};
