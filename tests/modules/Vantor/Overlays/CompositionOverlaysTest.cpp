// The composition overlays of the plug-in viewport, through the pane's overlays button and its
// menu, with the real core: what the set keeps in the core and its settings file, and what the
// painter draws, read from the recorded draw elements.
#include "EditorModuleSession.h"

#include "ColorPickerInput.h"
#include "Framework/Application/MenuStack.h"
#include "Framework/Application/SlateApplication.h"
#include "Misc/Paths.h"
#include "Rendering/DrawElements.h"
#include "SlateState.h"
#include "Styles/QuillStyles.h"
#include "Types/PaintArgs.h"
#include "UserInput.h"
#include "VantorConfig.h"
#include "VantorRuntimeDelegates.h"
#include "Viewport/SVantorOverlayOptions.h"
#include "Viewport/SVirtualCameraLevelViewport.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/SWindow.h"

#include "Tessaly/API/SimulcamApi.h"

#include <nlohmann/json.hpp>

namespace
{
	using FElements = TArray<const FSlateDrawElement*>;

	Tessaly::OverlayData StoredOverlays()
	{
		Tessaly::OverlayData Stored;
		Tessaly::API::GetOverlayData(&Stored);
		return Stored;
	}

	// The element that drew the text in the last frame of any window.
	const FSlateDrawElement* TextElement(const FString& Text)
	{
		for (const TSharedRef<FSlateWindowElementList>& List : FSlateApplication::Get().GetDrawBuffer().GetWindowElementLists())
		{
			for (const FSlateDrawElement& Element : List->GetDrawElements())
			{
				if (Element.GetElementType() == FSlateDrawElement::EElementType::ET_Text && Element.GetText() == Text) return &Element;
			}
		}
		return nullptr;
	}

	TArray<const FSlateDrawElement*> OfType(const FElements& Elements, FSlateDrawElement::EElementType Type)
	{
		return Elements.FilterByPredicate([Type](const FSlateDrawElement* Element) { return Element->GetElementType() == Type; });
	}

	void ExpectColor(const FLinearColor& Actual, const FLinearColor& Expected)
	{
		EXPECT_FLOAT_EQ(Actual.R, Expected.R);
		EXPECT_FLOAT_EQ(Actual.G, Expected.G);
		EXPECT_FLOAT_EQ(Actual.B, Expected.B);
		EXPECT_FLOAT_EQ(Actual.A, Expected.A);
	}

	void ExpectTint(const Tessaly::LinearColor& Actual, const FLinearColor& Expected)
	{
		ExpectColor(FLinearColor(Actual.R, Actual.G, Actual.B, Actual.A), Expected);
	}
}

class FCompositionOverlays : public FEditorModuleSession
{
protected:
	void SetUp() override
	{
		FEditorModuleSession::SetUp();
		// These panes' clients look through no camera, so their picture fills the pane: with the
		// HUD over it the overlays button sits at the pane's top-left corner.
		bSavedOverlap = GetDefault<UVantorConfig>()->OverlapsHUDWithViewport;
		GetMutableDefault<UVantorConfig>()->OverlapsHUDWithViewport = true;
		// A project without overlay entries: the core's list is emptied as a settings load would.
		const Tessaly::OverlayData None;
		Tessaly::API::SetOverlayData(&None, 0);
	}

	void TearDown() override
	{
		for (const TSharedRef<SWindow>& Window : Windows) FSlateApplication::Get().RequestDestroyWindow(Window);
		Windows.Empty();
		Frame->Run(0.1f);
		GetMutableDefault<UVantorConfig>()->OverlapsHUDWithViewport = bSavedOverlap;
		FEditorModuleSession::TearDown();
	}

	bool bSavedOverlap = false;

