// The profile editor's preview: the edited profile on the camera actor with a checkerboard, a
// previewed output format and a frame line over the panel's own viewport, and the question that
// stores a lens's ST maps at the precision the distortion needs.
#include "ProfileAssets/ProfileEditorSession.h"

#include "CameraMode/CameraPicture.h"
#include "Interfaces/IPluginManager.h"
#include "AssetEditor/SCompPreviewImage.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/Texture2D.h"
#include "LevelEditorViewport.h"
#include "ListInput.h"
#include "NumericInput.h"
#include "PropertyHandle.h"
#include "StageActors.h"
#include "Rendering/DrawElements.h"
#include "Slate/SceneViewport.h"
#include "VantorFunctions.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SSlider.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// Only the name and the resolution are set; every other field keeps its default.
	FOutputFormat Format(const TCHAR* Name, double Width, double Height)
	{
		FOutputFormat Made;
		Made.Name = Name;
		Made.OutputResolution = FVector2D(Width, Height);
		return Made;
	}

	// Drives the profile editor through its widgets and reads the outcome from the camera actor,
	// the panel's working copies and the painted elements. Changes reach those places as frames
	// run, so the helpers that click or write a value run at least one frame before they return.
	// An ASSERT that fails inside a helper ends only that helper, not the test.
	class FProfilePreview : public FProfileEditorSession
	{
	protected:
		// Creates the asset through the runtime's delegate and not by hand. The result is null
		// when creation fails, so check it before use.
		UVantorCameraProfile* MakeCamera(const FString& Name, const TArray<FOutputFormat>& Formats)
		{
			FCameraProfileSettings Settings;
			Settings.Name = Name;
			Settings.Formats = Formats;
			UVantorCameraProfile* Camera = FVantorRuntimeDelegates::OnCreateCameraProfileAsset.Execute(Settings, true, Name, Folder);
			// The editor takes the new asset in (and puts the equipment back on the camera) first.
			Run(2);
			return Camera;
		}

		// Asked for anew on each call and not cached, so a test sees the actor the runtime refers
		// to at that moment.
		AVantorVirtualCameraActor* Actor() const { return FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference().Get(); }

		void Run(int32 Frames = 1)
		{
			for (int32 Index = 0; Index < Frames; ++Index) Frame->Run(0.1f);
		}

		// The widget of that type nearest to a label. A shared reference cannot be null, so a miss
		// is recorded as a failure and the null widget is returned in its place.
		TSharedRef<SWidget> Around(const FString& Text, const FString& Type)
		{
			const TSharedPtr<SWidget> Found = SlateTest::FindWidgetOfTypeNearText(Text, Type);
			if (!Found) ADD_FAILURE() << "no " << TCHAR_TO_UTF8(*Type) << " around \"" << TCHAR_TO_UTF8(*Text) << "\"";
			return Found ? Found.ToSharedRef() : SNullWidget::NullWidget;
		}

		// Clicks and so toggles: a second call with the same label switches the box off again.
		void Tick(const FString& Label)
		{
			ASSERT_TRUE(SlateTest::Click(Around(Label, TEXT("SCheckBox"))));
			Run();
		}

		// The option is found by its text in the opened menu, not by a fixed row, so the tests
		// don't depend on the order of the list. The two frames let the menu come up before its
		// rows are searched.
		void Choose(const FString& Label, const FString& Option)
		{
			const TSharedRef<SComboButton> Combo = StaticCastSharedRef<SComboButton>(Around(Label, TEXT("DropdownList")));
			ASSERT_TRUE(SlateTest::OpenCombo(Combo));
			Run(2);
			const int32 Row = SlateTest::ComboRowShowing(*Combo, Option);
			ASSERT_NE(Row, INDEX_NONE) << TCHAR_TO_UTF8(*Option);
			ASSERT_TRUE(SlateTest::PickComboRow(Combo, Row, SlateTest::EComboPick::Click));
			Run();
		}

		// What the drop-down shows as its choice.
		FString Chosen(const FString& Label)
		{
			// The first text block inside the drop-down is taken as its choice; without one the
			// result is an empty string.
			const TArray<TSharedRef<SWidget>> Texts = SlateTest::FindWidgetsOfType(Around(Label, TEXT("DropdownList")), TEXT("STextBlock"));
			return Texts.IsEmpty() ? FString() : StaticCastSharedRef<STextBlock>(Texts[0])->GetText().ToString();
		}

		// The frame-line outline: the box and the border drawn in it at the last paint.
		TSharedPtr<SBox> FramelineBox() const
		{
			// The outline has no name to search for, so it is recognised by its place: a border in
			// a box whose parent is an overlay. The first match wins, and a change to that nesting
			// in the panel has to be followed here.
			for (const TSharedRef<SWidget>& Border : SlateTest::FindWidgetsOfType(Editor->GetPanel().ToSharedRef(), TEXT("SBorder")))
			{
				const TSharedPtr<SWidget> Parent = Border->GetParentWidget();
				if (Parent && Parent->GetType() == TEXT("SBox") && Parent->GetParentWidget() && Parent->GetParentWidget()->GetType() == TEXT("SOverlay")) return StaticCastSharedPtr<SBox>(Parent);
			}
			return nullptr;
		}

		// Null stands for "no outline", whether the box is missing, not visible, or drew no box
		// element at the last paint. Run a frame after a change, or this reads the paint from
		// before it.
		const FSlateDrawElement* PaintedOutline() const
		{
			const TSharedPtr<SBox> Box = FramelineBox();
			if (!Box || Box->GetVisibility() != EVisibility::Visible) return nullptr;
			for (const FSlateDrawElement* Element : SlateTest::LastPaintedElements(*Box->GetChildren()->GetChildAt(0)))
			{
				if (Element->GetElementType() == FSlateDrawElement::EElementType::ET_Box) return Element;
			}
			return nullptr;
		}

		// A preview of exactly 1000 by 1000 pixels, whatever the window gives it.
		void PreviewIn1000By1000()
		{
			// The sizes expected by the frame-line tests are worked out from this square, so call
			// this before reading any of them.
			Panel().GetPreviewSceneViewport()->SetFixedViewportSize(1000, 1000);
			Run();
		}

		// A texture in a package of its own. Standalone keeps it from being collected while
		// nothing refers to it.
		static UTexture2D* MakeTexture(const FString& Name, TextureCompressionSettings Compression)
		{
			UPackage* Package = CreatePackage(*PackageOf(Name));
			UTexture2D* Texture = NewObject<UTexture2D>(Package, FName(Name), RF_Public | RF_Standalone);
			Texture->CompressionSettings = Compression;
			// Starts clean, so that a dirty package later on can only come from what the test did.
			Package->SetDirtyFlag(false);
			return Texture;
		}

		// The lens view's row written back as it reads, as a picker choosing the same does.
		void EditLensRowUnchanged(const FString& Path)
		{
			// Going through the row's handle makes this an edit like any other, although the value
			// stays the same. The tests use it to set off the panel's response to a change without
			// changing anything.
			const TSharedPtr<IPropertyHandle> Handle = LensRow(Path).Handle;
			ASSERT_TRUE(Handle);
			FString Text;
			ASSERT_EQ(Handle->GetValueAsFormattedString(Text), FPropertyAccess::Success);
			ASSERT_EQ(Handle->SetValueFromFormattedString(Text), FPropertyAccess::Success);
			Run();
		}
	};
}

