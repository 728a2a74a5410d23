// FSimulcamSetup: what Simulcam needs of the editor and the open level, in the order it is
// missing: the project's alpha-channel setting, an editor restart after switching it on, and the
// level's Composure scene under "VN_Compositing". It builds and removes the scene and, while the
// scene exists, keeps the level's "Foreground" and "Holdout" layers stored in the core. One per
// editor process.
#pragma once

#include "CameraMode/CameraModeSetup.h"
#include "CoreMinimal.h"
#include "MaterialTypes.h"
#include "Records/VantorCameraStructs.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
struct FCompositingMaterial;
class ACompositingElement;
class FTransactionObjectEvent;
class UCompositingOpenColorIOPass;
class UMediaTexture;
class UObject;
class UMediaTextureCompositingInput;
class UWorld;
enum class EMapChangeType : uint8;

// Exported for the tests, which set Simulcam up as a user would.
class VANTOR_API FSimulcamSetup : public FCameraModeSetup
{
public:
	static FSimulcamSetup& Get();

	bool IsAlphaChannelSettingMissing() const;
	bool IsRestartRequired() const { return bRestartRequired; }
	bool NeedsSetupInCurrentLevel() const;
	bool IsSimulcamSetUp() const;
	// The plug-in menu's Simulcam entry names the first missing step.
	FText GetMenuLabel() const;
	FText GetMenuTooltip() const;

	// Switches the setting on, saves it and tells the settings editor; it takes effect after a
	// restart.
	void EnableAlphaChannelSetting();
	void RestartEditor();
	// Builds the level's Composure scene, puts the stored settings back into it and follows the
	// level's map events and layer edits.
	void Setup() override;
	// Stops following them and destroys the scene.
	void Teardown() override;
	void OnMapChanged(UWorld* World, EMapChangeType MapChangeType);
	void OnObjectTransacted(UObject* Object, const FTransactionObjectEvent& TransactionEvent);

	// The scene: the parent element with its output, the media plate, the captures of the
	// rendered scene and the matte, their passes and capture entries.
	void BuildComposure();
	// The core's media settings, the level's layer membership and the remembered video texture
	// go back into a freshly built scene.
	void ApplyStoredSettings();
	// Stores the level's "Foreground" and "Holdout" actors in the core under the level's path.
	void SaveActorSettings();
	// No fog or atmosphere in the scene captures of these actors.
	static void DisableCaptureFog(const TArray<AActor*>& Actors);

	// Checks the media plate's keyer; adds the default key colour when asked and none is set.
	void ValidateChromaKeyer(bool bAddDefaultKeyColor);
	// The media plate's colour conversion from the output colour space to the equipped camera's;
	// on only when the two differ.
	void UpdateColorConversion();
	// The same from the given camera's colour space: a metadata track's camera.
	void UpdateColorConversionFromMetadata(const FCameraProfileSettings& Camera);
	// The media plate "VN_Composure_MediaPlate" under the main compositing element runs on its
	// own and has an enabled video input.
	bool IsMediaPlateValid() const;
	// Chooses the media plate's video feed: the sample video while the developer setting asks for
	// it, else the SDI media bundle unless told to skip it, else none.
	void SetupSDIFeed(bool bSkipMediaBundle);
	// Puts the texture on the media plate; the plate's video input and auto-run are on exactly
	// when there is one.
	void SetMediaTexture(UMediaTexture* Texture);
	// Remembers the media plate's video texture for the next build.
	void CacheMediaTexture();

	// The scalar parameters of the plate's keyer, despill and erode materials, in the order the
	// materials list them.
	void CacheKeyerPasses();
	// The value of the parameter at Index: its override, else the material's default; 0 for an
	// index outside the list or without a live plate.
	float GetChromaKeyerParameter(int32 Index) const { return GetKeyerParameter(EKeyerPass::ChromaKeyer, Index); }
	float GetDespillParameter(int32 Index) const { return GetKeyerParameter(EKeyerPass::Despill, Index); }
	float GetErodeParameter(int32 Index) const { return GetKeyerParameter(EKeyerPass::Erode, Index); }
	// Overrides it (a default value clears the override); with bStore every value of that
	// material goes to the core. An index outside the list writes nothing.
	void SetChromaKeyerParameter(int32 Index, float Value, bool bStore) { SetKeyerParameter(EKeyerPass::ChromaKeyer, Index, Value, bStore); }
	void SetDespillParameter(int32 Index, float Value, bool bStore) { SetKeyerParameter(EKeyerPass::Despill, Index, Value, bStore); }
	void SetErodeParameter(int32 Index, float Value, bool bStore) { SetKeyerParameter(EKeyerPass::Erode, Index, Value, bStore); }
	float GetScalarParameter(const FCompositingMaterial* Material, const FMaterialParameterInfo& Parameter) const;
	void SetScalarParameter(FCompositingMaterial* Material, const FMaterialParameterInfo& Parameter, float Value);

private:
	// The media plate's keyer passes by position: chroma keyer, despill, erode.
	enum class EKeyerPass : uint8
	{
		ChromaKeyer,
		Despill,
		Erode,
	};
	// Reached through the plate's live passes each time, so a plate gone takes them with it.
	FCompositingMaterial* FindKeyerMaterial(EKeyerPass Pass) const;
	float GetKeyerParameter(EKeyerPass Pass, int32 Index) const;
	void SetKeyerParameter(EKeyerPass Pass, int32 Index, float Value, bool bStore);
	// The stored values of the pass's parameters, index by index up to the list's length.
	void ApplyStoredKeyerParameters(EKeyerPass Pass, const float* Values, uint32 Count);
	static void ApplyColorConversion(UCompositingOpenColorIOPass* Pass, const FString& Source, const FString& Destination);

	// An actor of the current level (not of its sub-levels) is labelled "VN_Compositing".
	bool HasCompositingInCurrentLevel() const;
	static ACompositingElement* FindMediaPlate();
	// The plate's first input when it is its video input; else null, said in the log.
	static UMediaTextureCompositingInput* FindVideoInput(const ACompositingElement& Plate);
	void BindEditorEvents();
	void UnbindEditorEvents();

	bool bRestartRequired = false;
	// Held weakly: a level closed while map events are ignored, or a plate deleted by hand, takes
	// them away without a word to this object.
	TWeakObjectPtr<ACompositingElement> CompositingElement;
	TWeakObjectPtr<ACompositingElement> MediaPlate;
	TWeakObjectPtr<UCompositingOpenColorIOPass> OCIOPass;
	TWeakObjectPtr<UMediaTexture> CachedMediaTexture;
	// By EKeyerPass.
	TArray<FMaterialParameterInfo> KeyerParameters[3];
};
