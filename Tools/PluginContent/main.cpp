// vantor-plugin-content: writes the plug-in's own content packages into its Content folder, as
// the editor saves them, so the staged plug-in carries content the engine can load: the home
// actor's icon ("/Vantor/Textures/VantorIcon"), the OpenColorIO configuration
// ("/Vantor/Composure/VN_OCIO"), which lists no colour spaces: the runtime fills in its own, and
// the viewport's HUD ("/Vantor/ViewportGUI"), an editor utility widget Blueprint on the editor
// module's HUD class, which shows the equipped lens's name, and the review page's panel
// ("/Vantor/VantorReviewPanel"), one on the editor module's review panel class.
#include "EditorUtilityWidgetBlueprint.h"
#include "Engine/Texture2D.h"
#include "Misc/PackageName.h"
#include "OpenColorIOConfiguration.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "Viewport/VantorHUDWidget.h"
#include "Windows/VantorReviewPanelWidget.h"

#include <cstdio>

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: vantor-plugin-content <plug-in Content folder>\n");
		return 2;
	}
	const FString ContentDir = FString(UTF8_TO_TCHAR(argv[1])) / TEXT("");
	const auto Save = [&ContentDir](const TCHAR* PackageName, UObject* Asset) {
		const FString Filename = ContentDir + FString(PackageName).RightChop(FString(TEXT("/Vantor/")).Len()) + FPackageName::GetAssetPackageExtension();
		if (UPackage::SavePackage(Asset->GetPackage(), Asset, *Filename, FSavePackageArgs())) return true;
		std::fprintf(stderr, "Could not write %s\n", TCHAR_TO_UTF8(*Filename));
		return false;
	};
	const TCHAR* const IconPath = TEXT("/Vantor/Textures/VantorIcon");
	const TCHAR* const ColorConfigPath = TEXT("/Vantor/Composure/VN_OCIO");
	const TCHAR* const HUDPath = TEXT("/Vantor/ViewportGUI");
	UTexture2D* Icon = NewObject<UTexture2D>(CreatePackage(IconPath), TEXT("VantorIcon"), RF_Public | RF_Standalone);
	UOpenColorIOConfiguration* ColorConfig = NewObject<UOpenColorIOConfiguration>(CreatePackage(ColorConfigPath), TEXT("VN_OCIO"), RF_Public | RF_Standalone);
	UEditorUtilityWidgetBlueprint* HUD = NewObject<UEditorUtilityWidgetBlueprint>(CreatePackage(HUDPath), TEXT("ViewportGUI"), RF_Public | RF_Standalone);
	HUD->ParentClass = UVantorHUDWidget::StaticClass();
	const TCHAR* const ReviewPanelPath = TEXT("/Vantor/VantorReviewPanel");
	UEditorUtilityWidgetBlueprint* ReviewPanel =
		NewObject<UEditorUtilityWidgetBlueprint>(CreatePackage(ReviewPanelPath), TEXT("VantorReviewPanel"), RF_Public | RF_Standalone);
	ReviewPanel->ParentClass = UVantorReviewPanelWidget::StaticClass();
	if (!Save(IconPath, Icon) || !Save(ColorConfigPath, ColorConfig) || !Save(HUDPath, HUD) || !Save(ReviewPanelPath, ReviewPanel)) return 1;
	return 0;
}
