// The FBX camera of a take frames as the take's review: a take recorded with an anamorphic, a
// spherical or a lens whose own focal length is in use, reviewed on the plug-in's camera and
// exported through the real core, its file read back with assimp and the tests' own FBX reader.
#include "Export/ExportSession.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "CineCameraComponent.h"
#include "VantorFunctions.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/PkgApi.h"

#include "support/FbxNodeTree.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cmath>

using namespace Tessaly::API;

namespace
{
	class FExportLensFraming : public FExportSession
	{
	protected:
		static constexpr int32 TakeSteps = 4;

		// The lens and a 24 mm by 13.5 mm format equipped in the core, the operator at 38 mm.
		static void Equip(const Tessaly::LensProfile& Lens)
		{
			Tessaly::OutputFormat Format;
			Format.Name = String("Super 35 cut");
			Format.Width = 24.0f;
			Format.Height = 13.5f;
			Tessaly::AssetIdentifier LensId;
			PKG_SetLensProfile({}, &Lens, &LensId);
			Tessaly::CameraSettings Settings;
			CAM_GetCameraSettings(&Settings);
			Settings.OutputFormat = PKG_SetOutputFormat(0, &Format);
			Settings.LensProfile = LensId;
			ASSERT_TRUE(CAM_SetCameraSettings(&Settings));
			CAM_SetFocalLength(38.0f);
		}

		// The horizontal view of the plug-in's camera with the take in review at its start.
		float ReviewedView(const FVantorIdentifier& Take)
		{
			// The review page is shown, as when the operator picks the take there.
			GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = true;
			REV_SetReviewRecordingID(static_cast<int32>(Take.Identifier));
			EXPECT_TRUE(Behaviour().ReviewTools.NotifySelectionChange({Take}, false));
			EXPECT_EQ(UVantorFunctions::GetCurrentDisplayedRecording().Identifier, Take.Identifier);
			for (int32 Index = 0; Index < 3; ++Index) RunEditorFrame();
			FMinimalViewInfo View;
			Behaviour().GetVantorCameraActorReference()->GetCineCameraComponent()->GetCameraView(0.0f, View);
			Behaviour().ReviewTools.NotifySelectionChange({}, false);
			REV_SetReviewRecordingID(0);
			GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = false;
			return View.FOV;
		}

		// The horizontal view a reader computes from the exported file at each key: the film back
		// widened by its squeeze over the focal length.
		std::vector<double> ExportedViews(const FVantorIdentifier& Take, const std::filesystem::path& Folder)
		{
			const std::optional<std::filesystem::path> File = ExportedFbxFile(Take, Folder, TakeSteps - 1);
			if (!File) return {};

			Assimp::Importer Importer;
			const aiScene* Scene = Importer.ReadFile(File->string(), 0);
			EXPECT_TRUE(Scene && Scene->mNumCameras == 1) << Importer.GetErrorString();
			if (!Scene || Scene->mNumCameras != 1) return {};
			std::string Error;
			const std::optional<TessalyTest::FbxTree> Tree = TessalyTest::ReadFbxTree(*File, Error);
			EXPECT_TRUE(Tree) << Error;
			if (!Tree) return {};
			const TessalyTest::FbxDocumentView Document(*Tree);
			const TessalyTest::FbxTreeNode* Camera = Document.Object("NodeAttribute", Scene->mCameras[0]->mName.C_Str());
			EXPECT_TRUE(Camera);
			if (!Camera) return {};
			const auto Value = [Camera](const char* Name) {
				const TessalyTest::FbxTreeNode* Property = TessalyTest::FbxDocumentView::Property(*Camera, Name);
				return Property ? TessalyTest::AsDouble(Property->Values.at(4)) : 0.0;
			};
			const double FilmWidth = Value("FilmWidth") * 25.4 * Value("FilmSqueezeRatio");
			const TessalyTest::FbxTreeNode* Curve = Document.Curve(*Camera, "FocalLength", "FocalLength");
			EXPECT_TRUE(Curve);
			std::vector<double> Views;
			for (const double FocalLength : Curve ? TessalyTest::AsDoubles(Curve->Find("KeyValueFloat")->Values.at(0)) : std::vector<double>{})
			{
				Views.push_back(FMath::RadiansToDegrees(2.0 * std::atan(FilmWidth / (2.0 * FocalLength))));
			}
			return Views;
		}
	};

	Tessaly::LensProfile ZoomLens(uint8 Type, float Squeeze)
	{
		Tessaly::LensProfile Lens;
		Lens.Name = String("Zoom");
		Lens.FocusType = 1;
		Lens.MinFocalLength = 10.0f;
		Lens.MaxFocalLength = 200.0f;
		Lens.LensType = Type;
		Lens.SqueezeRatio = Squeeze;
		return Lens;
	}

