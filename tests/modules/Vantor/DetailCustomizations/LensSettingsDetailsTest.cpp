// A structure view over the runtime's lens settings: the rows from its reflection, their
// categories and order, the edit conditions the record uses, and typed edits with their undo
// records and finished-changing events.
#include "DetailsViewSession.h"

#include "Records/VantorLensStructs.h"
#include "UObject/StructOnScope.h"
#include "Widgets/Input/SSpinBox.h"

namespace
{
	// Owns one settings struct and a view that edits it in place. Lens() refers to that same
	// memory, so a test can change a value behind the view or read what an edit in the view wrote.
	class LensSettingsDetails : public FDetailsViewSession
	{
	protected:
		void SetUp() override
		{
			FDetailsViewSession::SetUp();
			// FStructOnScope allocates and constructs the struct, so the rows start from its
			// default values, such as the name "Unnamed Lens".
			Settings = MakeShared<FStructOnScope>(FLensProfileSettings::StaticStruct());
			Details = PropertyEditor().CreateStructureDetailView(FDetailsViewArgs(), FStructureDetailsViewArgs(), Settings, FText::FromString(TEXT("Lens")));
			Details->GetOnFinishedChangingPropertiesDelegate().AddLambda(
				[this](const FPropertyChangedEvent& Event) { Finished.Add(Event.GetMemberPropertyName().ToString()); });
			Show(Details->GetWidget().ToSharedRef());
		}

		void TearDown() override
		{
			// The window still holds the widget here; the base class then closes it.
			Details.Reset();
			FDetailsViewSession::TearDown();
		}

		FLensProfileSettings& Lens() { return *reinterpret_cast<FLensProfileSettings*>(Settings->GetStructMemory()); }
		UE::StandIn::FDetailRowState Row(const FString& Path) const { return UE::StandIn::FindDetailRow(*Details->GetDetailsView(), Path); }
		// A row whose edit condition fails is still found but is not visible, so both parts are
		// needed to tell whether the user sees it.
		bool Shows(const FString& Path) const { return Row(Path).bFound && Row(Path).Visibility == EVisibility::Visible; }

		TSharedPtr<FStructOnScope> Settings;
		TSharedPtr<IStructureDetailsView> Details;
		TArray<FString> Finished;
	};
}

TEST_F(LensSettingsDetails, EditablePropertiesShowUnderTheirCategoriesInDeclarationOrder)
{
	const TArray<FString> Paths = UE::StandIn::GetDetailRowPaths(*Details->GetDetailsView());
	const TArray<FString> FirstRows = {TEXT("Name"), TEXT("Manufacturer"), TEXT("SerialNumber"), TEXT("FocusType"), TEXT("LensType"), TEXT("SqueezeRatio"),
		TEXT("MinFocalLength")};
	// Only the start of the list is compared; this check keeps the index in the loop below within
	// Paths.
	ASSERT_GE(Paths.Num(), FirstRows.Num());
	for (int32 Index = 0; Index < FirstRows.Num(); ++Index) EXPECT_EQ(Paths[Index], FirstRows[Index]);
	EXPECT_EQ(Row(TEXT("Name")).Category, TEXT("General"));
	EXPECT_EQ(Row(TEXT("LensType")).Category, TEXT("Lens Type"));
	EXPECT_EQ(Row(TEXT("MinFocalLength")).Category, TEXT("Lens Setting"));
	EXPECT_EQ(Row(TEXT("DistortionModel.K1")).Category, TEXT("Distortion"));
	// Not editable in a details panel: no Edit specifier, or read-only to Blueprints only.
	for (const TCHAR* Hidden : {TEXT("bUseAdvanced"), TEXT("MaximumFocusDistance"), TEXT("STMapPath"), TEXT("FocusDistanceMappingCurvePath")})
	{
		EXPECT_FALSE(Row(Hidden).bFound) << TCHAR_TO_UTF8(Hidden);
	}

	// Shown rows stand top to bottom in that order, the display name in place of the name.
	double LastY = -1.0;
	for (const FString& Path : FirstRows)
	{
		// Hidden rows are listed in Paths too, but they are not laid out and have no position to
		// compare.
		if (!Shows(Path)) continue;
		const double Y = Row(Path).RowWidget->GetCachedGeometry().GetAbsolutePosition().Y;
		EXPECT_GT(Y, LastY) << TCHAR_TO_UTF8(*Path);
		LastY = Y;
	}
	EXPECT_TRUE(FindText(Row(TEXT("MinFocalLength")).RowWidget.ToSharedRef(), TEXT("Min Focal Length")).IsValid());
	// A category shows while one of its rows does: the encoder's only row needs the advanced mode.
	const TSharedPtr<SWidget> LensSetting = FindText(Details->GetWidget().ToSharedRef(), TEXT("Lens Setting"));
	const TSharedPtr<SWidget> Encoder = FindText(Details->GetWidget().ToSharedRef(), TEXT("Encoder Communication"));
	ASSERT_TRUE(LensSetting && Encoder);
	// The category's visibility sits on the widget around its title, not on the text block, hence
	// the step to the parent.
	EXPECT_EQ(LensSetting->GetParentWidget()->GetVisibility(), EVisibility::Visible);
	EXPECT_EQ(Encoder->GetParentWidget()->GetVisibility(), EVisibility::Collapsed);
	EXPECT_EQ(Row(TEXT("Name")).Value, TEXT("Unnamed Lens"));
}

