// vantor-plugin-content: writes the plug-in's own content packages into its Content folder, as
// the editor saves them, so the staged plug-in carries content the engine can load: the home
// actor's icon ("/Vantor/Textures/VantorIcon") and the OpenColorIO configuration
// ("/Vantor/Composure/VN_OCIO"), which lists no colour spaces: the runtime fills in its own; the
// viewport's HUD ("/Vantor/ViewportGUI"), an editor utility widget Blueprint on the editor
// module's HUD class, which shows the equipped lens's name; the Simulcam composite's render
// target ("/Vantor/Materials/VN_Output_RT", 2048 x 2048) and the material that assembles its
// layers ("/Vantor/Materials/Simulcam/Mat_VN_Composure_Inst"), which bends the CG layers with
// the lens as the virtual camera's distortion material does, from the same parameters (its
// texture parameters "STMap_1" and "STMap_2" take the lens distortion maps); the material the
// plug-in viewport draws the composite with ("/Vantor/Materials/VN_Viewport_Mat"), sampling that
// render target; the calibration checkerboard ("/Vantor/Materials/Mat_VN_Checkerboard") and the
// virtual camera's lens distortion ("/Vantor/Materials/LensDistortion/Mat_VN_AnamorphicDistortion"),
// whose ST-map parameters, as the composite's, default to the map that moves no pixel
// ("/Vantor/Materials/LensDistortion/T_VN_STMap_Identity");
// the sample video Simulcam's media plate shows while the developer setting asks for it
// ("/Vantor/Composure/Media/VN_MediaPlayer_Video", drawn by the player
// "/Vantor/Composure/Media/VN_MediaPlayer", which loops the file source
// "/Vantor/Composure/Media/VN_SampleVideo" once it is opened: the video file beside it, written
// here); and the review page's panel
// ("/Vantor/VantorReviewPanel"), an editor utility widget Blueprint on the editor module's
// review panel class.
// The sample video's writer first: OpenCV's headers refuse the engine's check macro.
#include "SampleVideo.h"

#include "DistortionMaterials.h"
#include "EditorUtilityWidgetBlueprint.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "FileMediaSource.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionTextureSampleParameter2D.h"
#include "MediaTexture.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "OpenColorIOConfiguration.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "Viewport/VantorHUDWidget.h"
#include "Windows/VantorReviewPanelWidget.h"

#include <cstdio>
#include <filesystem>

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
	const TCHAR* const OutputPath = TEXT("/Vantor/Materials/VN_Output_RT");
	const TCHAR* const CompositePath = TEXT("/Vantor/Materials/Simulcam/Mat_VN_Composure_Inst");
	UTextureRenderTarget2D* Output = NewObject<UTextureRenderTarget2D>(CreatePackage(OutputPath), TEXT("VN_Output_RT"), RF_Public | RF_Standalone);
	Output->SizeX = 2048;
	Output->SizeY = 2048;
	const TCHAR* const IdentitySTMapPath = TEXT("/Vantor/Materials/LensDistortion/T_VN_STMap_Identity");
	UTexture2D* IdentitySTMap = VantorPluginContent::MakeIdentitySTMap(IdentitySTMapPath);
	UMaterial* Composite = VantorPluginContent::MakeLensDistortionMaterial(CompositePath, IdentitySTMap);
	const TCHAR* const ViewportMaterialPath = TEXT("/Vantor/Materials/VN_Viewport_Mat");
	UMaterial* ViewportMaterial = NewObject<UMaterial>(CreatePackage(ViewportMaterialPath), TEXT("VN_Viewport_Mat"), RF_Public | RF_Standalone);
	UMaterialExpressionTextureSampleParameter2D* OutputSample = NewObject<UMaterialExpressionTextureSampleParameter2D>(ViewportMaterial);
	OutputSample->ParameterName = TEXT("Composite");
	OutputSample->Texture = Output;
	OutputSample->Material = ViewportMaterial;
	ViewportMaterial->Expressions.Add(OutputSample);
	const TCHAR* const CheckerboardPath = TEXT("/Vantor/Materials/Mat_VN_Checkerboard");
	const TCHAR* const DistortionPath = TEXT("/Vantor/Materials/LensDistortion/Mat_VN_AnamorphicDistortion");
	UMaterial* Checkerboard = VantorPluginContent::MakeCheckerboardMaterial(CheckerboardPath);
	UMaterial* Distortion = VantorPluginContent::MakeLensDistortionMaterial(DistortionPath, IdentitySTMap);
	const TCHAR* const SampleVideoPath = TEXT("/Vantor/Composure/Media/VN_MediaPlayer_Video");
	const TCHAR* const SamplePlayerPath = TEXT("/Vantor/Composure/Media/VN_MediaPlayer");
	const TCHAR* const SampleSourcePath = TEXT("/Vantor/Composure/Media/VN_SampleVideo");
	const FString SampleFile = FPaths::ConvertRelativePathToFull(ContentDir + TEXT("Composure/Media/VN_SampleVideo.avi"));
	UFileMediaSource* SampleSource = NewObject<UFileMediaSource>(CreatePackage(SampleSourcePath), TEXT("VN_SampleVideo"), RF_Public | RF_Standalone);
	SampleSource->SetFilePath(SampleFile);
	UMediaPlayer* SamplePlayer = NewObject<UMediaPlayer>(CreatePackage(SamplePlayerPath), TEXT("VN_MediaPlayer"), RF_Public | RF_Standalone);
	SamplePlayer->SetLooping(true);
	UMediaTexture* SampleVideo = NewObject<UMediaTexture>(CreatePackage(SampleVideoPath), TEXT("VN_MediaPlayer_Video"), RF_Public | RF_Standalone);
	SampleVideo->SetMediaPlayer(SamplePlayer);
	if (!Save(IconPath, Icon) || !Save(IdentitySTMapPath, IdentitySTMap) || !Save(ColorConfigPath, ColorConfig) || !Save(HUDPath, HUD) || !Save(OutputPath, Output) || !Save(CompositePath, Composite)
		|| !Save(ViewportMaterialPath, ViewportMaterial) || !Save(SampleSourcePath, SampleSource) || !Save(SamplePlayerPath, SamplePlayer)
		|| !Save(SampleVideoPath, SampleVideo) || !Save(ReviewPanelPath, ReviewPanel) || !Save(CheckerboardPath, Checkerboard)
		|| !Save(DistortionPath, Distortion)) return 1;
	const std::filesystem::path VideoFile(TCHAR_TO_UTF8(*SampleFile));
	std::filesystem::create_directories(VideoFile.parent_path());
	return VantorPluginContent::WriteSampleVideo(VideoFile.string()) ? 0 : 1;
}
