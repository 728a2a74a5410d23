// vantor-plugin-content: writes the plug-in's own content packages into its Content folder, as
// the editor saves them, so the staged plug-in carries content the engine can load: the home
// actor's icon ("/Vantor/Textures/VantorIcon").
#include "Engine/Texture2D.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstdio>

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: vantor-plugin-content <plug-in Content folder>\n");
		return 2;
	}
	const FString ContentDir = FString(UTF8_TO_TCHAR(argv[1])) / TEXT("");
	const FString Filename = ContentDir + TEXT("Textures/VantorIcon") + FPackageName::GetAssetPackageExtension();
	UPackage* Package = CreatePackage(TEXT("/Vantor/Textures/VantorIcon"));
	UTexture2D* Icon = NewObject<UTexture2D>(Package, TEXT("VantorIcon"), RF_Public | RF_Standalone);
	if (!UPackage::SavePackage(Package, Icon, *Filename, FSavePackageArgs()))
	{
		std::fprintf(stderr, "Could not write %s\n", TCHAR_TO_UTF8(*Filename));
		return 1;
	}
	return 0;
}