TEST_F(LensSettingsDetails, EditConditionsHideTheirRowsInEveryFormTheRecordUses)
{
	struct FCase
	{
		const TCHAR* Form;
		TFunction<void(FLensProfileSettings&)> Set;
		const TCHAR* Path;
		bool bShown;
	};
	// Each case names the form of condition, the flags that decide it, the row to look at and
	// whether it shows. STMap, for example, needs the STMap mode with bUseAdvanced false; the same
	// mode with bUseAdvanced true hides it and shows STMaps instead.
	const FCase Cases[] = {
		{TEXT("a && b, both"), [](FLensProfileSettings& L) { L.bUseLensFocalLength = true; L.bUseAdvanced = true; }, TEXT("FxFy"), true},
		{TEXT("a && b, first only"), [](FLensProfileSettings& L) { L.bUseLensFocalLength = true; L.bUseAdvanced = false; }, TEXT("FxFy"), false},
		{TEXT("a && b, second only"), [](FLensProfileSettings& L) { L.bUseLensFocalLength = false; L.bUseAdvanced = true; }, TEXT("FxFy"), false},
		{TEXT("== Enum::Value && == false"), [](FLensProfileSettings& L) { L.DistortionMode = EDistortionMode::STMap; L.bUseAdvanced = false; }, TEXT("STMap"), true},
		{TEXT("== false, does not hold"), [](FLensProfileSettings& L) { L.DistortionMode = EDistortionMode::STMap; L.bUseAdvanced = true; }, TEXT("STMap"), false},
		{TEXT("== Enum::Value && b"), [](FLensProfileSettings& L) { L.DistortionMode = EDistortionMode::STMap; L.bUseAdvanced = true; }, TEXT("STMaps"), true},
		{TEXT("== Enum::Value, other value"), [](FLensProfileSettings& L) { L.DistortionMode = EDistortionMode::Coefficients; L.bUseAdvanced = false; }, TEXT("STMap"), false},
		{TEXT("!="), [](FLensProfileSettings& L) { L.DistortionMode = EDistortionMode::None; }, TEXT("OverscanFactor"), false},
		{TEXT("!=, holds"), [](FLensProfileSettings& L) { L.DistortionMode = EDistortionMode::Coefficients; }, TEXT("OverscanFactor"), true},
		{TEXT("== true && b"), [](FLensProfileSettings& L) { L.bUseLensFocalLength = true; L.bUseAdvanced = true; }, TEXT("bUseLensFilmback"), true},
		{TEXT("== true, false"), [](FLensProfileSettings& L) { L.bUseLensFocalLength = false; L.bUseAdvanced = true; }, TEXT("bUseLensFilmback"), false},
		{TEXT("!, in a nested struct"), [](FLensProfileSettings& L) { L.DistortionMode = EDistortionMode::Coefficients; L.DistortionModel.bUseAdvanced = false; }, TEXT("DistortionModel.K1"), true},
		{TEXT("!, holds not"), [](FLensProfileSettings& L) { L.DistortionMode = EDistortionMode::Coefficients; L.DistortionModel.bUseAdvanced = true; }, TEXT("DistortionModel.K1"), false},
		{TEXT("the parent's condition hides its children"), [](FLensProfileSettings& L) { L.DistortionMode = EDistortionMode::None; }, TEXT("DistortionModel.K1"), false},
		{TEXT("bool in a nested struct"), [](FLensProfileSettings& L) { L.DistortionMode = EDistortionMode::Coefficients; L.DistortionModel.bUseAdvanced = true; }, TEXT("DistortionModel.K1Curve"), true},
	};
	for (const FCase& Case : Cases)
	{
		// Assigned into the existing memory, so the view goes on editing the same struct. Without
		// the reset, flags set by one case would still hold in the next.
		Lens() = FLensProfileSettings();
		Case.Set(Lens());
		// No refresh is asked for: a frame is enough for the rows to evaluate their conditions on
		// the values written behind the view.
		Frame->Run(0.1f);
		EXPECT_EQ(Shows(Case.Path), Case.bShown) << TCHAR_TO_UTF8(Case.Form);
	}
	// A map's row shows how many elements it holds.
	EXPECT_TRUE(FindText(Row(TEXT("STMaps")).RowWidget.ToSharedRef(), TEXT("0 Map elements")).IsValid());
}

