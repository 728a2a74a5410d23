using UnrealBuildTool;

public class Probe : ModuleRules
{
	public Probe(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core" });
	}
}