TEST_F(FProfilePreview, ACameraWithoutTheEquippedFormatPreviewsItUntilAPickAndALensEditorHasNoFormatRow)
{
	// Read before the camera is made, and compared with later: neither "Wide" nor "Square" is this
	// format.
	const FOutputFormat Equipped = UVantorFunctions::GetFormat(UVantorFunctions::GetEquippedFormat());
	UVantorCameraProfile* Camera = MakeCamera(TEXT("TwoFormats"), {Format(TEXT("Wide"), 2048, 858), Format(TEXT("Square"), 1080, 1080)});
	ASSERT_TRUE(Camera);
	Open(nullptr, Camera);
	ASSERT_TRUE(Actor());
	ASSERT_TRUE(Actor()->GetPreviewOutputFormat());
	// Until a pick, the actor and the drop-down differ on purpose: the actor previews the equipped
	// format while the drop-down shows the first of the camera's own.
	EXPECT_EQ(Actor()->GetPreviewOutputFormat()->Name, Equipped.Name);
	EXPECT_EQ(Actor()->GetPreviewOutputFormat()->OutputResolution, Equipped.OutputResolution);
	EXPECT_EQ(Chosen(TEXT("Preview Output Format")), TEXT("Wide")) << "the index stays at the first format";
	// Cleared so that the check after the pick sees only what the pick did.
	Camera->GetOutermost()->SetDirtyFlag(false);

	Choose(TEXT("Preview Output Format"), TEXT("Square"));
	ASSERT_TRUE(Actor()->GetPreviewOutputFormat());
	EXPECT_EQ(Actor()->GetPreviewOutputFormat()->Name, TEXT("Square"));
	EXPECT_EQ(Chosen(TEXT("Preview Output Format")), TEXT("Square"));
	EXPECT_FALSE(Camera->GetOutermost()->IsDirty()) << "a pick is no edit of the asset";
	// The camera's editor is closed and released before the fixture opens one for the lens.
	CloseAsTheUser();
	Editor.Reset();

	UVantorLensProfile* Lens = MakeLens(TEXT("PreviewedLens"));
	Open(Lens);
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("Preview Output Format")));
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Preview Frameline")));
	ASSERT_TRUE(Actor()->GetPreviewOutputFormat());
	EXPECT_EQ(Actor()->GetPreviewOutputFormat()->Name, Equipped.Name);
}

