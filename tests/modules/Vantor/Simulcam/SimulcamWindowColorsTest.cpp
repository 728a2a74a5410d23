// The "Simulcam" tab's key and despill colour lists on a built Composure scene with the real
// core: colours added, removed, edited on the spectrum and picked from the composite, as the
// media plate's passes hold them and "ProjectSettings.cfg" stores them.
#include "Simulcam/SimulcamKeyerWindow.h"

#include "EditorSupport/ICompositingEditor.h"
#include "EnginePrinters.h"
#include "Modules/ModuleManager.h"
#include "Widgets/SQuillListView.h"
#include "Windows/SMultiColorSpectrum.h"

using namespace SimulcamScene;
using namespace SimulcamKeyerWindow;

namespace
{
	std::vector<FLinearColor> Held(const Tessaly::DynamicArray<Tessaly::LinearColor>& Colors)
	{
		std::vector<FLinearColor> Out;
		// Null data gives an empty result, and the smaller of count and capacity limits the
		// reading: a count of 3 with a capacity of 2 yields two colours. The copy stays valid when
		// the core's list changes later.
		for (uint32 Index = 0; Colors.Data && Index < FMath::Min(Colors.Count, Colors.Capacity); ++Index)
		{
			Out.emplace_back(Colors.Data[Index].R, Colors.Data[Index].G, Colors.Data[Index].B, Colors.Data[Index].A);
		}
		return Out;
	}

	// Both read the core's settings in memory, so unlike StoredMediaOnceWritten they need no wait
	// for the file.
	std::vector<FLinearColor> StoredKeyColors() { return Held(Tessaly::API::SIMULCAM_GetMediaSettings()->ChromaKeyColors); }
	std::vector<FLinearColor> StoredDespillColors() { return Held(Tessaly::API::SIMULCAM_GetMediaSettings()->DespillColors); }

	// A stored list as the settings file holds it: its members' colours in order.
	std::vector<FLinearColor> ColorsIn(const nlohmann::json& List)
	{
		std::vector<FLinearColor> Out;
		if (!List.is_object()) return Out;
		for (const auto& [Name, Color] : List.items())
		{
			// A missing channel becomes -1, which no expected colour contains, so the comparison
			// fails instead of taking the gap for black.
			Out.emplace_back(Color.value("R", -1.0f), Color.value("G", -1.0f), Color.value("B", -1.0f), Color.value("A", -1.0f));
		}
		return Out;
	}
}

// Each test starts with empty colour lists, a built scene and an open tab. The helpers take a
// flag, true for the key colours and false for despill, and look their widgets up anew on each
// call, so they keep working when Tab is replaced.
class FSimulcamWindowColors : public FSimulcamKeyerWindow
{
protected:
	void SetUp() override
	{
		FSimulcamKeyerWindow::SetUp();
		// The core outlives each test's editor: no colours of an earlier test come back.
		Tessaly::SimulcamMediaSettings Media = *Tessaly::API::SIMULCAM_GetMediaSettings();
		// Only the two lists are emptied in a copy of the settings, so the other media settings
		// stay. This has to come before the scene is built, because a new plate takes over the
		// stored colours.
		Media.ChromaKeyColors = {};
		Media.DespillColors = {};
		Tessaly::API::SIMULCAM_SetMediaSettings(&Media);
		OpenPluginViewportInSimulcam();
		Tab = OpenTab();
		ASSERT_TRUE(Tab.IsValid());
	}