	TSharedRef<SVirtualCameraLevelViewport> OpenPane(double Width, double Height)
	{
		const TSharedRef<SVirtualCameraLevelViewport> Pane = SNew(SVirtualCameraLevelViewport);
		Windows.Add(FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(Width, Height))[Pane]));
		Frame->Run(0.1f);
		return Pane;
	}

	static TSharedRef<SComboButton> OverlaysButton(const SVirtualCameraLevelViewport& Pane)
	{
		const TArray<TSharedRef<SWidget>> Combos = SlateTest::FindWidgetsOfType(Pane.GetOverlayOptions().ToSharedRef(), TEXT("SComboButton"));
		check(Combos.Num() == 1);
		return StaticCastSharedRef<SComboButton>(Combos[0]);
	}

	void OpenMenu(const SVirtualCameraLevelViewport& Pane)
	{
		ASSERT_TRUE(SlateTest::Click(OverlaysButton(Pane)));
		Frame->Run(0.1f);
		ASSERT_TRUE(OverlaysButton(Pane)->IsOpen());
	}

	// The picture the overlays button drew in the last frame.
	static FName ButtonIcon(const SVirtualCameraLevelViewport& Pane)
	{
		const TArray<TSharedRef<SWidget>> Images = SlateTest::FindWidgetsOfType(OverlaysButton(Pane), TEXT("SImage"));
		if (Images.Num() != 1) return NAME_None;
		const TArray<const FSlateDrawElement*> Drawn = SlateTest::LastPaintedElements(*Images[0]);
		return Drawn.Num() == 1 ? Drawn[0]->GetBrush().GetResourceName() : NAME_None;
	}

	// Clicks whatever drew the text in the last frame.
	void ClickText(const FString& Text)
	{
		const TSharedPtr<SWidget> Shown = SlateTest::FindWidgetShowingText(Text);
		ASSERT_TRUE(Shown.IsValid()) << TCHAR_TO_UTF8(*Text);
		ASSERT_TRUE(SlateTest::Click(Shown.ToSharedRef()));
		Frame->Run(0.1f);
	}

	// The widget of the given type nearest above the one that drew the text.
	static TSharedPtr<SWidget> AncestorShowing(const FString& Text, const FString& Type)
	{
		TSharedPtr<SWidget> Widget = SlateTest::FindWidgetShowingText(Text);
		while (Widget && Widget->GetType() != FName(*Type)) Widget = Widget->GetParentWidget();
		return Widget;
	}

	void TypeIntoFieldShowing(const FString& Shown, const FString& Typed)
	{
		const TSharedPtr<SWidget> Field = SlateTest::FindWidgetShowingText(Shown);
		ASSERT_TRUE(Field.IsValid()) << TCHAR_TO_UTF8(*Shown);
		ASSERT_TRUE(SlateTest::Click(Field.ToSharedRef()));
		SlateTest::Type(Typed);
		SlateTest::PressKey(EKeys::Enter);
		Frame->Run(0.1f);
	}

	static FElements Painted(const SVirtualCameraLevelViewport& Pane) { return SlateTest::LastPaintedElements(*Pane.GetOverlayOptions()->GetOverlayWidget()); }

	// Paints the pane's painter alone at the layer given; returns the layer it reports.
	int32 PaintAlone(const SVirtualCameraLevelViewport& Pane, const FVector2D& Size, int32 LayerId, FSlateWindowElementList& List)
	{
		const TSharedRef<SVantorOverlay> Painter = Pane.GetOverlayOptions()->GetOverlayWidget();
		return Painter->Paint(FPaintArgs(nullptr, 0.0, 0.0f), FGeometry::MakeRoot(Size), FSlateRect(0.0f, 0.0f, float(Size.X), float(Size.Y)), List, LayerId,
			FWidgetStyle(), true);
	}

	// Opens the swatch's picker and drags it through the colours.
	void PickColors(const TSharedRef<SWidget>& SwatchRoot, const TArray<FLinearColor>& Colors)
	{
		const TArray<TSharedRef<SWidget>> Combos = SlateTest::FindWidgetsOfType(SwatchRoot, TEXT("SComboButton"));
		ASSERT_EQ(Combos.Num(), 1);
		ASSERT_TRUE(SlateTest::Click(Combos[0]));
		Frame->Run(0.1f);
		TArray<TSharedRef<SWidget>> Pickers;
		for (const TSharedRef<FMenuInPopup>& Menu : SlateTest::OpenMenus()) Pickers.Append(SlateTest::FindWidgetsOfType(Menu->GetContent().ToSharedRef(), TEXT("SColorPicker")));
		ASSERT_EQ(Pickers.Num(), 1) << SlateTest::OpenMenus().Num();
		ASSERT_TRUE(SlateTest::DragColorPickerThrough(Pickers[0], Colors));
		Frame->Run(0.1f);
	}

	// Stores the entries as the companion link does, which the core reports to the editor.
	static void StoreFromCompanion(const TArray<Tessaly::OverlayEntry>& Entries)
	{
		Tessaly::OverlayData Block;
		for (const Tessaly::OverlayEntry& Entry : Entries) Block.Entries[Block.Count++] = Entry;
		Tessaly::API::SetOverlayData(&Block, 2);
	}

	static Tessaly::OverlayEntry Entry(int32 Type, bool bEnabled, const FLinearColor& Tint, float Value1, float Value2 = 0.0f)
	{
		Tessaly::OverlayEntry Made;
		Made.Type = Type;
		Made.Enabled = bEnabled ? 1 : 0;
		Made.Tint = {Tint.R, Tint.G, Tint.B, Tint.A};
		Made.Value1 = Value1;
		Made.Value2 = Value2;
		return Made;
	}

	TArray<TSharedRef<SWindow>> Windows;
};