TEST_F(FProfilePreview, TheCheckerboardStandsInFrontOfTheLensMovesWithItsOffsetAndGoesWithItsSwitch)
{
	Open(MakeLens(TEXT("CheckerLens")));
	AVantorVirtualCameraActor* Camera = Actor();
	ASSERT_TRUE(Camera);
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("Show only checkerboard"))) << "collapsed while the checkerboard is off";

	Tick(TEXT("Show checkerboard"));
	EXPECT_TRUE(Camera->bShowCheckerboard);
	UStaticMeshComponent* Plane = Camera->GetCheckerboardPlane();
	ASSERT_TRUE(Plane);
	EXPECT_EQ(Plane->GetFName(), FName(TEXT("CheckerboardPlane")));
	EXPECT_EQ(Plane->GetAttachParent(), Camera->GetRootComponent());
	EXPECT_TRUE(Camera->GetInstanceComponents().Contains(Plane)) << "listed with the actor's own components";
	// The default distance of 1500 lies along the actor's X axis, with no sideways or vertical
	// shift.
	EXPECT_EQ(Plane->GetRelativeLocation(), FVector(1500.0, 0.0, 0.0));
	EXPECT_TRUE(Plane->GetRelativeRotation().Equals(FRotator(0.0, 90.0, 90.0), 1e-6)) << TCHAR_TO_UTF8(*Plane->GetRelativeRotation().ToString());
	EXPECT_TRUE(Plane->GetStaticMesh());

	// The slider runs from 0 to 1 over a distance of 20000, so 0.25 gives 5000 and the default
	// 1500 reads as 0.075.
	const TSharedRef<SSlider> Offset = StaticCastSharedRef<SSlider>(Around(TEXT("Checkerboard offset"), TEXT("SSlider")));
	ASSERT_TRUE(SlateTest::DragSliderTo(Offset, 0.25f));
	Run();
	EXPECT_NEAR(Camera->CheckerboardDistance, 5000.0f, 1.0f);
	EXPECT_NEAR(Plane->GetRelativeLocation().X, 5000.0, 1.0);
	EXPECT_TRUE(Plane->GetRelativeRotation().Equals(FRotator(0.0, 90.0, 90.0), 1e-6));

	// A bystander in the scene: it shows whether "Show only checkerboard" hides other actors and
	// brings them back.
	AActor* Other = StageTest::SpawnBasicShape(*Frame->GetEditorWorld(), TEXT("Cube"), FTransform(FVector(3000.0, 0.0, 0.0)), nullptr);
	ASSERT_TRUE(Other);
	Run();
	Tick(TEXT("Show only checkerboard"));
	EXPECT_TRUE(Camera->bShowOnlyCheckerboard);
	EXPECT_TRUE(Other->IsTemporarilyHiddenInEditor());
	// The plane belongs to the camera actor, so hiding that actor would take the checkerboard away
	// with the rest.
	EXPECT_FALSE(Camera->IsTemporarilyHiddenInEditor());
	Tick(TEXT("Show only checkerboard"));
	EXPECT_FALSE(Camera->bShowOnlyCheckerboard);
	EXPECT_FALSE(Other->IsTemporarilyHiddenInEditor());

	// The second switch is left on while the first goes off, to show that switching off the
	// checkerboard also resets "show only" and unhides the scene.
	Tick(TEXT("Show only checkerboard"));
	Tick(TEXT("Show checkerboard"));
	EXPECT_FALSE(Camera->bShowCheckerboard);
	EXPECT_FALSE(Camera->bShowOnlyCheckerboard);
	EXPECT_EQ(Camera->GetCheckerboardPlane(), nullptr);
	// The pointer taken earlier now refers to a destroyed component; the actor not only let go of
	// the plane but destroyed it.
	EXPECT_FALSE(IsValid(Plane));
	EXPECT_FALSE(Other->IsTemporarilyHiddenInEditor()) << "the scene comes back with the plane's removal";
	EXPECT_EQ(Camera->CheckerboardDistance, 1500.0f);
	EXPECT_NEAR(Offset->GetValue(), 1500.0f / 20000.0f, 1e-6) << "the slider reads the reset distance";
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("Show only checkerboard")));
}