	// One side's editor: its buttons, spectrum and list.
	TSharedRef<SWidget> Side(bool bChromaKey)
	{
		// The tab holds two spectra, the key colours' first and the despill colours' second. This
		// order is all that tells the sides apart.
		const TArray<TSharedRef<SWidget>> Spectra = SlateTest::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("SMultiColorSpectrum"));
		check(Spectra.Num() == 2);
		// The spectrum's column, then the editor that holds the column and the list.
		return Spectra[bChromaKey ? 0 : 1]->GetParentWidget()->GetParentWidget().ToSharedRef();
	}

	TSharedRef<SMultiColorSpectrum> Spectrum(bool bChromaKey)
	{
		return StaticCastSharedRef<SMultiColorSpectrum>(SlateTest::FindWidgetsOfType(Side(bChromaKey), TEXT("SMultiColorSpectrum"))[0]);
	}

	// Remove, eyedropper, then the "Add Color" button's own.
	void Press(bool bChromaKey, int32 Button)
	{
		const TArray<TSharedRef<SWidget>> Buttons = SlateTest::FindWidgetsOfType(Side(bChromaKey), TEXT("SButton"));
		ASSERT_EQ(Buttons.Num(), 3);
		ASSERT_TRUE(SlateTest::Click(Buttons[Button]));
		// The list follows its count at its next tick, its new rows show the frame after.
		Frame->Run(0.1f);
		Frame->Run(0.1f);
	}
	void AddColor(bool bChromaKey) { Press(bChromaKey, 2); }
	void RemoveColor(bool bChromaKey) { Press(bChromaKey, 0); }
	void EyeDropper(bool bChromaKey) { Press(bChromaKey, 1); }

	// The hexadecimal texts the side's list shows, in row order.
	TArray<FString> RowTexts(bool bChromaKey)
	{
		TArray<FString> Texts;
		for (const TSharedRef<SWidget>& Label : SlateTest::FindWidgetsOfType(Side(bChromaKey), TEXT("STextBlock")))
		{
			const FString Text = StaticCastSharedRef<STextBlock>(Label)->GetText().ToString();
			// Rows show RRGGBB without alpha, and the length of six is the only test. Another text
			// of six characters on the same side would be taken for a row.
			if (Text.Len() == 6) Texts.Add(Text);
		}
		return Texts;
	}

	SlateTest::FPointerAct At(double X, double Y)
	{
		SlateTest::FPointerAct Act;
		Act.LocalPoint = FVector2D(X, Y);
		return Act;
	}

	// Looked up on each call, so after a rebuild it gives the new plate's keyer. It needs exactly
	// one plate in memory, with the keyer as its first pass.
	UMultiPassChromaKeyer& Keyer() { return *Cast<UMultiPassChromaKeyer>(Element(TEXT("VN_Composure_MediaPlate"))->GetTransformsList()[0]); }

	TSharedPtr<SDockTab> Tab;
};