TEST_F(FCompositionOverlays, OpeningThePaneOnAProjectWithoutEntriesWritesTheFiveDefaultsAndPaintsNothing)
{
	const TSharedRef<SVirtualCameraLevelViewport> Pane = OpenPane(1000.0, 600.0);

	const Tessaly::OverlayData Stored = StoredOverlays();
	ASSERT_EQ(Stored.Count, 5);
	struct FExpected
	{
		int32 Type;
		FLinearColor Tint;
		float Value1;
		float Value2;
	};
	const FExpected Expected[] = {{0, FLinearColor::White, 0.0f, 0.0f}, {1, FLinearColor::Red, 95.0f, 0.0f}, {2, FLinearColor::Yellow, 90.0f, 0.0f},
		{3, FLinearColor::Green, 85.0f, 0.0f}, {4, FLinearColor(0.0f, 0.0f, 0.0f, 0.5f), 2.35f, 1.0f}};
	for (int32 Index = 0; Index < 5; ++Index)
	{
		SCOPED_TRACE(Index);
		EXPECT_EQ(Stored.Entries[Index].Type, Expected[Index].Type);
		EXPECT_EQ(Stored.Entries[Index].Enabled, 0);
		ExpectTint(Stored.Entries[Index].Tint, Expected[Index].Tint);
		EXPECT_FLOAT_EQ(Stored.Entries[Index].Value1, Expected[Index].Value1);
		EXPECT_FLOAT_EQ(Stored.Entries[Index].Value2, Expected[Index].Value2);
	}

	// The core writes them to the project's settings file.
	const FString SettingsPath = FPaths::ProjectDir() / TEXT("ProjectSettings.cfg");
	nlohmann::json Written;
	ASSERT_TRUE(RunFramesUntil([&] {
		Written = nlohmann::json::parse(ReadTextFile(SettingsPath), nullptr, false);
		return Written.is_object() && Written.contains("Overlays") && Written["Overlays"].size() == 5 && Written["Overlays"][4]["Type"] == 4;
	}));
	EXPECT_EQ(Written["Overlays"][1]["Value1"].get<double>(), 95.0);
	EXPECT_EQ(Written["Overlays"][4]["Enabled"], false);
	EXPECT_NEAR(Written["Overlays"][4]["Value1"].get<double>(), 2.35, 1e-6);

	EXPECT_TRUE(Painted(*Pane).IsEmpty());
	FSlateWindowElementList List(Windows[0]);
	EXPECT_EQ(PaintAlone(*Pane, FVector2D(1000.0, 600.0), 7, List), 8);
	EXPECT_TRUE(List.GetDrawElements().IsEmpty());
}

