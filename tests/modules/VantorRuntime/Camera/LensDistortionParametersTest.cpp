/*
 * Checks how a lens profile becomes distortion parameters, first on a post-process material and
 * then on the passes of a Simulcam composite. The material tests call the behaviour directly and
 * read back the values and the order of the writes. The composite tests register an element as the
 * main one, apply a lens through the camera, and read the pass's scalar overrides and the textures
 * its two map inputs give out. Values that don't apply to a lens's mode are expected to be
 * neutral: 0 for coefficients and flags, 0.5 for the centre, 1 for the focal length and null for
 * maps.
 */
#include "CameraSession.h"

#include "CompositingElement.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "Composure/VantorLensDistortionSTMapTextureInput.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "VantorFunctions.h"

#include "Tessaly/API/MainApi.h"

#include <string>
#include <vector>

namespace
{
	// Keeps the order of the writes and any repeats, so comparing the result also catches a
	// parameter written twice.
	std::vector<std::string> WrittenNames(const UMaterialInstanceDynamic& Material)
	{
		std::vector<std::string> Names;
		for (const UMaterialInstanceDynamic::FParameterWrite& Write : Material.ParameterWrites)
		{
			Names.push_back(TCHAR_TO_UTF8(*Write.Name.ToString()));
		}
		return Names;
	}

	// Each field gets its own value, so swapped parameters would show. Centre and focal length are
	// off their neutral 0.5 and 1.0, which tells whether the lens's values were used or replaced.
	FLensProfileSettings CoefficientLens(EDistortionMode Mode)
	{
		FLensProfileSettings Lens;
		Lens.DistortionMode = Mode;
		Lens.OverscanFactor = 1.3f;
		Lens.DistortionModel.K1 = 0.1f;
		Lens.DistortionModel.K2 = 0.2f;
		Lens.DistortionModel.K3 = 0.3f;
		Lens.DistortionModel.P1 = 0.4f;
		Lens.DistortionModel.P2 = 0.5f;
		Lens.CxCy.DefaultValue = FVector2D(0.45, 0.55);
		Lens.FxFy.DefaultValue = FVector2D(1.2, 1.1);
		return Lens;
	}
}

class LensDistortionParameters : public FCameraSession
{
protected:
	// Made afresh for each test, since the framework builds a new fixture every time, so
	// ParameterWrites starts empty.
	UMaterialInstanceDynamic* Material = UMaterialInstanceDynamic::Create(nullptr, nullptr);
};

TEST_F(LensDistortionParameters, PostProcessMaterialGetsTheParameterSetInOrder)
{
	// The map parameters are written even though this lens is in coefficient mode; all fifteen are
	// sent, whatever the mode makes of their values.
	Behaviour().ApplyLensPostProcessParametersForMaterial(CoefficientLens(EDistortionMode::Coefficients), Material);
	// The engine's anamorphic squeeze is in use, so "Squeeze Ratio" is left alone.
	const std::vector<std::string> Expected = {"Overscan Factor", "k1", "k2", "k3", "p1", "p2", "STmap_1?", "STmap_2?", "STMap_1", "STMap_2",
		"STMap_Lerp", "Cx", "Cy", "Fx", "Fy"};
	EXPECT_EQ(WrittenNames(*Material), Expected);
	EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(TEXT("Overscan Factor")), 1.3f);
	EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(TEXT("k3")), 0.3f);
	EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(TEXT("p2")), 0.5f);
	// Without the advanced model the image centre and focal length are neutral.
	EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(TEXT("Cx")), 0.5f);
	EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(TEXT("Fy")), 1.0f);
}