TEST_F(FProfilePreview, RemovingTheLensSettingsTakesTheCheckerboardAlongOnlyWhenAsked)
{
	Open(MakeLens(TEXT("RemovedLens")));
	AVantorVirtualCameraActor* Camera = Actor();
	ASSERT_TRUE(Camera);
	Tick(TEXT("Show checkerboard"));
	ASSERT_TRUE(Camera->GetCheckerboardPlane());
	// Moved off the default first, so that reading 1500 at the end proves a reset.
	Camera->CheckerboardDistance = 800.0f;
	// The flag decides about the plane: false leaves it standing, true removes it together with
	// its switch and distance.
	Camera->RemoveCameraLensSettings(false);
	EXPECT_TRUE(Camera->GetCheckerboardPlane());
	Camera->RemoveCameraLensSettings(true);
	EXPECT_EQ(Camera->GetCheckerboardPlane(), nullptr);
	EXPECT_FALSE(Camera->bShowCheckerboard);
	EXPECT_EQ(Camera->CheckerboardDistance, 1500.0f);
	Camera->RemoveCheckerboardPlane();
	Camera->UpdateCheckerboardTransform();
	EXPECT_EQ(Camera->GetCheckerboardPlane(), nullptr) << "without a plane both do nothing";
}

TEST_F(FProfilePreview, TheStagedCheckerboardShowsItsSquaresInTheCamerasView)
{
	// The checkerboard's material comes from the plug-in's content, which has to be mounted before
	// the plane asks for it.
	ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")));
	Open(MakeLens(TEXT("SquaresLens")));
	AVantorVirtualCameraActor* Camera = Actor();
	ASSERT_TRUE(Camera);
	FCameraPicture Picture(Camera, FIntPoint(480, 270));
	// The baseline: without dark squares in the picture before, those counted later must come from
	// the plane.
	const TArray<FColor> Before = Picture.Render(*Frame);
	EXPECT_EQ(Picture.Count(Before, &FCameraPicture::IsDarkSquare), 0);
	Tick(TEXT("Show checkerboard"));
	ASSERT_TRUE(Camera->GetCheckerboardPlane());
	const UMaterialInterface* Material = Camera->GetCheckerboardPlane()->GetMaterial(0);
	ASSERT_TRUE(Material) << "the staged plug-in holds the checkerboard";
	EXPECT_EQ(Material->GetPathName(), TEXT("/Vantor/Materials/Mat_VN_Checkerboard.Mat_VN_Checkerboard"));
	const TArray<FColor> Shown = Picture.Render(*Frame);
	// Out of 480 by 270, or 129600 pixels, more than 100 of each kind are enough. The exact number
	// depends on view and sampling and is not fixed here.
	EXPECT_GT(Picture.Count(Shown, &FCameraPicture::IsLightSquare), 100) << "light squares";
	EXPECT_GT(Picture.Count(Shown, &FCameraPicture::IsDarkSquare), 100) << "dark squares";
}

