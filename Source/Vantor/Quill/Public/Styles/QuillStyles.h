// QuillStyles: the widget kit's one style set, made and registered on first use and owned here
// alone; widgets and windows get a plain reference to it, valid until Shutdown.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateStyle.h"

class VANTOR_API QuillStyles
{
public:
	// Makes, fills and registers the set the first time; a set of that name registered by other
	// code is returned instead and left alone.
	static const ISlateStyle& Initialize();
	// The hot path of every widget construction: the held set, else Initialize.
	static const ISlateStyle& Get() { return StyleInstance.IsValid() ? static_cast<const ISlateStyle&>(*StyleInstance) : Initialize(); }
	static FName GetStyleSetName();
	// Asks the Slate renderer to reload its textures; nothing without a Slate application.
	static void ReloadTextures();
	// Unregisters and destroys the set made here; nothing when there is none.
	static void Shutdown();

	QuillStyles() = delete;

private:
	static void SetupStyles();
	static void SetContentRootFromPlugin(FSlateStyleSet& Style);
	static void RegisterBrushes(FSlateStyleSet& Style);
	static void RegisterFonts(FSlateStyleSet& Style);
	static void RegisterWidgetStyles(FSlateStyleSet& Style);

	static TSharedPtr<FSlateStyleSet> StyleInstance;
};
