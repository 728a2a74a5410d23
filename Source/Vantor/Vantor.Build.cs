using UnrealBuildTool;

public class Vantor : ModuleRules
{
	public Vantor(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = ModuleRules.PCHUsageMode.UseExplicitOrSharedPCHs;

		// The widget kit finds its resource folder below the plug-in of this name.
		PrivateDefinitions.Add("QUILL_PLUGIN_NAME=TEXT(\"Vantor\")");

		PublicIncludePaths.Add(System.IO.Path.Combine(ModuleDirectory, "Quill/Public"));
		PrivateIncludePaths.Add(System.IO.Path.Combine(ModuleDirectory, "Quill/Private"));

		// Included by the kit's public headers.
		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"SlateCore",
			"Slate",
			"VantorRuntime",
		});

		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"AppFramework",
			"MovieSceneTools",
			"Projects",
			"PropertyEditor",
			"UMG",
			"UMGEditor",
			"Blutility",
			"CoreUObject",
			"UnrealEd",
			"AssetTools",
			"ContentBrowser",
			"CameraCalibrationCore",
			"Json",
			"JsonUtilities",
			"DesktopPlatform",
			"Engine",
			"BlueprintGraph",
			"OpenColorIO",
			"LevelEditor",
			"ToolMenus",
			"Sequencer",
			"Composure",
			"ComposureLayersEditor",
			"SettingsEditor",
			"TakeRecorder",
		});
	}
}
