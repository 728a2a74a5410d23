/*
 * Checks what an archive reports for a custom version: -1 while it is unknown, the latest once a
 * saving archive uses it, and the stored number when loading.
 */
#include "Serialization/Archive.h"
#include "UObject/RenderingObjectVersion.h"

#include <gtest/gtest.h>

namespace
{
	TEST(ArchiveVersions, ASavingArchiveRecordsTheLatestVersionALoadingOneKeepsWhatItRead)
	{
		FArchive Saving;
		Saving.SetIsSaving(true);
		EXPECT_EQ(Saving.CustomVer(FRenderingObjectVersion::GUID), -1);
		Saving.UsingCustomVersion(FRenderingObjectVersion::GUID);
		EXPECT_EQ(Saving.CustomVer(FRenderingObjectVersion::GUID), int32(FRenderingObjectVersion::LatestVersion));
		EXPECT_EQ(Saving.UEVer().FileVersionUE4, int32(VER_UE4_AUTOMATIC_VERSION));

		FArchive Loading;
		Loading.SetIsLoading(true);
		// Using a version while loading records nothing. Once 6 is set, using it again must not
		// raise it to the latest.
		Loading.UsingCustomVersion(FRenderingObjectVersion::GUID);
		EXPECT_EQ(Loading.CustomVer(FRenderingObjectVersion::GUID), -1);
		Loading.SetCustomVersion(FRenderingObjectVersion::GUID, 6);
		Loading.UsingCustomVersion(FRenderingObjectVersion::GUID);
		EXPECT_EQ(Loading.CustomVer(FRenderingObjectVersion::GUID), 6);
	}
}