	Tessaly::LensProfile OwnFocalLength(Tessaly::LensProfile Lens)
	{
		Lens.UseAdvanced = 1;
		Lens.UseLensFocalLength = 1;
		Lens.FxFyCurvePair.DefaultValue = {1.2f, 2.1f};
		return Lens;
	}

	TEST_F(FExportLensFraming, TheFbxCameraFramesAsTheReviewOfItsLens)
	{
		struct FCase
		{
			const char* Name;
			Tessaly::LensProfile Lens;
			float Expected; // the review's horizontal view, degrees
		};
		const FCase Cases[] = {
			{"2x anamorphic", ZoomLens(1, 2.0f), 64.55f},
			{"1.33x anamorphic", ZoomLens(1, 1.33f), FMath::RadiansToDegrees(2.0f * FMath::Atan(24.0f * 1.33f / 76.0f))},
			{"spherical", ZoomLens(0, 1.0f), 35.05f},
			// The lens's own focal length frames it: the film back over fx, whatever the operator's.
			{"own focal length", OwnFocalLength(ZoomLens(0, 1.0f)), FMath::RadiansToDegrees(2.0f * FMath::Atan(1.0f / 2.4f))},
			{"own focal length 2x anamorphic", OwnFocalLength(ZoomLens(1, 2.0f)), FMath::RadiansToDegrees(2.0f * FMath::Atan(2.0f / 2.4f))},
		};
		for (const FCase& Case : Cases)
		{
			Equip(Case.Lens);
			const FVantorIdentifier Take = RecordTake(Case.Name, TakeSteps);
			const float Reviewed = ReviewedView(Take);
			EXPECT_NEAR(Reviewed, Case.Expected, 0.01f) << Case.Name;
			const std::vector<double> Exported = ExportedViews(Take, ExportFolder / Case.Name);
			ASSERT_GT(Exported.size(), 1u) << Case.Name;
			for (size_t Index = 0; Index < Exported.size(); ++Index)
			{
				EXPECT_NEAR(Exported[Index], Reviewed, 1e-3) << Case.Name << " key " << Index;
			}
		}
	}

	// A spherical take at 38 mm on the 24 mm format frames 35.05 degrees in every image, the first
	// one included, whatever squeeze the camera showed before the export: a live 2x anamorphic
	// lens's, or a 2x review lens's while the take is reviewed through it.
	TEST_F(FExportLensFraming, EveryImageOfATakeHasTheTakesViewWhateverSqueezeCameBefore)
	{
		const float TakeView = 35.05f;
		Equip(ZoomLens(0, 1.0f));
		const FVantorIdentifier Take = RecordTake("Spherical", TakeSteps);
		const Tessaly::LensProfile Anamorphic = ZoomLens(1, 2.0f);
		const auto ExpectImagesOfTheTakesView = [&](const char* Name) {
			SCOPED_TRACE(Name);
			FMinimalViewInfo Before;
			Behaviour().GetVantorCameraActorReference()->GetCineCameraComponent()->GetCameraView(0.0f, Before);
			ASSERT_NEAR(Before.FOV, 64.55f, 0.01f) << "the camera shows the 2x squeeze before the export";
			const int32 CapturesBefore = DrawnCaptures().Num();
			ExportTakeInto(Take, 1, ExportFolder / Name, TakeSteps - 1);
			const TArray<UE::StandIn::FSceneCaptureView> Captures = DrawnCaptures();
			ASSERT_EQ(Captures.Num() - CapturesBefore, TakeSteps);
			for (int32 Index = CapturesBefore; Index < Captures.Num(); ++Index)
			{
				EXPECT_NEAR(Captures[Index].FOVAngle, TakeView, 0.01f) << "image " << Index - CapturesBefore;
			}
		};

		Equip(Anamorphic);
		for (int32 Index = 0; Index < 3; ++Index) RunEditorFrame();
		ExpectImagesOfTheTakesView("a live anamorphic lens");

		Tessaly::AssetIdentifier ReviewLens;
		PKG_SetLensProfile({}, &Anamorphic, &ReviewLens);
		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = true;
		REV_SetReviewRecordingID(static_cast<int32>(Take.Identifier));
		ASSERT_TRUE(Behaviour().ReviewTools.NotifySelectionChange({Take}, false));
		ASSERT_TRUE(REV_SetReviewLens(ReviewLens));
		for (int32 Index = 0; Index < 3; ++Index) RunEditorFrame();
		ExpectImagesOfTheTakesView("a review through a 2x review lens");
		Behaviour().ReviewTools.NotifySelectionChange({}, false);
		REV_SetReviewRecordingID(0);
		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = false;
	}
}