TEST_F(FProfilePreview, TheFramelineIsTheLargestOutlineOfItsAspectInsideTheFormatsPicture)
{
	UVantorCameraProfile* Camera = MakeCamera(TEXT("HD"), {Format(TEXT("HD"), 1920, 1080)});
	ASSERT_TRUE(Camera);
	Open(nullptr, Camera);
	Choose(TEXT("Preview Output Format"), TEXT("HD"));
	// The format's 16:9 picture is 1000 wide in this preview and 1000 * 9 / 16 = 562.5 high.
	PreviewIn1000By1000();
	EXPECT_EQ(PaintedOutline(), nullptr) << "no outline with \"None\"";

	Choose(TEXT("Preview Frameline"), TEXT("16:9"));
	// A 16:9 line in a 16:9 picture fills it completely.
	const FVector2D Size = Panel().GetFramelineBoxSize();
	EXPECT_NEAR(Size.X, 1000.0, 0.01);
	EXPECT_NEAR(Size.Y, 562.5, 0.01);
	const FSlateDrawElement* Outline = PaintedOutline();
	ASSERT_TRUE(Outline);
	const FSlateBrush& Brush = Outline->GetBrush();
	EXPECT_EQ(Brush.DrawAs, ESlateBrushDrawType::Border);
	EXPECT_EQ(Brush.Margin, FMargin(2.0f));
	EXPECT_EQ(Outline->GetTint(), FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
	const FPaintGeometry& Painted = Outline->GetPaintGeometry();
	const FGeometry& Area = FramelineBox()->GetParentWidget()->GetCachedGeometry();
	// Centred means that the gap on the left is half of the width left over. Both sides are
	// measured from the overlay's corner, with half a pixel allowed for rounding.
	EXPECT_NEAR(Painted.DrawPosition.X - Area.GetAbsolutePosition().X, (Area.GetLocalSize().X - Painted.DrawSize.X) / 2.0, 0.5) << "centred";
	EXPECT_NEAR(Painted.DrawPosition.Y - Area.GetAbsolutePosition().Y, (Area.GetLocalSize().Y - Painted.DrawSize.Y) / 2.0, 0.5);

	// Every other ratio of the table, inside the same 1000 by 562.5 picture.
	const struct
	{
		// Whichever side runs out first sets the size. 4:3 is narrower than the picture, so the
		// height holds: 562.5 * 4 / 3 = 750. The other two are wider, so the width holds: 1000 /
		// 2.39 is about 418.4, and 1000 / 2 = 500.
		const TCHAR* Label;
		double Width;
		double Height;
	} Cases[] = {{TEXT("4:3"), 750.0, 562.5}, {TEXT("2.39:1"), 1000.0, 1000.0 / 2.39}, {TEXT("2:1"), 1000.0, 500.0}};
	for (const auto& Case : Cases)
	{
		Choose(TEXT("Preview Frameline"), Case.Label);
		EXPECT_NEAR(Panel().GetFramelineBoxSize().X, Case.Width, 0.01) << TCHAR_TO_UTF8(Case.Label);
		EXPECT_NEAR(Panel().GetFramelineBoxSize().Y, Case.Height, 0.01) << TCHAR_TO_UTF8(Case.Label);
	}
	Choose(TEXT("Preview Frameline"), TEXT("None"));
	EXPECT_EQ(PaintedOutline(), nullptr);
}

TEST_F(FProfilePreview, AnAnamorphicLensWidensThePictureTheFramelineFits)
{
	FLensProfileSettings Settings;
	Settings.Name = TEXT("Anamorphic");
	Settings.LensType = ELensType::Anamorphic;
	Settings.SqueezeRatio = 2.0f;
	UVantorLensProfile* Lens = FVantorRuntimeDelegates::OnCreateLensProfileAsset.Execute(Settings, Settings.Name, Folder);
	ASSERT_TRUE(Lens);
	// The squeeze comes from the equipped lens, not from the camera being edited, so the lens is
	// equipped before the editor opens.
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Lens->ID));
	UVantorCameraProfile* Camera = MakeCamera(TEXT("HD"), {Format(TEXT("HD"), 1920, 1080)});
	Open(nullptr, Camera);
	PreviewIn1000By1000();
	Choose(TEXT("Preview Frameline"), TEXT("16:9"));
	// A squeeze of 2 turns 16:9 into 32:9, a picture of 1000 by 281.25. The 16:9 line is now
	// limited by that height: 281.25 * 16 / 9 = 500.
	EXPECT_NEAR(Panel().GetFramelineBoxSize().X, 500.0, 0.01);
	EXPECT_NEAR(Panel().GetFramelineBoxSize().Y, 281.25, 0.01);
}