TEST_F(FCompositionOverlays, TheMenuListsTheKindsRowByRowAndTheFramesAndTheGridKindDrawsThirds)
{
	const TSharedRef<SVirtualCameraLevelViewport> Pane = OpenPane(1000.0, 600.0);
	OpenMenu(*Pane);

	// Kinds in a grid of two columns, filled row by row.
	const TArray<FString> Kinds = {TEXT("Disabled"), TEXT("Grid (3x3)"), TEXT("Grid (2x2)"), TEXT("Focus Ring"), TEXT("Crosshair"), TEXT("Rabatment")};
	TArray<FVector2D> KindPlaces;
	for (const FString& Kind : Kinds)
	{
		const TSharedPtr<SWidget> Button = AncestorShowing(Kind, TEXT("SButton"));
		ASSERT_TRUE(Button.IsValid()) << TCHAR_TO_UTF8(*Kind);
		KindPlaces.Add(Button->GetCachedGeometry().GetAbsolutePosition());
	}
	for (int32 Row = 0; Row < 3; ++Row)
	{
		SCOPED_TRACE(Row);
		EXPECT_EQ(KindPlaces[2 * Row].Y, KindPlaces[2 * Row + 1].Y);
		EXPECT_LT(KindPlaces[2 * Row].X, KindPlaces[2 * Row + 1].X);
		EXPECT_EQ(KindPlaces[2 * Row].X, KindPlaces[0].X);
		if (Row > 0) { EXPECT_GT(KindPlaces[2 * Row].Y, KindPlaces[2 * Row - 2].Y); }
	}
	const TSharedPtr<SWidget> Header = SlateTest::FindWidgetShowingText(TEXT("Composition Overlays"));
	const TSharedPtr<SWidget> TintLabel = SlateTest::FindWidgetShowingText(TEXT("Tint: "));
	ASSERT_TRUE(Header && TintLabel);
	EXPECT_LT(Header->GetCachedGeometry().GetAbsolutePosition().Y, KindPlaces[0].Y);
	EXPECT_GT(TintLabel->GetCachedGeometry().GetAbsolutePosition().Y, KindPlaces[4].Y);

	// The frames, each a check box on the left of its options.
	const TSharedPtr<SWidget> FramesHeader = SlateTest::FindWidgetShowingText(TEXT("Frames"));
	ASSERT_TRUE(FramesHeader.IsValid());
	double LastY = FramesHeader->GetCachedGeometry().GetAbsolutePosition().Y;
	for (const TCHAR* Frame : {TEXT("Action Safe"), TEXT("Title Safe"), TEXT("Custom Safe"), TEXT("Letterbox Mask")})
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Frame));
		const TSharedPtr<SWidget> CheckBox = AncestorShowing(Frame, TEXT("SCheckBox"));
		ASSERT_TRUE(CheckBox.IsValid());
		const FGeometry& Geometry = CheckBox->GetCachedGeometry();
		EXPECT_GT(Geometry.GetAbsolutePosition().Y, LastY);
		EXPECT_GT(Geometry.GetAbsolutePosition().X, KindPlaces[1].X);
		LastY = Geometry.GetAbsolutePosition().Y;
	}
	const TSharedPtr<SWidget> ActionField = SlateTest::FindWidgetShowingText(TEXT("95%"));
	const TSharedPtr<SWidget> ActionCheck = AncestorShowing(TEXT("Action Safe"), TEXT("SCheckBox"));
	ASSERT_TRUE(ActionField && ActionCheck);
	EXPECT_GT(ActionField->GetCachedGeometry().GetAbsolutePosition().X, ActionCheck->GetCachedGeometry().GetAbsolutePosition().X);

	ClickText(TEXT("Grid (3x3)"));
	const Tessaly::OverlayData Stored = StoredOverlays();
	EXPECT_EQ(Stored.Entries[0].Type, 0);
	EXPECT_FLOAT_EQ(Stored.Entries[0].Value1, 1.0f);
	EXPECT_EQ(ButtonIcon(*Pane), QuillStyles::Get().GetBrush(TEXT("Quill.Overlays.3x3Grid"))->GetResourceName());

	const TArray<const FSlateDrawElement*> Lines = OfType(Painted(*Pane), FSlateDrawElement::EElementType::ET_Line);
	ASSERT_EQ(Lines.Num(), 4);
	const TArray<TArray<FVector2D>> ExpectedLines = {{FVector2D(333.0, 0.0), FVector2D(333.0, 600.0)}, {FVector2D(666.0, 0.0), FVector2D(666.0, 600.0)},
		{FVector2D(0.0, 200.0), FVector2D(1000.0, 200.0)}, {FVector2D(0.0, 400.0), FVector2D(1000.0, 400.0)}};
	for (int32 Index = 0; Index < 4; ++Index)
	{
		SCOPED_TRACE(Index);
		EXPECT_EQ(Lines[Index]->GetPoints(), ExpectedLines[Index]);
		EXPECT_FLOAT_EQ(Lines[Index]->GetThickness(), 3.0f);
		ExpectColor(Lines[Index]->GetTint(), FLinearColor::White);
	}
}

