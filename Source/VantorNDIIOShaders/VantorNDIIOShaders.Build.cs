using UnrealBuildTool;

public class VantorNDIIOShaders : ModuleRules
{
	public VantorNDIIOShaders(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = ModuleRules.PCHUsageMode.UseExplicitOrSharedPCHs;

		// Included by the module's public header.
		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"RenderCore",
			"RHI",
		});

		// The plug-in's folder, whose Shaders folder the module maps.
		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"Projects",
		});
	}
}
