/*
 * Checks that custom shader code saved by older engine versions is rewritten when loaded, and that
 * saving leaves it alone. LoadAt stages a load by giving an archive the wanted versions and
 * passing it to the node's Serialize. Each rewrite depends on a version range, so the cases sit on
 * both sides of the limits, and the original code must end up in the node's description.
 */
#include "EnginePrinters.h"
#include "MaterialGraph.h"
#include "UObject/RenderingObjectVersion.h"

#include <gtest/gtest.h>

namespace
{
	const FString UpgradeBanner = TEXT("\n*** Original source before expression upgrade ***\n");

	// A null Expected means that the code and the description must both stay as they were.
	struct FUpgradeCase
	{
		const char* Name;
		int32 PackageVersion;
		int32 RenderingVersion;
		const TCHAR* Code;
		const TCHAR* Expected;
	};

	// Loads the node's code as data saved at those versions.
	void LoadAt(UVantorMaterialExpression* Node, int32 PackageVersion, int32 RenderingVersion)
	{
		// The archive carries no saved text. The code placed on the node beforehand plays the
		// loaded data, and only the archive's mode and versions steer the upgrade.
		FArchive Archive;
		Archive.SetIsLoading(true);
		Archive.SetUEVer(FPackageFileVersion::CreateUE4Version(PackageVersion));
		Archive.SetCustomVersion(FRenderingObjectVersion::GUID, RenderingVersion);
		Node->Serialize(Archive);
	}

	TEST(VantorExpressionUpgrade, OldCodeIsRewrittenOnLoadAndTheOriginalKeptInTheComment)
	{
		const int32 Current = VER_UE4_AUTOMATIC_VERSION;
		const int32 Rendering = FRenderingObjectVersion::LatestVersion;
		// Frame members change at 498 and 504 but not at 496 or 505, and world position changes at
		// 496 but not at 497. The render target size depends on the separate rendering version: 6
		// is rewritten, 7 is not. Matching is case-sensitive and replaces repeated uses too.
		const FUpgradeCase Cases[] = {
			{"frame member at 498", 498, Rendering, TEXT("return Frame.GameTime;"), TEXT("return View.GameTime;")},
			{"frame members at 504", 504, Rendering, TEXT("Frame.RealTime + Frame.PrevFrameGameTime"), TEXT("View.RealTime + View.PrevFrameGameTime")},
			{"frame member at 505", 505, Rendering, TEXT("return Frame.GameTime;"), nullptr},
			{"frame member at 496", 496, Rendering, TEXT("return Frame.GameTime;"), nullptr},
			{"lower-case frame at 498", 498, Rendering, TEXT("return frame.GameTime;"), nullptr},
			{"render target size under 6", Current, 6, TEXT("return View.RenderTargetSize;"), TEXT("return View.BufferSizeAndInvSize.xy;")},
			{"render target size at 7", Current, 7, TEXT("return View.RenderTargetSize;"), nullptr},
			{"world position below 497", 496, Rendering, TEXT("Parameters.WorldPosition * Parameters.WorldPosition"),
				TEXT("Parameters.AbsoluteWorldPosition * Parameters.AbsoluteWorldPosition")},
			{"world position at 497", 497, Rendering, TEXT("Parameters.WorldPosition"), nullptr},
			{"both upgrades at 498 under 6", 498, 6, TEXT("Frame.GameTime * View.RenderTargetSize"), TEXT("View.GameTime * View.BufferSizeAndInvSize.xy")},
			{"nothing to upgrade", 400, 0, TEXT("return 1;"), nullptr},
		};
		UMaterial* Material = NewTestMaterial(TEXT("M_Upgrade"));
		for (const FUpgradeCase& Case : Cases)
		{
			// Each case gets a fresh node, so a description extended by one upgrade cannot leak
			// into the next.
			UVantorAnamorphicPreprocess* Node = AddExpression<UVantorAnamorphicPreprocess>(Material);
			Node->Code = Case.Code;
			Node->Desc = TEXT("author's note");
			LoadAt(Node, Case.PackageVersion, Case.RenderingVersion);
			if (Case.Expected)
			{
				EXPECT_EQ(Node->Code, Case.Expected) << Case.Name;
				// The old description comes first, then the banner, then the code before any
				// rewrite. When two upgrades apply, there is still one banner and one copy of the
				// original.
				EXPECT_EQ(Node->Desc, TEXT("author's note") + UpgradeBanner + Case.Code) << Case.Name;
			}
			else
			{
				EXPECT_EQ(Node->Code, Case.Code) << Case.Name;
				EXPECT_EQ(Node->Desc, TEXT("author's note")) << Case.Name;
			}
		}
		// Pins the banner's length: 49 visible characters and a line break at each end.
		EXPECT_EQ(UpgradeBanner.Len(), 51);
	}

	TEST(VantorExpressionUpgrade, SavingDeclaresTheRenderingObjectVersion)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_SaveVersion"));
		UVantorLensDistortion* Node = AddExpression<UVantorLensDistortion>(Material);
		const FString Code = Node->Code;
		FArchive Archive;
		Archive.SetIsSaving(true);
		Node->Serialize(Archive);
		// The version has to be stored with the data, because a later load reads it to decide
		// which rewrites apply.
		EXPECT_EQ(Archive.CustomVer(FRenderingObjectVersion::GUID), int32(FRenderingObjectVersion::LatestVersion));
		// Saving must neither rewrite the code nor add a banner to the description.
		EXPECT_EQ(Node->Code, Code);
		EXPECT_TRUE(Node->Desc.IsEmpty());
	}
}