TEST_F(FCompositionOverlays, ActionSafeDrawsItsStripAndItsPercentFieldReadsAndLimitsWhatIsTyped)
{
	const TSharedRef<SVirtualCameraLevelViewport> Pane = OpenPane(1920.0, 1080.0);
	OpenMenu(*Pane);
	ClickText(TEXT("Action Safe"));

	const TArray<const FSlateDrawElement*> Lines = OfType(Painted(*Pane), FSlateDrawElement::EElementType::ET_Line);
	ASSERT_EQ(Lines.Num(), 1);
	EXPECT_EQ(Lines[0]->GetPoints(),
		TArray<FVector2D>({FVector2D(48.0, 27.0), FVector2D(1872.0, 27.0), FVector2D(1872.0, 1053.0), FVector2D(48.0, 1053.0), FVector2D(47.0, 26.0)}));
	ExpectColor(Lines[0]->GetTint(), FLinearColor::Red);
	EXPECT_EQ(StoredOverlays().Entries[1].Enabled, 1);

	struct FCase
	{
		const TCHAR* Shown;
		const TCHAR* Typed;
		float Stored;
	};
	const FCase Cases[] = {{TEXT("95%"), TEXT("90"), 90.0f}, {TEXT("90%"), TEXT("91%"), 91.0f}, {TEXT("91%"), TEXT("150"), 99.0f}, {TEXT("99%"), TEXT("0"), 1.0f},
		{TEXT("1%"), TEXT("45*2"), 90.0f}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Typed));
		TypeIntoFieldShowing(Case.Shown, Case.Typed);
		EXPECT_FLOAT_EQ(StoredOverlays().Entries[1].Value1, Case.Stored);
	}

	// Unticked, the field is greyed out and keeps its value.
	ClickText(TEXT("Action Safe"));
	const FSlateDrawElement* FieldText = TextElement(TEXT("90%"));
	ASSERT_NE(FieldText, nullptr);
	EXPECT_TRUE(EnumHasAnyFlags(FieldText->GetDrawEffects(), ESlateDrawEffect::DisabledEffect));
	EXPECT_EQ(StoredOverlays().Entries[1].Enabled, 0);
	EXPECT_FLOAT_EQ(StoredOverlays().Entries[1].Value1, 90.0f);
	EXPECT_TRUE(Painted(*Pane).IsEmpty());
}

