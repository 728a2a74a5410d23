// After the Simulcam menu, the operator turns the developer setting's sample feed on and plays
// the sample video, picks its green screen as the key and despill colour and sets three keyer
// values, each stored, and previews a lens with a strong barrel distortion: the plug-in viewport
// shows the presenter keyed over the level's stage, its CG bent by the lens.
#include "../WindowPictures.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "CompositingElement.h"
#include "CompositingElements/CompositingElementInputs.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "FileMediaSource.h"
#include "LevelEditor.h"
#include "MediaTexture.h"
#include "Modules/ModuleManager.h"
#include "UObject/SoftObjectPath.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "VirtualCameraPluginSettings.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

#include "Tessaly/API/SimulcamApi.h"
#include "Tessaly/SimulcamRecords.h"

namespace VantorDuties
{
	namespace
	{
		const TCHAR* const SampleSourcePath = TEXT("/Vantor/Composure/Media/VN_SampleVideo");
		// The sample's green screen, as a colour picker over the plate reads it (linear).
		const FLinearColor ScreenGreen(0.021f, 0.429f, 0.061f, 1.0f);

		// A keyer value the operator sets, found by its parameter's name in its pass's list.
		struct FKeyerValue
		{
			int32 Pass;
			const TCHAR* Name;
			float Value;
		};
		const FKeyerValue KeyerValues[] = {{0, TEXT("ChromaBound"), 0.25f}, {1, TEXT("DespillAmount"), 0.8f}, {2, TEXT("ErodeKernelSize"), 1.0f}};
		// The previewed lens's barrel: the plate's video is the real lens's already, the CG bends.
		constexpr float PreviewK1 = -0.4f;

		FLensProfileSettings BarrelLens()
		{
			FLensProfileSettings Lens;
			Lens.Name = TEXT("Barrel preview");
			Lens.DistortionMode = EDistortionMode::Coefficients;
			Lens.DistortionModel.K1 = PreviewK1;
			return Lens;
		}

		ACompositingElement* FindMediaPlate()
		{
			const ACompositingElement* Main = FVantorRuntimeBehaviour::GetInstance()->GetMainCompositingElement();
			if (!Main) return nullptr;
			ACompositingElement* const* Plate = Main->GetChildElements().FindByPredicate(
				[](const ACompositingElement* Child) { return IsValid(Child) && Child->GetActorLabel() == TEXT("VN_Composure_MediaPlate"); });
			return Plate ? *Plate : nullptr;
		}

		const FCompositingMaterial* KeyerMaterialOf(const ACompositingElement& Plate, int32 Pass)
		{
			const TArray<UCompositingElementTransform*>& Transforms = Plate.GetTransformsList();
			if (!Transforms.IsValidIndex(Pass)) return nullptr;
			if (const UMultiPassChromaKeyer* Keyer = Cast<UMultiPassChromaKeyer>(Transforms[Pass])) return &Keyer->KeyerMaterial;
			if (const UMultiPassDespill* Despill = Cast<UMultiPassDespill>(Transforms[Pass])) return &Despill->KeyerMaterial;
			if (const UCompositingElementMaterialPass* Erode = Cast<UCompositingElementMaterialPass>(Transforms[Pass])) return &Erode->Material;
			return nullptr;
		}

		int32 ParameterIndex(const FCompositingMaterial* Material, const TCHAR* Name)
		{
			TArray<FMaterialParameterInfo> Parameters;
			TArray<FGuid> Ids;
			if (Material && Material->Material) Material->Material->GetAllScalarParameterInfo(Parameters, Ids);
			return Parameters.IndexOfByPredicate([Name](const FMaterialParameterInfo& Parameter) { return Parameter.Name == Name; });
		}

		// The keyer values set through the set-up's accessors, each stored; what each reads back.
		FString StoreKeyerValues(const ACompositingElement& Plate)
		{
			FSimulcamSetup& Simulcam = FSimulcamSetup::Get();
			FString Stored;
			for (const FKeyerValue& Entry : KeyerValues)
			{
				const int32 Index = ParameterIndex(KeyerMaterialOf(Plate, Entry.Pass), Entry.Name);
				if (Index == INDEX_NONE) continue;
				float Read = 0.0f;
				switch (Entry.Pass)
				{
				case 0:
					Simulcam.SetChromaKeyerParameter(Index, Entry.Value, true);
					Read = Simulcam.GetChromaKeyerParameter(Index);
					break;
				case 1:
					Simulcam.SetDespillParameter(Index, Entry.Value, true);
					Read = Simulcam.GetDespillParameter(Index);
					break;
				default:
					Simulcam.SetErodeParameter(Index, Entry.Value, true);
					Read = Simulcam.GetErodeParameter(Index);
					break;
				}
				Stored += FString::Printf(TEXT("%s%s %g"), Stored.IsEmpty() ? TEXT("") : TEXT(", "), Entry.Name, Read);
			}
			return Stored;
		}

