// The media plate's keyer: its key colour check and the scalar parameters of its keyer, despill
// and erode materials, read and written by index and stored in the core.
#include "CameraMode/Simulcam/SimulcamSetup.h"

#include "CompositingElement.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "VantorEditorLog.h"

#include "Tessaly/API/SimulcamApi.h"
#include "Tessaly/SimulcamRecords.h"

namespace
{
	// The core's stored array of each keyer pass, by the pass's position.
	Tessaly::DynamicArray<float> Tessaly::SimulcamMediaSettings::* const StoredParameters[] = {
		&Tessaly::SimulcamMediaSettings::ChromaKeyParams, &Tessaly::SimulcamMediaSettings::DespillParams, &Tessaly::SimulcamMediaSettings::ErodeParams};

	// The order of this list is what the parameter indices and the stored arrays mean; a material
	// whose parameters change order would read old values into other parameters. No material gives
	// an empty list.
	TArray<FMaterialParameterInfo> ScalarParametersOf(const FCompositingMaterial& Material)
	{
		TArray<FMaterialParameterInfo> Parameters;
		TArray<FGuid> Ids;
		if (Material.Material) Material.Material->GetAllScalarParameterInfo(Parameters, Ids);
		return Parameters;
	}
}

void FSimulcamSetup::ValidateChromaKeyer(bool bAddDefaultKeyColor)
{
	const ACompositingElement* Plate = MediaPlate.Get();
	if (!Plate) return;
	const TArray<UCompositingElementTransform*>& Transforms = Plate->GetTransformsList();
	if (Transforms.Num() < 3)
	{
		UE_LOG(VantorLog, Warning, TEXT("MediaPlate doesn't have enough transform passes."));
		return;
	}
	UMultiPassChromaKeyer* Keyer = Cast<UMultiPassChromaKeyer>(Transforms[0]);
	if (!Keyer)
	{
		UE_LOG(VantorLog, Warning, TEXT("Something is wrong with MediaPlate's Chroma Keyer transform pass."));
		return;
	}
	// The default, opaque black, goes in only when there is no key colour at all, so colours
	// already chosen are never replaced.
	if (bAddDefaultKeyColor && Keyer->KeyColors.IsEmpty()) Keyer->KeyColors.Add(FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
}

// The value of Pass is the position in the plate's transform list and also the index into
// KeyerParameters and StoredParameters, so these orders must change together. The result points
// into the pass object itself; callers look it up anew each time instead of keeping it.
FCompositingMaterial* FSimulcamSetup::FindKeyerMaterial(EKeyerPass Pass) const
{
	const ACompositingElement* Plate = MediaPlate.Get();
	if (!Plate || Plate->GetTransformsList().Num() < 4) return nullptr;
	UCompositingElementTransform* Transform = Plate->GetTransformsList()[static_cast<int32>(Pass)];
	// A pass of an unexpected class falls through to null and is not reinterpreted.
	switch (Pass)
	{
	case EKeyerPass::ChromaKeyer:
		if (UMultiPassChromaKeyer* Keyer = Cast<UMultiPassChromaKeyer>(Transform)) return &Keyer->KeyerMaterial;
		break;
	case EKeyerPass::Despill:
		if (UMultiPassDespill* Despill = Cast<UMultiPassDespill>(Transform)) return &Despill->KeyerMaterial;
		break;
	case EKeyerPass::Erode:
		if (UCompositingElementMaterialPass* Erode = Cast<UCompositingElementMaterialPass>(Transform)) return &Erode->Material;
		break;
	}
	return nullptr;
}

void FSimulcamSetup::CacheKeyerPasses()
{
	// Cleared before any check, so after a failure the lists are empty: reads then give 0 and
	// writes do nothing, with no stale parameters of an earlier plate.
	for (TArray<FMaterialParameterInfo>& Parameters : KeyerParameters) Parameters.Reset();
	const ACompositingElement* Plate = MediaPlate.Get();
	if (!Plate || Plate->GetTransformsList().Num() < 4)
	{
		UE_LOG(VantorLog, Warning, TEXT("MediaPlate doesn't have enough transform passes."));
		return;
	}
	const TCHAR* const Missing[] = {TEXT("MediaPlate's first transform pass isn't UMultiPassChromaKeyer."), TEXT("MediaPlate's second transform pass is null."),
		TEXT("MediaPlate's third transform pass is null.")};
	for (const EKeyerPass Pass : {EKeyerPass::ChromaKeyer, EKeyerPass::Despill, EKeyerPass::Erode})
	{
		if (const FCompositingMaterial* Material = FindKeyerMaterial(Pass)) KeyerParameters[static_cast<int32>(Pass)] = ScalarParametersOf(*Material);
		else UE_LOG(VantorLog, Warning, TEXT("%s"), Missing[static_cast<int32>(Pass)]);
	}
}

// An override wins over the material's default. With a default of 0.5 this gives 0.5, and 0.8 once
// an override of 0.8 is set. Without a plate or a material the result is 0.
float FSimulcamSetup::GetScalarParameter(const FCompositingMaterial* Material, const FMaterialParameterInfo& Parameter) const
{
	if (!MediaPlate.IsValid() || !Material) return 0.0f;
	if (const float* Override = Material->ScalarParamOverrides.Find(Parameter.Name)) return *Override;
	float Default = 0.0f;
	if (Material->Material) Material->Material->GetScalarParameterDefaultValue(Parameter, Default);
	return Default;
}

// Keeps an override only while it differs from the default. With a default of 0.5 and an override
// of 0.8, setting 0.8 returns at once, setting 0.6 replaces the override, and setting 0.5 removes
// it so that the default shows through. Both comparisons are exact.
void FSimulcamSetup::SetScalarParameter(FCompositingMaterial* Material, const FMaterialParameterInfo& Parameter, float Value)
{
	if (!MediaPlate.IsValid() || !Material) return;
	if (const float* Override = Material->ScalarParamOverrides.Find(Parameter.Name); Override && *Override == Value) return;
	if (Material->Material)
	{
		float Default = 0.0f;
		Material->Material->GetScalarParameterDefaultValue(Parameter, Default);
		if (Value == Default)
		{
			Material->ScalarParamOverrides.Remove(Parameter.Name);
			return;
		}
	}
	Material->SetScalarOverride(Parameter.Name, Value);
}

float FSimulcamSetup::GetKeyerParameter(EKeyerPass Pass, int32 Index) const
{
	const TArray<FMaterialParameterInfo>& Parameters = KeyerParameters[static_cast<int32>(Pass)];
	return Parameters.IsValidIndex(Index) ? GetScalarParameter(FindKeyerMaterial(Pass), Parameters[Index]) : 0.0f;
}

void FSimulcamSetup::SetKeyerParameter(EKeyerPass Pass, int32 Index, float Value, bool bStore)
{
	const TArray<FMaterialParameterInfo>& Parameters = KeyerParameters[static_cast<int32>(Pass)];
	FCompositingMaterial* Material = FindKeyerMaterial(Pass);
	// Without the plate's material there is nothing to set, and nothing to store over the values kept.
	if (!Parameters.IsValidIndex(Index) || !Material) return;
	SetScalarParameter(Material, Parameters[Index], Value);
	if (!bStore) return;
	// Works on a copy of the record and exchanges one array in it, so the colours and the other
	// passes' values are written back unchanged.
	Tessaly::SimulcamMediaSettings Media = *Tessaly::API::SIMULCAM_GetMediaSettings();
	Tessaly::DynamicArray<float> Values;
	// Stores all values of the pass, not just the changed one, since they are found again by
	// position. With three parameters and index 1 set to 0.7, the array holds the first value, 0.7
	// and the third.
	for (const FMaterialParameterInfo& Parameter : Parameters) Values.Add(GetScalarParameter(Material, Parameter));
	Media.*StoredParameters[static_cast<int32>(Pass)] = Values;
	Tessaly::API::SIMULCAM_SetMediaSettings(&Media);
}

// A shorter stored array sets only its own length: 2 values for 5 parameters change indices 0 and
// 1 and leave the rest as they are. Nothing is stored from here.
void FSimulcamSetup::ApplyStoredKeyerParameters(EKeyerPass Pass, const float* Values, uint32 Count)
{
	const TArray<FMaterialParameterInfo>& Parameters = KeyerParameters[static_cast<int32>(Pass)];
	FCompositingMaterial* Material = FindKeyerMaterial(Pass);
	// A longer stored array than the material's list applies up to the list's end.
	for (int32 Index = 0; Values && Index < Parameters.Num() && uint32(Index) < Count; ++Index) SetScalarParameter(Material, Parameters[Index], Values[Index]);
}