TEST_F(FProfilePreview, AStaleFormatIndexPreviewsTheFirstFormatAndAFormatWithoutResolutionFramesThePreviewItself)
{
	// The middle format has a height of 0, where width divided by height gives no usable aspect.
	UVantorCameraProfile* Camera = MakeCamera(TEXT("ThreeFormats"), {Format(TEXT("HD"), 1920, 1080), Format(TEXT("Sensor"), 1920, 0), Format(TEXT("Scope"), 2048, 858)});
	ASSERT_TRUE(Camera);
	Open(nullptr, Camera);
	PreviewIn1000By1000();
	Choose(TEXT("Preview Frameline"), TEXT("16:9"));

	// A format whose height is 0 has no aspect to fit: the frame line fits the preview.
	Choose(TEXT("Preview Output Format"), TEXT("Sensor"));
	// The whole 1000 by 1000 preview is framed here; 16:9 in that square is again 1000 by 562.5.
	EXPECT_NEAR(Panel().GetFramelineBoxSize().X, 1000.0, 0.01);
	EXPECT_NEAR(Panel().GetFramelineBoxSize().Y, 562.5, 0.01);

	// The formats edited down to the first one while the third is previewed.
	Choose(TEXT("Preview Output Format"), TEXT("Scope"));
	ASSERT_EQ(Actor()->GetPreviewOutputFormat()->Name, TEXT("Scope"));
	const TSharedPtr<IPropertyHandle> Formats = CameraRow(TEXT("Formats")).Handle;
	ASSERT_TRUE(Formats);
	FString First;
	// The array is written as text: the first element's own text in one more pair of parentheses
	// is an array of just that element.
	ASSERT_EQ(Formats->GetChildHandle(0)->GetValueAsFormattedString(First), FPropertyAccess::Success);
	ASSERT_EQ(Formats->SetValueFromFormattedString(TEXT("(") + First + TEXT(")")), FPropertyAccess::Success);
	Run();
	ASSERT_EQ(Panel().GetCameraWorkingCopy().Formats.Num(), 1);
	ASSERT_TRUE(Actor()->GetPreviewOutputFormat());
	// Index 2 no longer exists in an array of one, so the preview falls back to index 0 instead of
	// reading past the end.
	EXPECT_EQ(Actor()->GetPreviewOutputFormat()->Name, TEXT("HD"));
	EXPECT_EQ(Chosen(TEXT("Preview Output Format")), TEXT("HD"));
	EXPECT_NEAR(Panel().GetFramelineBoxSize().Y, 562.5, 0.01);

	// Without any format nothing is previewed, and the preview itself is framed; the rows of the
	// formats that went read nothing of their freed memory.
	const TSharedPtr<IPropertyHandle> GoneName = Formats->GetChildHandle(0)->GetChildHandle(TEXT("Name"));
	ASSERT_TRUE(GoneName && GoneName->IsValidHandle());
	ASSERT_EQ(Formats->SetValueFromFormattedString(TEXT("()")), FPropertyAccess::Success);
	// The old handle has to know that its element is gone: it reports itself invalid, and a read
	// fails instead of returning text.
	EXPECT_FALSE(GoneName->IsValidHandle());
	FString GoneText;
	EXPECT_EQ(GoneName->GetValueAsFormattedString(GoneText), FPropertyAccess::Fail);
	Run();
	EXPECT_TRUE(Panel().GetCameraWorkingCopy().Formats.IsEmpty());
	// With no format left to hand over, the actor still holds the last one it was given, while the
	// frame line goes by the preview's size.
	EXPECT_EQ(Actor()->GetPreviewOutputFormat()->Name, TEXT("HD"));
	EXPECT_NEAR(Panel().GetFramelineBoxSize().X, 1000.0, 0.01);
	// The camera has been edited, so the answer to the question on closing must be waiting before
	// the close.
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::No);
	CloseAsTheUser();
}