TEST_F(LensSettingsDetails, TypingAValueIsOneUndoRecordAndEndsInTheFinishedEvent)
{
	// The cast is unchecked and relies on the value widget being the float spin box itself, not a
	// wrapper around it.
	const TSharedRef<SSpinBox<float>> Field = StaticCastSharedRef<SSpinBox<float>>(Row(TEXT("MinFocalLength")).ValueWidget.ToSharedRef());
	ASSERT_TRUE(SlateTest::Click(Field));
	// A click without a drag turns a spin box into a text field. If it did not, the keys typed
	// next would not reach the value.
	ASSERT_TRUE(Field->IsInTextMode());
	SlateTest::Type(TEXT("35"));
	SlateTest::PressKey(EKeys::Enter);
	Frame->Run(0.1f);
	EXPECT_EQ(Lens().MinFocalLength, 35.0f);
	EXPECT_EQ(Finished, TArray<FString>({TEXT("MinFocalLength")}));
	// Two digits and Enter make one record, because the text is committed as a whole and not per
	// key.
	EXPECT_EQ(UE::StandIn::TakeTransactions().Num(), 1);

	// ClampMax holds a typed value within its bounds.
	ASSERT_TRUE(SlateTest::Click(Field));
	SlateTest::Type(TEXT("600"));
	SlateTest::PressKey(EKeys::Enter);
	Frame->Run(0.1f);
	// The typed 600 lies above the property's maximum of 500, so 500 is stored; the entry is
	// limited and not rejected.
	EXPECT_EQ(Lens().MinFocalLength, 500.0f);
}

TEST_F(LensSettingsDetails, WithEditingDisabledEveryValueWidgetIsDisabled)
{
	const TArray<FString> Paths = UE::StandIn::GetDetailRowPaths(*Details->GetDetailsView());
	// Every shown row is enabled beforehand, so the disabled state found later comes from the
	// delegate.
	for (const FString& Path : Paths)
	{
		if (Shows(Path))
		{
			EXPECT_TRUE(Row(Path).bEnabled) << TCHAR_TO_UTF8(*Path);
		}
	}
	bool bEditing = false;
	// The view asks this delegate whether editing is allowed, and it answers false from the next
	// frame on.
	Details->GetDetailsView()->SetIsPropertyEditingEnabledDelegate(FIsPropertyEditingEnabled::CreateLambda([&bEditing] { return bEditing; }));
	Frame->Run(0.1f);
	int32 Shown = 0;
	for (const FString& Path : Paths)
	{
		// Rows hidden by their edit conditions are left out, as in the first loop.
		if (!Shows(Path)) continue;
		++Shown;
		EXPECT_FALSE(Row(Path).bEnabled) << TCHAR_TO_UTF8(*Path);
	}
	// Guards against the loop having skipped every row, in which case it would have checked
	// nothing.
	EXPECT_GT(Shown, 10);
	// An inert field takes no typing.
	const TSharedRef<SWidget> Field = Row(TEXT("MinFocalLength")).ValueWidget.ToSharedRef();
	EXPECT_FALSE(Field->IsFrameEnabled());
}