// The plain K1 is sent only in coefficient mode with the advanced model off. The lens's centre
// counts whenever the advanced model is on, whatever the mode, and its focal length only if
// bUseLensFocalLength is set as well. So the third row keeps Fx at 1.0 because the advanced model
// is off, the fourth because the focal length flag is off, and the last gets 1.2.
TEST_F(LensDistortionParameters, CoefficientsAndCurvesFollowTheMode)
{
	struct FCase
	{
		EDistortionMode Mode;
		bool bUseAdvanced;
		bool bUseLensFocalLength;
		float K1;
		float Cx;
		float Fx;
	};
	const FCase Cases[] = {
		{EDistortionMode::None, false, false, 0.0f, 0.5f, 1.0f},
		{EDistortionMode::STMap, false, false, 0.0f, 0.5f, 1.0f},
		{EDistortionMode::Coefficients, false, true, 0.1f, 0.5f, 1.0f},
		{EDistortionMode::Coefficients, true, false, 0.0f, 0.45f, 1.0f},
		{EDistortionMode::None, true, true, 0.0f, 0.45f, 1.2f},
	};
	for (const FCase& Case : Cases)
	{
		FLensProfileSettings Lens = CoefficientLens(Case.Mode);
		Lens.bUseAdvanced = Case.bUseAdvanced;
		Lens.bUseLensFocalLength = Case.bUseLensFocalLength;
		// All rows share one material, so a neutral value has to be written and not skipped, or
		// the previous row's would remain.
		Behaviour().ApplyLensPostProcessParametersForMaterial(Lens, Material);
		EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(TEXT("k1")), Case.K1) << int(Case.Mode) << Case.bUseAdvanced;
		EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(TEXT("Cx")), Case.Cx) << int(Case.Mode) << Case.bUseAdvanced;
		EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(TEXT("Fx")), Case.Fx) << int(Case.Mode) << Case.bUseAdvanced;
	}
}

TEST_F(LensDistortionParameters, STMapsAndTheirFlags)
{
	FLensProfileSettings Lens;
	Lens.DistortionMode = EDistortionMode::STMap;
	// Map mode without a map: the textures are null and both flags are 0.
	Behaviour().ApplyLensPostProcessParametersForMaterial(Lens, Material);
	EXPECT_EQ(Material->K2_GetTextureParameterValue(TEXT("STMap_1")), nullptr);
	EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(TEXT("STmap_1?")), 0.0f);
	EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(TEXT("STmap_2?")), 0.0f);

	Lens.bUseAdvanced = true;
	UTexture2D* Only = NewObject<UTexture2D>(GetTransientPackage());
	// With the advanced model the maps come from STMaps. A single entry fills both slots, so both
	// flags are 1 and there is nothing to blend, hence a lerp of 0.
	Lens.STMaps.Add(150.0f, Only);
	Behaviour().ApplyLensPostProcessParametersForMaterial(Lens, Material);
	EXPECT_EQ(Material->K2_GetTextureParameterValue(TEXT("STMap_1")), Only);
	EXPECT_EQ(Material->K2_GetTextureParameterValue(TEXT("STMap_2")), Only);
	EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(TEXT("STmap_1?")), 1.0f);
	EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(TEXT("STmap_2?")), 1.0f);
	EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(TEXT("STMap_Lerp")), 0.0f);

	// Outside the ST-map mode the maps are not sent.
	Lens.DistortionMode = EDistortionMode::Coefficients;
	// The same material still holds the map from the step before, so null and 0 must be written
	// over it.
	Behaviour().ApplyLensPostProcessParametersForMaterial(Lens, Material);
	EXPECT_EQ(Material->K2_GetTextureParameterValue(TEXT("STMap_1")), nullptr);
	EXPECT_FLOAT_EQ(Material->K2_GetScalarParameterValue(TEXT("STmap_1?")), 0.0f);
}

TEST_F(LensDistortionParameters, ANullMaterialIsLeftAlone)
{
	Behaviour().ApplyLensPostProcessParametersForMaterial(CoefficientLens(EDistortionMode::Coefficients), nullptr);
	// A garbage-marked object stays readable until a collection frees it, so its writes can still
	// be inspected below. It must be skipped just like a null pointer.
	Material->MarkAsGarbage();
	Behaviour().ApplyLensPostProcessParametersForMaterial(CoefficientLens(EDistortionMode::Coefficients), Material);
	EXPECT_TRUE(Material->ParameterWrites.IsEmpty());
}