TEST_F(FCompositionOverlays, TheLetterboxMaskBarsTheLongSidesAndItsFieldsAndSwatchReachTheSavedEntry)
{
	const TSharedRef<SVirtualCameraLevelViewport> Pane = OpenPane(1920.0, 1080.0);
	OpenMenu(*Pane);
	ClickText(TEXT("Letterbox Mask"));

	const TArray<const FSlateDrawElement*> Bars = OfType(Painted(*Pane), FSlateDrawElement::EElementType::ET_Box);
	ASSERT_EQ(Bars.Num(), 2);
	const double Bar = (1080.0 - double(1920.0f / 2.35f)) * 0.5;
	const FVector2D Origin = Pane->GetCachedGeometry().GetAbsolutePosition();
	EXPECT_NEAR(Bars[0]->GetPaintGeometry().GetLocalSize().Y, Bar, 0.01);
	EXPECT_NEAR(Bars[0]->GetPaintGeometry().GetLocalSize().Y, 131.5, 0.05);
	EXPECT_EQ(Bars[0]->GetPaintGeometry().GetLocalSize().X, 1920.0);
	EXPECT_EQ(Bars[0]->GetPaintGeometry().DrawPosition - Origin, FVector2D(0.0, 0.0));
	EXPECT_NEAR((Bars[1]->GetPaintGeometry().DrawPosition - Origin).Y, 1080.0 - Bar, 0.01);
	for (const FSlateDrawElement* Box : Bars) ExpectColor(Box->GetTint(), FLinearColor(0.0f, 0.0f, 0.0f, 0.5f));

	// A wide picture gets side bars.
	FSlateWindowElementList Wide(Windows[0]);
	PaintAlone(*Pane, FVector2D(4000.0, 1000.0), 0, Wide);
	ASSERT_EQ(Wide.GetDrawElements().Num(), 2);
	EXPECT_FLOAT_EQ(float(Wide.GetDrawElements()[0].GetPaintGeometry().GetLocalSize().X), 825.0f);
	EXPECT_FLOAT_EQ(float(Wide.GetDrawElements()[1].GetPaintGeometry().DrawPosition.X), 4000.0f - 825.0f);

	// The aspect fields keep to 0.1 to 35.
	TypeIntoFieldShowing(TEXT("2.35"), TEXT("50"));
	EXPECT_FLOAT_EQ(StoredOverlays().Entries[4].Value1, 35.0f);
	TypeIntoFieldShowing(TEXT("1.0"), TEXT("0"));
	EXPECT_FLOAT_EQ(StoredOverlays().Entries[4].Value2, 0.1f);

	// A colour from the mask's swatch is the bars' colour and the saved tint.
	const TSharedPtr<SWidget> Options = AncestorShowing(TEXT("35.0"), TEXT("SVerticalBox"));
	ASSERT_TRUE(Options.IsValid());
	const FLinearColor Blue(0.0f, 0.0f, 1.0f, 0.25f);
	PickColors(Options.ToSharedRef(), {FLinearColor(0.0f, 0.0f, 0.5f, 0.3f), Blue});
	ExpectTint(StoredOverlays().Entries[4].Tint, Blue);
	const TArray<const FSlateDrawElement*> BlueBars = OfType(Painted(*Pane), FSlateDrawElement::EElementType::ET_Box);
	ASSERT_FALSE(BlueBars.IsEmpty());
	ExpectColor(BlueBars[0]->GetTint(), Blue);
}

TEST_F(FCompositionOverlays, TheTintSwatchColoursEveryKindAndALoadedKindKeepsItsTintApart)
{
	const TSharedRef<SVirtualCameraLevelViewport> Pane = OpenPane(1000.0, 600.0);
	OpenMenu(*Pane);
	const TSharedPtr<SWidget> TintRow = AncestorShowing(TEXT("Tint: "), TEXT("SHorizontalBox"));
	ASSERT_TRUE(TintRow.IsValid());
	const FLinearColor Orange(1.0f, 0.5f, 0.0f, 0.75f);
	PickColors(TintRow.ToSharedRef(), {FLinearColor(1.0f, 0.2f, 0.0f, 0.5f), Orange});

	Tessaly::OverlayData Stored = StoredOverlays();
	ExpectTint(Stored.Entries[0].Tint, Orange);
	ExpectTint(Stored.Entries[1].Tint, FLinearColor::Red);
	ExpectTint(Stored.Entries[2].Tint, FLinearColor::Yellow);
	ExpectTint(Stored.Entries[3].Tint, FLinearColor::Green);
	ExpectTint(Stored.Entries[4].Tint, FLinearColor(0.0f, 0.0f, 0.0f, 0.5f));
	for (const TCHAR* Kind : {TEXT("Grid (2x2)"), TEXT("Rabatment")})
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Kind));
		ClickText(Kind);
		ExpectTint(StoredOverlays().Entries[0].Tint, Orange);
	}

	// Loaded: the 3x3 grid in green, shown in the swatch; another kind keeps its own tint.
	const FLinearColor Green(0.0f, 1.0f, 0.0f, 0.6f);
	Stored = StoredOverlays();
	Stored.Entries[0] = Entry(0, true, Green, 1.0f);
	Tessaly::API::SetOverlayData(&Stored, 2);
	Frame->Run(0.1f);
	EXPECT_EQ(ButtonIcon(*Pane), QuillStyles::Get().GetBrush(TEXT("Quill.Overlays.3x3Grid"))->GetResourceName());
	const TArray<const FSlateDrawElement*> Lines = OfType(Painted(*Pane), FSlateDrawElement::EElementType::ET_Line);
	ASSERT_EQ(Lines.Num(), 4);
	ExpectColor(Lines[0]->GetTint(), Green);
	const TArray<TSharedRef<SWidget>> Blocks = SlateTest::FindWidgetsOfType(TintRow.ToSharedRef(), TEXT("SColorBlock"));
	ASSERT_EQ(Blocks.Num(), 1);
	const TArray<const FSlateDrawElement*> Swatch = SlateTest::LastPaintedElements(*Blocks[0]);
	ASSERT_FALSE(Swatch.IsEmpty());
	ExpectColor(Swatch.Last()->GetTint(), FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));

	ClickText(TEXT("Crosshair"));
	ExpectTint(StoredOverlays().Entries[0].Tint, Orange);
	EXPECT_FLOAT_EQ(StoredOverlays().Entries[0].Value1, 4.0f);
}