TEST_F(FSimulcamWindowColors, AddedColoursAreEditedOnTheSpectrumAndStoredOpaque)
{
	EXPECT_TRUE(Shows(TEXT("Chroma Key Colors")));
	EXPECT_TRUE(Shows(TEXT("Despill Colors")));
	// Each added colour is black and becomes the selected one, so after two additions the spectrum
	// edits index 1 while index 0 keeps its black.
	AddColor(true);
	AddColor(true);
	EXPECT_EQ(RowTexts(true), (TArray<FString>{TEXT("000000"), TEXT("000000")}));

	// The top left corner is full value without saturation: white, on the second (selected) colour.
	ASSERT_TRUE(SlateTest::Click(Spectrum(true), At(0.0, 0.0)));
	Frame->Run(0.1f);
	EXPECT_EQ(Keyer().KeyColors[1], FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
	EXPECT_EQ(RowTexts(true), (TArray<FString>{TEXT("000000"), TEXT("FFFFFF")}));
	EXPECT_EQ(StoredKeyColors()[1], FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));

	// A drag on past the bottom edge ends at no value: black.
	ASSERT_TRUE(SlateTest::Drag(Spectrum(true), FVector2D(0.0, 500.0), At(30.0, 10.0)));
	Frame->Run(0.1f);
	EXPECT_EQ(Keyer().KeyColors[1], FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
	const nlohmann::json Media = StoredMediaOnceWritten([](const nlohmann::json& Written) {
		// The number of colours alone is not enough: the file may still hold the white of the
		// earlier click, whose R is 1.
		return ColorsIn(Written.value("ChromaKeyColors", nlohmann::json())).size() == 2 && ColorsIn(Written["ChromaKeyColors"])[1].R == 0.0f;
	});
	EXPECT_EQ(ColorsIn(Media["ChromaKeyColors"]), (std::vector<FLinearColor>{FLinearColor(0.0f, 0.0f, 0.0f, 1.0f), FLinearColor(0.0f, 0.0f, 0.0f, 1.0f)}));
	EXPECT_TRUE(StoredDespillColors().empty());
}

TEST_F(FSimulcamWindowColors, RemovingKeepsTheSelectionOnTheListAndDespillEditsStayOnTheirSide)
{
	FSimulcamWindow& Window = Behaviour->SimulcamWindow;
	for (int32 Count = 0; Count < 3; ++Count) AddColor(true);
	// The newest colour is selected, so three additions give index 2. Removing it moves the
	// selection to the new last colour, index 1.
	ASSERT_EQ(Window.GetSelectedKeyColorIndex(), 2);
	RemoveColor(true);
	EXPECT_EQ(Keyer().KeyColors.Num(), 2);
	EXPECT_EQ(Window.GetSelectedKeyColorIndex(), 1);
	EXPECT_EQ(StoredKeyColors().size(), 2u);

	RemoveColor(true);
	RemoveColor(true);
	EXPECT_TRUE(Keyer().KeyColors.IsEmpty());
	// An index of -1 stands for no selection, which is the state of an empty list.
	EXPECT_EQ(Window.GetSelectedKeyColorIndex(), -1);
	EXPECT_TRUE(StoredKeyColors().empty());
	// With nothing selected the selector rests at the bottom left, the place of black, where Y is
	// 1 and not 0 as at the white corner.
	EXPECT_EQ(Spectrum(true)->SelectorPosition(), FVector2D(0.0, 1.0));
	RemoveColor(true);
	EXPECT_EQ(Window.GetSelectedKeyColorIndex(), -1) << "nothing left to remove";

	// The key list is empty at this point, so a despill edit that strayed to the other side would
	// show up there.
	AddColor(false);
	ASSERT_TRUE(SlateTest::Click(Spectrum(false), At(0.0, 0.0)));
	Frame->Run(0.1f);
	EXPECT_EQ(StoredDespillColors(), (std::vector<FLinearColor>{FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)}));
	EXPECT_TRUE(StoredKeyColors().empty());
	EXPECT_TRUE(Keyer().KeyColors.IsEmpty());
	EXPECT_EQ(RowTexts(false), TArray<FString>{TEXT("FFFFFF")});
}