TEST_F(FProfilePreview, ALensChangeSanitisesOnlyWhatThePreviewDoesNotShowYetAndAlwaysMarksTheAsset)
{
	FLensProfileSettings Settings;
	Settings.Name = TEXT("SqueezedSpherical");
	Settings.LensType = ELensType::Spherical;
	// A squeeze that a spherical lens should not have; the edit below brings it to 1.
	Settings.SqueezeRatio = 1.5f;
	Settings.MaxFocalLength = 100.0f;
	UVantorLensProfile* Lens = FVantorRuntimeDelegates::OnCreateLensProfileAsset.Execute(Settings, Settings.Name, Folder);
	ASSERT_TRUE(Lens);
	// As a profile saved before the lens type was changed holds it.
	Lens->LensProfile.SqueezeRatio = 1.5f;
	Open(Lens);
	EXPECT_EQ(Panel().GetLensWorkingCopy().SqueezeRatio, 1.5f) << "opening sanitises nothing";

	// Editing one field sanitises the others too: the squeeze goes from 1.5 to 1.0 although only
	// the focal length was typed.
	TypeMinFocalLength(TEXT("35"));
	EXPECT_EQ(Panel().GetLensWorkingCopy().SqueezeRatio, 1.0f);
	EXPECT_EQ(LensRow(TEXT("SqueezeRatio")).Value, TEXT("1.0"));
	EXPECT_TRUE(Lens->GetOutermost()->IsDirty());

	// Cleared once more, because the first edit has already marked the package and would hide
	// whether the second one does.
	Lens->GetOutermost()->SetDirtyFlag(false);
	// The row already reads 35, so working copy and preview stay as they are and only the mark on
	// the package is new.
	EditLensRowUnchanged(TEXT("MinFocalLength"));
	EXPECT_EQ(Panel().GetLensWorkingCopy().MinFocalLength, 35.0f);
	EXPECT_TRUE(Lens->GetOutermost()->IsDirty()) << "an unchanged preview still marks the asset";
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::No);
	CloseAsTheUser();
}