TEST_F(FCompositionOverlays, AnOutsideChangeShowsAtTheNextPaintAndTheSetsOwnSavesReloadNothing)
{
	const TSharedRef<SVirtualCameraLevelViewport> Pane = OpenPane(1000.0, 600.0);
	int32 Reloads = 0;
	const FDelegateHandle Counter = FVantorRuntimeDelegates::OnOverlaysModified.AddLambda([&Reloads] { ++Reloads; });

	OpenMenu(*Pane);
	ClickText(TEXT("Grid (3x3)"));
	ClickText(TEXT("Title Safe"));
	EXPECT_EQ(Reloads, 0);
	ASSERT_TRUE(SlateTest::Click(OverlaysButton(*Pane)));
	Frame->Run(0.1f);

	const FLinearColor Grey(0.5f, 0.5f, 0.5f, 1.0f);
	StoreFromCompanion({Entry(0, true, Grey, 2.0f), Entry(1, false, FLinearColor::Red, 95.0f), Entry(2, true, FLinearColor::Yellow, 80.0f),
		Entry(3, false, FLinearColor::Green, 85.0f), Entry(4, true, FLinearColor(0.0f, 0.0f, 0.0f, 0.5f), 2.35f, 1.0f)});
	EXPECT_EQ(Reloads, 1);
	Frame->Run(0.1f);
	const FElements Elements = Painted(*Pane);
	const TArray<const FSlateDrawElement*> Lines = OfType(Elements, FSlateDrawElement::EElementType::ET_Line);
	ASSERT_EQ(Lines.Num(), 3);
	EXPECT_EQ(Lines[0]->GetPoints(), TArray<FVector2D>({FVector2D(500.0, 0.0), FVector2D(500.0, 600.0)}));
	ExpectColor(Lines[0]->GetTint(), Grey);
	EXPECT_EQ(Lines[2]->GetPoints()[0], FVector2D(100.0, 60.0));

	// The grid, the safe frame and the mask each on a layer of their own, in that order.
	FSlateWindowElementList List(Windows[0]);
	EXPECT_EQ(PaintAlone(*Pane, FVector2D(1000.0, 600.0), 20, List), 23);
	TArray<int32> Layers;
	for (const FSlateDrawElement& Element : List.GetDrawElements()) Layers.Add(Element.GetLayer());
	EXPECT_EQ(Layers, TArray<int32>({20, 20, 21, 22, 22}));
	FVantorRuntimeDelegates::OnOverlaysModified.Remove(Counter);
}

