using System.IO;
using UnrealBuildTool;

public class VantorRuntime : ModuleRules
{
	public VantorRuntime(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = ModuleRules.PCHUsageMode.UseExplicitOrSharedPCHs;

		// Included by the module's public headers.
		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"CoreUObject",
			"Engine",
			"CinematicCamera",
			"MovieScene",
			"LevelSequence",
			"Sequencer",
			"UnrealEd",
			"LiveLinkInterface",
			"MediaIOCore",
			"Composure",
			"OpenColorIO",
			"MediaFrameworkUtilities",
			"MediaAssets",
			"SlateCore",
		});

		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"Projects",
			"RenderCore",
			"Renderer",
			"AVEncoder",
			"CUDA",
			"VulkanRHI",
			"RHI",
			"Slate",
			"VantorNDIIOShaders",
			"TimeManagement",
			"AjaMedia",
			"BlackmagicMedia",
			"AjaMediaOutput",
			"BlackmagicMediaOutput",
			"MovieRenderPipelineCore",
			"MovieRenderPipelineEditor",
			"LiveLink",
			"MovieSceneTracks",
			"LevelEditor",
			"LevelSequenceEditor",
			"AssetRegistry",
			"AssetTools",
			"Settings",
			"Concert",
			"ConcertSyncClient",
			"MultiUserClient",
		});

		// The core: its C API headers, and the library itself in the plug-in's deploy folder. It is
		// linked, so it loads with the module and is never unloaded under it, and staged with the plug-in.
		PublicIncludePaths.Add(Path.Combine(PluginDirectory, "Tessaly", "include"));
		string CoreDeployDir = Path.Combine(PluginDirectory, "Tessaly", "x64", "Deploy");
		if (Target.Platform == UnrealTargetPlatform.Win64)
		{
			PublicAdditionalLibraries.Add(Path.Combine(CoreDeployDir, "Tessaly.lib"));
			RuntimeDependencies.Add(Path.Combine(CoreDeployDir, "Tessaly.dll"));
		}
		else
		{
			PublicAdditionalLibraries.Add(Path.Combine(CoreDeployDir, "libTessaly.so"));
			RuntimeDependencies.Add(Path.Combine(CoreDeployDir, "libTessaly.so"));
		}
	}
}