TEST_F(LensDistortionParameters, VirtualCameraModeAsksTheEditorsMaterial)
{
	ASSERT_EQ(UVantorFunctions::GetApplicationMode(), EUApplicationMode::VirtualCamera);
	int32 Asked = 0;
	// The lambda captures locals by reference, so it has to be removed before the test returns.
	const FDelegateHandle Handle = FVantorRuntimeDelegates::OnApplyVirtualCameraLensDistortion.AddLambda([&](const FLensProfileSettings& Lens) {
		++Asked;
		Behaviour().ApplyLensPostProcessParametersForMaterial(Lens, Material);
	});
	// RunFrame both runs an editor frame and applies the camera state, and together they must ask
	// for the material exactly once.
	RunFrame();
	FVantorRuntimeDelegates::OnApplyVirtualCameraLensDistortion.Remove(Handle);
	EXPECT_EQ(Asked, 1);
	EXPECT_FALSE(Material->ParameterWrites.IsEmpty());
}

// The Simulcam composite: an element labelled "VN_Compositing" with the lens pass and the two
// ST-map inputs.
class SimulcamLensDistortion : public FCameraSession
{
protected:
	void SetUp() override
	{
		FCameraSession::SetUp();
		Element = Frame->GetEditorWorld()->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
		// Lower case on purpose: the search for the main element has to ignore case.
		Element->SetActorLabel(TEXT("vn_compositing"));
		Pass = NewObject<UCompositingElementMaterialPass>(Element);
		Pass->PassName = TEXT("AssembleImageLayers");
		Element->TransformPasses.Add(Pass);
		for (const TCHAR* Name : {TEXT("STMapInput_1"), TEXT("STMapInput_2")})
		{
			UVantorLensDistortionSTMapTextureInput* Input = NewObject<UVantorLensDistortionSTMapTextureInput>(Element);
			// The pass name is what FindInputPass goes by, so the two inputs need these exact
			// names.
			Input->PassName = Name;
			Element->Inputs.Add(Input);
			Inputs.Add(Input);
		}
	}

	// The behaviour drops its reference before the element is destroyed, and the base session goes
	// last because the element lives in its world.
	void TearDown() override
	{
		Behaviour().SetMainCompositingElement(nullptr);
		Element->Destroy();
		FCameraSession::TearDown();
	}

	ACompositingElement* Element = nullptr;
	UCompositingElementMaterialPass* Pass = nullptr;
	// Filled in the order of SetUp: index 0 is STMapInput_1 and index 1 is STMapInput_2.
	TArray<UVantorLensDistortionSTMapTextureInput*> Inputs;
};

TEST_F(SimulcamLensDistortion, TheMainElementIsFoundByLabelIgnoringCase)
{
	EXPECT_EQ(Behaviour().FindMainCompositingElement(), Element);
	// Finding the element doesn't make it the main one, which is why the tests below pass the
	// result to SetMainCompositingElement.
	EXPECT_EQ(Behaviour().GetMainCompositingElement(), nullptr);
}

TEST_F(SimulcamLensDistortion, ParametersReachTheLensPassAndTheMapInputs)
{
	Behaviour().SetMainCompositingElement(Behaviour().FindMainCompositingElement());
	FLensProfileSettings Lens = CoefficientLens(EDistortionMode::STMap);
	// With the advanced model off the single STMap is used, and both inputs get it with a lerp of
	// 0.
	Lens.STMap = NewObject<UTexture2D>(GetTransientPackage());
	Camera()->ApplyLensDistortion(Lens);

	const TMap<FName, float>& Overrides = Pass->Material.ScalarParamOverrides;
	// FindRef gives 0 for a name that isn't there, so only Contains can tell that the squeeze was
	// never written.
	EXPECT_FALSE(Overrides.Contains(TEXT("Squeeze Ratio")));
	EXPECT_FLOAT_EQ(Overrides.FindRef(TEXT("Overscan Factor")), 1.3f);
	EXPECT_FLOAT_EQ(Overrides.FindRef(TEXT("k1")), 0.0f);
	EXPECT_FLOAT_EQ(Overrides.FindRef(TEXT("Cx")), 0.5f);
	EXPECT_FLOAT_EQ(Overrides.FindRef(TEXT("STmap_1?")), 1.0f);
	EXPECT_FLOAT_EQ(Overrides.FindRef(TEXT("STMap_Lerp")), 0.0f);
	EXPECT_EQ(Inputs[0]->GenerateInput(), Lens.STMap);
	EXPECT_EQ(Inputs[1]->GenerateInput(), Lens.STMap);

	// Leaving map mode has to clear the inputs; otherwise the composite would go on reading the
	// previous lens's map.
	Camera()->ApplyLensDistortion(CoefficientLens(EDistortionMode::Coefficients));
	EXPECT_EQ(Inputs[0]->GenerateInput(), nullptr);
	EXPECT_FLOAT_EQ(Pass->Material.ScalarParamOverrides.FindRef(TEXT("k2")), 0.2f);
}