TEST_F(FCompositionOverlays, EveryOpenPaneFollowsAnOutsideChangeAndClosingOneLeavesTheOthersBound)
{
	const TSharedRef<SVirtualCameraLevelViewport> First = OpenPane(1000.0, 600.0);
	TSharedPtr<SVirtualCameraLevelViewport> Second = OpenPane(800.0, 600.0);

	StoreFromCompanion({Entry(0, true, FLinearColor::White, 2.0f)});
	Frame->Run(0.1f);
	EXPECT_EQ(OfType(Painted(*First), FSlateDrawElement::EElementType::ET_Line).Num(), 2);
	EXPECT_EQ(OfType(Painted(*Second), FSlateDrawElement::EElementType::ET_Line).Num(), 2);

	// The second pane goes; the first still follows, and the change reaches no set that is gone.
	FSlateApplication::Get().RequestDestroyWindow(Windows.Pop());
	Second.Reset();
	Frame->Run(0.1f);
	StoreFromCompanion({Entry(0, true, FLinearColor::White, 1.0f)});
	Frame->Run(0.1f);
	EXPECT_EQ(OfType(Painted(*First), FSlateDrawElement::EElementType::ET_Line).Num(), 4);
	// Its next save keeps the outside change.
	OpenMenu(*First);
	ClickText(TEXT("Title Safe"));
	EXPECT_FLOAT_EQ(StoredOverlays().Entries[0].Value1, 1.0f);
}

TEST_F(FCompositionOverlays, AnEntryNamingNoKindShowsDisabledAndAFrameEntryThatIsNoNumberLeavesTheFrame)
{
	const TSharedRef<SVirtualCameraLevelViewport> Pane = OpenPane(1000.0, 600.0);
	const float NotANumber = std::numeric_limits<float>::quiet_NaN();
	const float Infinite = std::numeric_limits<float>::infinity();
	for (const float Key : {9.0f, -3.0f, 6.0f, NotANumber, Infinite})
	{
		SCOPED_TRACE(Key);
		StoreFromCompanion({Entry(0, true, FLinearColor::White, 1.0f)});
		StoreFromCompanion({Entry(0, true, FLinearColor::Blue, Key), Entry(1, true, FLinearColor::Red, NotANumber), Entry(2, true, FLinearColor::Yellow, 90.0f, Infinite)});
		Frame->Run(0.1f);
		EXPECT_EQ(ButtonIcon(*Pane), QuillStyles::Get().GetBrush(TEXT("Quill.Overlays.Disabled"))->GetResourceName());
		// Nothing is drawn: the frames kept their state.
		EXPECT_TRUE(Painted(*Pane).IsEmpty());
	}
	// The next save writes the disabled kind and the frames as they were.
	OpenMenu(*Pane);
	ClickText(TEXT("Custom Safe"));
	const Tessaly::OverlayData Stored = StoredOverlays();
	EXPECT_FLOAT_EQ(Stored.Entries[0].Value1, 0.0f);
	EXPECT_EQ(Stored.Entries[1].Enabled, 0);
	EXPECT_FLOAT_EQ(Stored.Entries[1].Value1, 95.0f);
	EXPECT_EQ(Stored.Entries[2].Enabled, 0);
	EXPECT_FLOAT_EQ(Stored.Entries[2].Value2, 0.0f);
	EXPECT_EQ(Stored.Entries[3].Enabled, 1);
}

TEST_F(FCompositionOverlays, AStoredLetterboxAspectOfZeroBarsHalfThePictureAndTwoZerosDrawNothing)
{
	const TSharedRef<SVirtualCameraLevelViewport> Pane = OpenPane(1000.0, 600.0);
	const Tessaly::OverlayEntry None = Entry(0, false, FLinearColor::White, 0.0f);
	const struct
	{
		float Width;
		float Height;
		int32 Boxes;
		FVector2D Size;
	} Cases[] = {{1.0f, 0.0f, 2, FVector2D(1000.0, 300.0)}, {0.0f, 1.0f, 2, FVector2D(500.0, 600.0)}, {0.0f, 0.0f, 0, FVector2D()}};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Width);
		SCOPED_TRACE(Case.Height);
		StoreFromCompanion({None, Entry(1, false, FLinearColor::Red, 95.0f), Entry(2, false, FLinearColor::Yellow, 90.0f), Entry(3, false, FLinearColor::Green, 85.0f),
			Entry(4, true, FLinearColor::Black, Case.Width, Case.Height)});
		Frame->Run(0.1f);
		const TArray<const FSlateDrawElement*> Boxes = OfType(Painted(*Pane), FSlateDrawElement::EElementType::ET_Box);
		ASSERT_EQ(Boxes.Num(), Case.Boxes);
		for (const FSlateDrawElement* Box : Boxes) EXPECT_EQ(Box->GetPaintGeometry().GetLocalSize(), Case.Size);
	}
}
