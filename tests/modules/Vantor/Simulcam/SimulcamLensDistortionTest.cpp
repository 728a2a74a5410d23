// In Simulcam the composite bends the CG with the real lens: the staged composite material takes
// the virtual camera's distortion parameters, and the runtime's lens, written on the composite's
// pass and its ST-map inputs, bends the capture layers' edges while the media plate's video stays
// as the camera shot it.
#include "Simulcam/SimulcamScene.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "CameraMode/CoefficientLens.h"
#include "CameraMode/STMapLens.h"
#include "CineCameraComponent.h"
#include "Materials/Material.h"
#include "StageActors.h"
#include "VantorRuntimeBehaviour.h"

#include <cmath>
#include <cstdio>

// Named: the unity build puts other lens tests' helpers beside these.
namespace SimulcamLensDistortionTest
{
	using namespace SimulcamScene;

	constexpr FIntPoint PictureSize(960, 540);
	// The plate's video is opaque from this row down, see-through above.
	constexpr int32 PlateTop = PictureSize.Y * 3 / 4;

	TArray<FName> ParameterNames(const UMaterialInterface& Material, bool bTextures)
	{
		TArray<FMaterialParameterInfo> Infos;
		TArray<FGuid> Ids;
		if (bTextures) Material.GetAllTextureParameterInfo(Infos, Ids);
		else Material.GetAllScalarParameterInfo(Infos, Ids);
		TArray<FName> Names;
		for (const FMaterialParameterInfo& Info : Infos) Names.Add(Info.Name);
		return Names;
	}

	bool IsCg(FColor Pixel) { return Pixel.R > 100 && Pixel.G < 60 && Pixel.B < 60; }
	bool IsPlate(FColor Pixel) { return Pixel.G > 200 && Pixel.R < 50 && Pixel.B < 50; }

	// The first row from the top at which column X passes Test; -1 for none.
	int32 TopOf(const TArray<FColor>& Pixels, int32 X, bool (*Test)(FColor))
	{
		for (int32 Y = 0; Y < PictureSize.Y; ++Y)
		{
			if (Test(Pixels[Y * PictureSize.X + X])) return Y;
		}
		return -1;
	}

	// How far the top edge strays at the picture's middle from the line through its points a
	// fifth in from either side, in rows.
	double TopEdgeBow(const TArray<FColor>& Pixels, bool (*Test)(FColor))
	{
		const int32 Left = TopOf(Pixels, PictureSize.X / 5, Test), Middle = TopOf(Pixels, PictureSize.X / 2, Test), Right = TopOf(Pixels, PictureSize.X * 4 / 5, Test);
		if (Left < 0 || Middle < 0 || Right < 0) return 1e9;
		return Middle - (Left + Right) / 2.0;
	}

	class FSimulcamLensDistortion : public FSimulcamScene
	{
	protected:
		// The composite of a red board in the "Foreground" layer, in front of the camera with its
		// top edge across the picture, under a plate whose video is green below PlateTop.
		void StageTheComposite()
		{
			OpenPluginViewportInSimulcam();
			Runtime().CreateVantorCameraActor();
			AVantorVirtualCameraActor* Camera = Runtime().GetVantorCameraActorReference().Get();
			ASSERT_TRUE(Camera);
			Parent = Element(TEXT("VN_Compositing"));
			ACompositingElement* Plate = Element(TEXT("VN_Composure_MediaPlate"));
			ASSERT_TRUE(Parent && Plate);
			Parent->SetTargetCamera(Camera);
			Parent->SetRenderResolution(PictureSize);

			// Where the camera's own checkerboard stands, widened and raised.
			const FTransform Board = FTransform(FRotator(0.0, 90.0, 90.0), FVector(1500.0, 0.0, 200.0), FVector(24.0, 8.0, 1.0)) * Camera->GetCineCameraComponent()->GetComponentTransform();
			AActor* Cg = StageTest::SpawnBasicShape(*EditorWorld(), TEXT("Plane"), Board, StageTest::MakeColourMaterial(FLinearColor(1.0f, 0.0f, 0.0f)));
			ASSERT_TRUE(Cg);
			ASSERT_TRUE(Layers().AddActorToLayer(Cg, TEXT("Foreground")));

			TArray<FColor> Video;
			Video.SetNumZeroed(PictureSize.X * PictureSize.Y);
			for (int32 Index = PlateTop * PictureSize.X; Index < Video.Num(); ++Index) Video[Index] = FColor(0, 255, 0, 255);
			UTextureRenderTarget2D* Still = NewObject<UTextureRenderTarget2D>(Plate);
			Still->ResizeTarget(PictureSize.X, PictureSize.Y);
			UE::StandIn::DrawRenderTarget(*Still, MoveTemp(Video));
			UTextureCompositingInput* Feed = Cast<UTextureCompositingInput>(Plate->CreateNewInputPass(TEXT("Still"), UTextureCompositingInput::StaticClass()));
			ASSERT_TRUE(Feed);
			Feed->Texture = Still;
			Plate->bAutoRun = true;
			// The plate's keying and colour conversion are not what is measured here.
			for (UCompositingElementTransform* Transform : Plate->GetTransformsList()) Transform->bEnabled = false;
		}

		TArray<FColor> Composite() const
		{
			TArray<FColor> Pixels;
			FIntPoint Size;
			EXPECT_TRUE(UE::StandIn::ReadTexturePixels(Parent->RenderCompElement(false), Pixels, Size));
			EXPECT_EQ(Size, PictureSize);
			return Pixels;
		}

		static FVantorRuntimeBehaviour& Runtime() { return *FVantorRuntimeBehaviour::GetInstance(); }

		ACompositingElement* Parent = nullptr;
	};

