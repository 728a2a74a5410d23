/*
 * Keeps one Slate style set for the whole module and hands it to the widgets. Initialize builds
 * the set, fills it through SetupStyles and then registers it with Slate, and Shutdown undoes this
 * in reverse. StyleInstance is the shared state: while it is valid, further Initialize calls
 * return the same set.
 */
#include "Styles/QuillStyles.h"

#include "Framework/Application/SlateApplication.h"
#include "Interfaces/IPluginManager.h"
#include "Rendering/SlateRenderer.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"

TSharedPtr<FSlateStyleSet> QuillStyles::StyleInstance;

const ISlateStyle& QuillStyles::Initialize()
{
	if (StyleInstance.IsValid())
	{
		return *StyleInstance;
	}
	// A set found under this name is returned without being stored in StyleInstance, so Shutdown
	// does not unregister it.
	if (const ISlateStyle* Registered = FSlateStyleRegistry::FindSlateStyle(GetStyleSetName()))
	{
		return *Registered;
	}
	StyleInstance = MakeShareable(new FSlateStyleSet(GetStyleSetName()));
	// Held already, so a Get made while the catalogue is filled returns the set being filled.
	SetupStyles();
	FSlateStyleRegistry::RegisterSlateStyle(*StyleInstance);
	return *StyleInstance;
}

FName QuillStyles::GetStyleSetName()
{
	static const FName StyleSetName(TEXT("QuillStyles"));
	return StyleSetName;
}

void QuillStyles::ReloadTextures()
{
	if (FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().GetRenderer()->ReloadTextureResources();
	}
}

void QuillStyles::Shutdown()
{
	if (!StyleInstance.IsValid())
	{
		return;
	}
	FSlateStyleRegistry::UnRegisterSlateStyle(*StyleInstance);
	// This must be the last reference; a shared pointer to the set kept elsewhere stops here.
	check(StyleInstance.IsUnique());
	StyleInstance.Reset();
}

void QuillStyles::SetupStyles()
{
	// The root goes in first, since paths built with RootToContentDir take it at the time of the
	// call.
	SetContentRootFromPlugin(*StyleInstance);
	RegisterBrushes(*StyleInstance);
	RegisterFonts(*StyleInstance);
	RegisterWidgetStyles(*StyleInstance);
}

void QuillStyles::SetContentRootFromPlugin(FSlateStyleSet& Style)
{
#ifdef QUILL_PLUGIN_NAME
	const bool bValidPlugin = true;
	const FString PluginName(QUILL_PLUGIN_NAME);
#else
	const bool bValidPlugin = false;
	const FString PluginName(TEXT("Vantor"));
#endif
	ensureMsgf(bValidPlugin, TEXT("No definition was provided for QUILL_PLUGIN_NAME, please update your plugin.build.cs"));

	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(PluginName);
	if (!Plugin.IsValid())
	{
		return;
	}
	// With the name Vantor this gives /Source/Vantor/Quill/Resources below the plugin's base
	// directory.
	const FString ResourceFolder = FString::Printf(TEXT("/Source/%s/Quill/Resources"), *PluginName);
	FString ContentRoot = Plugin->GetBaseDir();
	ContentRoot.PathAppend(*ResourceFolder, ResourceFolder.Len());
	Style.SetContentRoot(ContentRoot);
}