		// The key and despill lists hold the screen's green alone, stored as the keyer window stores them.
		void KeyTheScreen(const ACompositingElement& Plate)
		{
			const TArray<UCompositingElementTransform*>& Transforms = Plate.GetTransformsList();
			if (UMultiPassChromaKeyer* Keyer = Transforms.IsValidIndex(0) ? Cast<UMultiPassChromaKeyer>(Transforms[0]) : nullptr) Keyer->KeyColors = {ScreenGreen};
			if (UMultiPassDespill* Despill = Transforms.IsValidIndex(1) ? Cast<UMultiPassDespill>(Transforms[1]) : nullptr) Despill->KeyColors = {ScreenGreen};
			Tessaly::SimulcamMediaSettings Media = *Tessaly::API::SIMULCAM_GetMediaSettings();
			Tessaly::DynamicArray<Tessaly::LinearColor> Colors;
			Colors.Add(Tessaly::LinearColor{ScreenGreen.R, ScreenGreen.G, ScreenGreen.B, ScreenGreen.A});
			Media.ChromaKeyColors = Colors;
			Media.DespillColors = Colors;
			Tessaly::API::SIMULCAM_SetMediaSettings(&Media);
		}

		// The player of the plate's sample video, playing its file source; null when it does not open.
		UMediaPlayer* PlaySample(const ACompositingElement& Plate)
		{
			UTexture* Ignored = nullptr;
			const UMediaTextureCompositingInput* Video = Cast<UMediaTextureCompositingInput>(Plate.FindInputPass(UMediaTextureCompositingInput::StaticClass(), Ignored));
			UMediaPlayer* Player = Video && Video->MediaSource ? Video->MediaSource->GetMediaPlayer() : nullptr;
			return Player && Player->OpenSource(Cast<UFileMediaSource>(FSoftObjectPath(SampleSourcePath).TryLoad())) ? Player : nullptr;
		}

		bool PictureSimulcamComposite(const FDutyFrames&, FString& Report)
		{
			FLevelEditorModule& LevelEditor = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
			const TSharedPtr<SDockTab> Tab = LevelEditor.GetLevelEditorTabManager()->FindExistingLiveTab(FTabId(TEXT("LevelEditorViewport")));
			const TSharedPtr<SWindow> Viewport = Tab ? Tab->GetParentWindow() : nullptr;
			ACompositingElement* Plate = FindMediaPlate();
			if (!Viewport || !Plate)
			{
				Report = TEXT("plug-in viewport is not open for Simulcam");
				return false;
			}
			UVirtualCameraPluginSettings* Settings = GetMutableDefault<UVirtualCameraPluginSettings>();
			const bool bWasShowingSample = Settings->bShowSampleSDIFeed;
			Settings->bShowSampleSDIFeed = true;
			FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(false);
			UMediaPlayer* Sample = PlaySample(*Plate);
			if (!Sample)
			{
				Settings->bShowSampleSDIFeed = bWasShowingSample;
				FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(true);
				Report = TEXT("the sample video does not play");
				return false;
			}
			KeyTheScreen(*Plate);
			const FString Stored = StoreKeyerValues(*Plate);
			AVantorVirtualCameraActor* Camera = FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference().Get();
			if (Camera) Camera->ApplyPreviewCameraLensSettings(BarrelLens());
			// Rendered when asked rather than through another frame, which would let the run's
			// timecode detection poll its absent capture card.
			if (ACompositingElement* Composite = FVantorRuntimeBehaviour::GetInstance()->GetMainCompositingElement()) Composite->RenderCompElement(false);
			const FString Path = SavedPicturePath(TEXT("SimulcamComposite.png"));
			const bool bPictured = PictureWindowsTogether({Viewport.ToSharedRef()}, Path);
			if (Camera) Camera->ApplyCameraLensSettings();
			Sample->Close();
			Settings->bShowSampleSDIFeed = bWasShowingSample;
			// Back to no feed without asking the run's absent capture card for one.
			FVantorRuntimeDelegates::OnSetupSDIFeed.Broadcast(true);
			const Tessaly::SimulcamMediaSettings* Media = Tessaly::API::SIMULCAM_GetMediaSettings();
			Report = PictureReport(FString::Printf(TEXT("Simulcam composite of the sample video keyed on its green screen with %s stored (%u keyer, %u despill, %u erode values), the CG through a previewed lens of K1 %g"),
									   *Stored, Media->ChromaKeyParams.Count, Media->DespillParams.Count, Media->ErodeParams.Count, Camera ? PreviewK1 : 0.0f),
				bPictured, Path);
			return bPictured;
		}

		const FWindowPictureRegistrar Registrar({5002, nullptr, &PictureSimulcamComposite});
	}
}