TEST_F(FSimulcamWindowColors, TheEyedropperPicksFromTheCompositeAndACancelRestoresTheColourBeforeThePick)
{
	// The list is empty, so the eyedropper first adds a colour to pick into. With a colour already
	// selected, as in the second use below, it edits that one.
	EyeDropper(true);
	const TOptional<UE::StandIn::FCompositingPickerRequest> Picker = UE::StandIn::GetOpenCompositingPicker();
	ASSERT_TRUE(Picker.IsSet());
	EXPECT_EQ(Picker->Title.ToString(), TEXT("Pick a chroma key color"));
	EXPECT_EQ(Picker->Target, Element(TEXT("VN_Composure_MediaPlate")));
	EXPECT_FALSE(Picker->bAverageColorOnDrag);
	EXPECT_EQ(Keyer().KeyColors, TArray<FLinearColor>{FLinearColor(0.0f, 0.0f, 0.0f, 1.0f)}) << "a black colour to pick into";

	// The picked alpha of 0.3 is dropped: the colour is stored with an alpha of 1, as a keyed
	// colour must be opaque.
	ASSERT_TRUE(UE::StandIn::PickInCompositingPicker(FVector2D(0.5, 0.5), FLinearColor(0.25f, 0.5f, 1.0f, 0.3f)));
	Frame->Run(0.1f);
	EXPECT_EQ(StoredKeyColors(), (std::vector<FLinearColor>{FLinearColor(0.25f, 0.5f, 1.0f, 1.0f)}));
	// The channels are scaled by 255 and cut off, without gamma: 0.25 gives 63.75, so 3F, 0.5
	// gives 127.5, so 7F, and 1 gives FF.
	EXPECT_EQ(RowTexts(true), TArray<FString>{TEXT("3F7FFF")});
	ASSERT_TRUE(UE::StandIn::AcceptCompositingPicker());
	Frame->Run(0.1f);

	EyeDropper(true);
	// Two picks come before the cancel, so it must go back to the colour held when the eyedropper
	// was opened, not to the red of the pick before.
	ASSERT_TRUE(UE::StandIn::PickInCompositingPicker(FVector2D(0.1, 0.1), FLinearColor(1.0f, 0.0f, 0.0f, 1.0f)));
	ASSERT_TRUE(UE::StandIn::PickInCompositingPicker(FVector2D(0.2, 0.1), FLinearColor(0.0f, 1.0f, 0.0f, 1.0f)));
	EXPECT_EQ(Keyer().KeyColors[0], FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
	ASSERT_TRUE(UE::StandIn::CancelCompositingPicker());
	Frame->Run(0.1f);
	// The restored colour has to reach both the keyer on the plate and the core's settings.
	EXPECT_EQ(Keyer().KeyColors, TArray<FLinearColor>{FLinearColor(0.25f, 0.5f, 1.0f, 1.0f)});
	EXPECT_EQ(StoredKeyColors(), (std::vector<FLinearColor>{FLinearColor(0.25f, 0.5f, 1.0f, 1.0f)}));

	EyeDropper(false);
	ASSERT_TRUE(UE::StandIn::GetOpenCompositingPicker().IsSet());
	EXPECT_EQ(UE::StandIn::GetOpenCompositingPicker()->Title.ToString(), TEXT("Pick a despill color"));
	ASSERT_TRUE(UE::StandIn::CancelCompositingPicker());
	// The black colour added for the pick stays after the cancel: only the colour's value is put
	// back, not the length of the list.
	EXPECT_EQ(StoredDespillColors(), (std::vector<FLinearColor>{FLinearColor(0.0f, 0.0f, 0.0f, 1.0f)})) << "the cancel stores the black colour";
}

TEST_F(FSimulcamWindowColors, WithoutTheCompositingEditorTheEyedropperDoesNothing)
{
	// Without the module there is no editor interface to open a picker with. The button must then
	// leave the list alone and not even add the black colour.
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("ComposureLayersEditor")));
	EXPECT_EQ(ICompositingEditor::Get(), nullptr);
	EyeDropper(true);
	EXPECT_TRUE(Keyer().KeyColors.IsEmpty());
	EXPECT_FALSE(UE::StandIn::GetOpenCompositingPicker().IsSet());
	// The module manager is shared by the whole process, so the module is loaded again for the
	// tests that follow.
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("ComposureLayersEditor")), nullptr);
	EXPECT_NE(ICompositingEditor::Get(), nullptr);
}

TEST_F(FSimulcamWindowColors, TheListsShowTheStoredColoursOfTheNextSceneAndAReopenedTabFollowsIt)
{
	AddColor(true);
	// The first colour is made white before the second is added, so the two rows differ and a
	// changed order would be noticed.
	ASSERT_TRUE(SlateTest::Click(Spectrum(true), At(0.0, 0.0)));
	AddColor(true);
	AddColor(false);
	Frame->Run(0.1f);

	// Leaving the camera mode tears the scene down and closes the tab.
	CloseLastPluginViewport();
	Frame->Run(0.1f);
	EXPECT_FALSE(Behaviour->SimulcamWindow.IsBound());
	OpenPluginViewportInSimulcam();
	Frame->Run(0.1f);
	// The first pass opens the tab on the rebuilt scene, and the second closes and reopens it on
	// the same one. Both must show the same rows.
	for (int32 Opening = 0; Opening < 2; ++Opening)
	{
		if (const TSharedPtr<SDockTab> Open = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorSimulcamTabId))) Open->RequestCloseTab();
		Frame->Run(0.1f);
		// The helpers search below Tab, so it has to point to the new tab before any rows are
		// read.
		Tab = OpenTab();
		ASSERT_TRUE(Tab.IsValid());
		Frame->Run(0.1f);
		EXPECT_EQ(RowTexts(true), (TArray<FString>{TEXT("FFFFFF"), TEXT("000000")})) << Opening;
		EXPECT_EQ(RowTexts(false), TArray<FString>{TEXT("000000")}) << Opening;
	}
	AddColor(true);
	// The two restored colours and the new one make three, which shows that the tab edits the
	// plate now in the scene and not the one torn down.
	EXPECT_EQ(Keyer().KeyColors.Num(), 3) << "the new plate's keyer";
	EXPECT_EQ(RowTexts(true).Num(), 3);
}