TEST_F(SimulcamLensDistortion, TheMapInputsGiveTheLaterOfTwoLensesMaps)
{
	Behaviour().SetMainCompositingElement(Behaviour().FindMainCompositingElement());
	FLensProfileSettings First = CoefficientLens(EDistortionMode::STMap);
	First.STMap = NewObject<UTexture2D>(GetTransientPackage());
	FLensProfileSettings Second = CoefficientLens(EDistortionMode::STMap);
	Second.STMap = NewObject<UTexture2D>(GetTransientPackage());

	Camera()->ApplyLensDistortion(First);
	Camera()->ApplyLensDistortion(Second);

	// Looked up by name through the element and not through the fixture's array, to show that the
	// element's own passes carry the later map.
	EXPECT_EQ(Cast<UCompositingElementInput>(Element->FindInputPass(TEXT("STMapInput_1")))->GenerateInput(), Second.STMap);
	EXPECT_EQ(Cast<UCompositingElementInput>(Element->FindInputPass(TEXT("STMapInput_2")))->GenerateInput(), Second.STMap);
}

// The lens that held the map may let it go while the composite still reads it.
TEST_F(SimulcamLensDistortion, AMapInputKeepsTheMapItHandsOutFromTheCollector)
{
	Behaviour().SetMainCompositingElement(Behaviour().FindMainCompositingElement());
	FLensProfileSettings Lens = CoefficientLens(EDistortionMode::STMap);
	Lens.STMap = NewObject<UTexture2D>(GetTransientPackage());
	// Weak, so that watching the map doesn't keep it alive.
	const TWeakObjectPtr<UTexture> Map = Lens.STMap;
	Camera()->ApplyLensDistortion(Lens);
	// The local lens lets go, so the map's survival of the collection depends on the input that
	// hands it out.
	Lens.STMap = nullptr;

	Frame->CollectGarbage();

	ASSERT_TRUE(Map.IsValid());
	EXPECT_EQ(Inputs[0]->GenerateInput(), Map.Get());
	// Being a reflected property lets the collector see the reference, and the transient flag
	// keeps the map from being saved with the element.
	EXPECT_TRUE(UVantorLensDistortionSTMapTextureInput::StaticClass()->FindPropertyByName(TEXT("STMapTexture"))->HasAnyPropertyFlags(CPF_Transient));
}

TEST_F(SimulcamLensDistortion, SimulcamRenderTargetWithAndWithoutAnElement)
{
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
	// Starts from another size, so the 1920 by 1080 below must come from SetSimulcamRT. The target
	// gets its own 2048 square whatever the element's resolution.
	Element->SetRenderResolution(FIntPoint(640, 480));
	Behaviour().SetSimulcamRT(Target, Element);
	EXPECT_EQ(Element->GetRenderResolution(), FIntPoint(1920, 1080));
	EXPECT_EQ(Target->SizeX, 2048);
	EXPECT_EQ(Target->SizeY, 2048);
	EXPECT_EQ(Behaviour().GetSimulcamRT(), Target);

	// Null for both clears the stored target and must cope with having no element to resize.
	Behaviour().SetSimulcamRT(nullptr, nullptr);
	EXPECT_EQ(Behaviour().GetSimulcamRT(), nullptr);
}