TEST_F(FProfilePreview, YesToTheSTMapQuestionStoresThatTextureAtHighPrecisionRebuiltAndDirty)
{
	const FString Question = TEXT("Looks like the STMap has a different compression than HDR High Precision (RGBA32F), would you like to modify it?");
	UTexture2D* Map = MakeTexture(TEXT("LowMap"), TC_Default);
	// Belongs to no lens. It shows that the answer reaches only the map the profile refers to.
	UTexture2D* Untouched = MakeTexture(TEXT("OtherMap"), TC_Default);
	FLensProfileSettings Settings;
	Settings.Name = TEXT("MappedLens");
	Settings.DistortionMode = EDistortionMode::STMap;
	Settings.STMap = Map;
	UVantorLensProfile* Lens = FVantorRuntimeDelegates::OnCreateLensProfileAsset.Execute(Settings, Settings.Name, Folder);
	ASSERT_TRUE(Lens);
	Open(Lens);
	// Drops whatever was shown up to now, so that the counts below cover the edits alone.
	UE::StandIn::TakeShownDialogs();
	// The number so far; a later, higher one shows that the texture's resource was built again
	// after the switch.
	const int32 Rebuilds = UE::StandIn::GetResourceUpdates(*Map);

	UE::StandIn::ScriptDialogAnswer(EAppReturnType::No);
	EditLensRowUnchanged(TEXT("STMap"));
	TArray<UE::StandIn::FShownDialog> Shown = UE::StandIn::TakeShownDialogs();
	ASSERT_EQ(Shown.Num(), 1);
	EXPECT_EQ(Shown[0].Type, EAppMsgType::YesNo);
	EXPECT_EQ(Shown[0].Message, Question);
	EXPECT_EQ(Map->CompressionSettings, TC_Default) << "No changes nothing";

	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
	// After a No the same edit asks again; the refusal is not remembered.
	EditLensRowUnchanged(TEXT("STMap"));
	Shown = UE::StandIn::TakeShownDialogs();
	ASSERT_EQ(Shown.Num(), 1);
	EXPECT_EQ(Map->CompressionSettings, TC_HDR_F32);
	EXPECT_GT(UE::StandIn::GetResourceUpdates(*Map), Rebuilds) << "rebuilt in the new format";
	EXPECT_TRUE(Map->GetOutermost()->IsDirty()) << "saved with its package";
	EXPECT_EQ(Untouched->CompressionSettings, TC_Default);
	EXPECT_FALSE(Untouched->GetOutermost()->IsDirty());
	EXPECT_EQ(Panel().GetLensWorkingCopy().STMap, Map);

	// No answer is scripted this time, as none should be needed.
	EditLensRowUnchanged(TEXT("STMap"));
	EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty()) << "a texture stored so already asks nothing";
}

TEST_F(FProfilePreview, YesToTheSTMapsQuestionStoresEveryMapOfTheTableThatDiffers)
{
	// Three starting points: one map already at the wanted precision, one at the default and one
	// in the other HDR format, which counts as different too.
	UTexture2D* Precise = MakeTexture(TEXT("PreciseMap"), TC_HDR_F32);
	UTexture2D* Near = MakeTexture(TEXT("NearMap"), TC_Default);
	UTexture2D* Far = MakeTexture(TEXT("FarMap"), TC_HDR);
	FLensProfileSettings Settings;
	Settings.Name = TEXT("MultiMapLens");
	Settings.DistortionMode = EDistortionMode::STMap;
	// With the advanced mode on, the table of maps is used in place of the single STMap.
	Settings.bUseAdvanced = true;
	Settings.STMaps.Add(50.0f, Precise);
	Settings.STMaps.Add(100.0f, Near);
	Settings.STMaps.Add(400.0f, Far);
	UVantorLensProfile* Lens = FVantorRuntimeDelegates::OnCreateLensProfileAsset.Execute(Settings, Settings.Name, Folder);
	ASSERT_TRUE(Lens);
	Open(Lens);
	UE::StandIn::TakeShownDialogs();

	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);
	EditLensRowUnchanged(TEXT("STMaps"));
	const TArray<UE::StandIn::FShownDialog> Shown = UE::StandIn::TakeShownDialogs();
	// One question covers the whole table, although two of its maps differ.
	ASSERT_EQ(Shown.Num(), 1);
	EXPECT_EQ(Shown[0].Message,
		TEXT("Looks like at least one of the STMaps has a different compression than HDR High Precision (RGBA32F), would you like to change all of them to HDR High Precision?"));
	for (UTexture2D* Map : {Near, Far})
	{
		EXPECT_EQ(Map->CompressionSettings, TC_HDR_F32) << TCHAR_TO_UTF8(*Map->GetName());
		EXPECT_TRUE(Map->GetOutermost()->IsDirty()) << TCHAR_TO_UTF8(*Map->GetName());
	}
	EXPECT_FALSE(Precise->GetOutermost()->IsDirty()) << "a map stored so already is left alone";

	// With all three maps stored alike, the same edit finds nothing left to ask about.
	EditLensRowUnchanged(TEXT("STMaps"));
	EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());
}