	TEST_F(FSimulcamLensDistortion, TheStagedCompositeTakesTheDistortionMaterialsParametersAndItsTwoStMaps)
	{
		const UMaterialInterface* Composite = Cast<UMaterialInterface>(FSoftObjectPath(TEXT("/Vantor/Materials/Simulcam/Mat_VN_Composure_Inst")).TryLoad());
		const UMaterialInterface* Distortion = Cast<UMaterialInterface>(FSoftObjectPath(TEXT("/Vantor/Materials/LensDistortion/Mat_VN_AnamorphicDistortion")).TryLoad());
		ASSERT_TRUE(Composite && Distortion);
		const TArray<FName> Scalars = ParameterNames(*Composite, false);
		EXPECT_EQ(Scalars, ParameterNames(*Distortion, false));
		for (const TCHAR* Name : {TEXT("Squeeze Ratio"), TEXT("Overscan Factor"), TEXT("k1"), TEXT("k2"), TEXT("k3"), TEXT("p1"), TEXT("p2"), TEXT("Cx"), TEXT("Cy"), TEXT("Fx"),
				 TEXT("Fy"), TEXT("STmap_1?"), TEXT("STmap_2?"), TEXT("STMap_Lerp")})
		{
			EXPECT_TRUE(Scalars.Contains(FName(Name))) << TCHAR_TO_UTF8(Name);
		}
		EXPECT_EQ(ParameterNames(*Composite, true), (TArray<FName>{TEXT("STMap_1"), TEXT("STMap_2")}));
	}

	TEST_F(FSimulcamLensDistortion, TheLensBendsTheCompositesCgEdgeAndLeavesThePlatesVideoStraight)
	{
		StageTheComposite();
		ASSERT_TRUE(Parent);
		Runtime().ApplyLensDistortionForLensProfile(CoefficientLens(TEXT("SimulcamLens"), 0.0f));
		const TArray<FColor> Neutral = Composite();
		ASSERT_EQ(Neutral.Num(), PictureSize.X * PictureSize.Y);
		EXPECT_LE(std::abs(TopEdgeBow(Neutral, &IsCg)), 1.0) << "no distortion keeps the CG's edge straight";
		EXPECT_EQ(TopOf(Neutral, PictureSize.X / 2, &IsPlate), PlateTop);
		ASSERT_LT(TopOf(Neutral, PictureSize.X / 2, &IsCg), PictureSize.Y / 2) << "the CG's edge crosses the picture's top half";

		Runtime().ApplyLensDistortionForLensProfile(CoefficientLens(TEXT("SimulcamLens"), -0.3f));
		const UCompositingElementMaterialPass* Assemble = Cast<UCompositingElementMaterialPass>(Parent->FindTransformPass(TEXT("AssembleImageLayers")));
		ASSERT_TRUE(Assemble);
		EXPECT_EQ(Assemble->Material.ScalarParamOverrides.FindRef(TEXT("k1")), -0.3f);
		const TArray<FColor> Barrel = Composite();
		ASSERT_EQ(Barrel.Num(), PictureSize.X * PictureSize.Y);
		const double Bow = TopEdgeBow(Barrel, &IsCg);
		EXPECT_GT(std::abs(Bow), 3.0) << "the barrel bends the CG's edge";
		EXPECT_LT(std::abs(Bow), 1e6);
		EXPECT_LT(Bow, 0.0) << "a negative K1 is a barrel: the edge's ends are pulled toward the centre, below its middle";
		for (const int32 X : {PictureSize.X / 5, PictureSize.X / 2, PictureSize.X * 4 / 5})
		{
			EXPECT_EQ(TopOf(Barrel, X, &IsPlate), PlateTop) << "the plate's video is the real lens's already; column " << X;
		}
		std::printf("top edge bow of the composite's CG: barrel %.1f rows\n", Bow);
	}

	TEST_F(FSimulcamLensDistortion, AnStMapLensBendsTheCompositesCgEdgeAndLeavesThePlatesVideoStraight)
	{
		StageTheComposite();
		ASSERT_TRUE(Parent);
		Runtime().ApplyLensDistortionForLensProfile(CoefficientLens(TEXT("SimulcamLens"), -0.3f));
		const double CoefficientBow = TopEdgeBow(Composite(), &IsCg);

		for (const FCoefficientSTMap& Case : CoefficientSTMaps(-0.3f, PictureSize))
		{
			Runtime().ApplyLensDistortionForLensProfile(STMapLens(TEXT("SimulcamMappedLens"), Case.Map));
			const UCompositingElementMaterialPass* Assemble = Cast<UCompositingElementMaterialPass>(Parent->FindTransformPass(TEXT("AssembleImageLayers")));
			ASSERT_TRUE(Assemble);
			EXPECT_EQ(Assemble->Material.ScalarParamOverrides.FindRef(TEXT("k1")), 0.0f) << "an ST-map lens sends no coefficients";
			const TArray<FColor> Mapped = Composite();
			ASSERT_EQ(Mapped.Num(), PictureSize.X * PictureSize.Y);
			const double Bow = TopEdgeBow(Mapped, &IsCg);
			EXPECT_LT(Bow, -3.0) << Case.What << " bends the CG's edge into a barrel";
			EXPECT_NEAR(Bow, CoefficientBow, Case.Rows) << Case.What << ", as the coefficients it was made from do";
			for (const int32 X : {PictureSize.X / 5, PictureSize.X / 2, PictureSize.X * 4 / 5})
			{
				EXPECT_EQ(TopOf(Mapped, X, &IsPlate), PlateTop) << "the plate's video is the real lens's already; column " << X;
			}
			std::printf("top edge bow of the composite's CG: coefficients %.1f rows, their %s %.1f rows\n", CoefficientBow, Case.What, Bow);
		}
	}
}
