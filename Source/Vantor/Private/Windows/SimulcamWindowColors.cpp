// The Simulcam window's key and despill colour lists: each side edits the colour list of its
// keyer pass on the media plate (which the composite uses at once) and stores it in the core.
#include "Windows/SimulcamWindow.h"

#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "CompositingElement.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "EditorSupport/ICompositingEditor.h"
#include "Styling/AppStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillInfoLabel.h"
#include "Widgets/SQuillListView.h"
#include "Widgets/SQuillSection.h"
#include "Windows/SMultiColorSpectrum.h"

#include "Tessaly/API/SimulcamApi.h"
#include "Tessaly/SimulcamRecords.h"

namespace
{
	const FLinearColor NewColor(0.0f, 0.0f, 0.0f, 1.0f);

	// Six upper-case digits of the truncated bytes of R, G and B.
	FString HexOf(const FLinearColor& Color)
	{
		const auto Byte = [](float Component) { return uint8(FMath::Clamp(int32(Component * 255.0f), 0, 255)); };
		const uint8 Bytes[3] = {Byte(Color.R), Byte(Color.G), Byte(Color.B)};
		return BytesToHex(Bytes, 3);
	}

	TSharedRef<SWidget> IconButton(const TCHAR* Icon, FOnClicked OnClicked)
	{
		return SNew(SButton).HAlign(HAlign_Left).OnClicked(OnClicked)
			[
				SNew(SImage).Image(FAppStyle::GetBrush(Icon)).ColorAndOpacity(FLinearColor(0.0f, 0.0f, 0.0f, 1.0f))
			];
	}
}

TSharedRef<SWidget> FSimulcamWindow::BuildColorSection()
{
	return SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().FillWidth(1.0f)
			[
				SNew(Quill::Section).Title(TEXT("Chroma Key Colors"))
				+ Quill::Section::Slot()[BuildColorEditor(true)]
			]
			+ SHorizontalBox::Slot().FillWidth(1.0f).Padding(FMargin(2.0f, 0.0f))
			[
				SNew(Quill::Section).Title(TEXT("Despill Colors"))
				+ Quill::Section::Slot()[BuildColorEditor(false)]
			]
		];
}

TSharedRef<SWidget> FSimulcamWindow::BuildColorEditor(bool bChromaKey)
{
	return SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().FillWidth(0.6f)
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight()
			[
				SNew(SHorizontalBox)
				+ SHorizontalBox::Slot().FillWidth(1.0f).HAlign(HAlign_Left)
				[
					IconButton(TEXT("Icons.X"), FOnClicked::CreateLambda([this, bChromaKey]() { return RemoveSelectedColor(bChromaKey); }))
				]
				+ SHorizontalBox::Slot().FillWidth(1.0f).HAlign(HAlign_Right)
				[
					IconButton(TEXT("Icons.EyeDropper"), FOnClicked::CreateLambda([this, bChromaKey]() { return PickColor(bChromaKey); }))
				]
			]
			+ SVerticalBox::Slot().AutoHeight().MaxHeight(160.0f)
			[
				SNew(SMultiColorSpectrum)
				.HsvColor_Lambda([this, bChromaKey]() { return GetSelectedColor(bChromaKey).LinearRGBToHSV(); })
				.OnColorChanged_Lambda([this, bChromaKey](FLinearColor Hsv) { SetSelectedColor(bChromaKey, Hsv.HSVToLinearRGB()); })
			]
			+ SVerticalBox::Slot().AutoHeight()
			[
				SNew(Quill::Button).Text(TEXT("Add Color")).OnClicked_Lambda([this, bChromaKey]() { AddColor(bChromaKey); })
			]
		]
		+ SHorizontalBox::Slot().FillWidth(0.4f).VAlign(VAlign_Top)
		[
			bChromaKey ? BuildKeyColorList() : BuildDespillColorList()
		];
}

TSharedRef<SWidget> FSimulcamWindow::BuildKeyColorList()
{
	return BuildColorList(true);
}

TSharedRef<SWidget> FSimulcamWindow::BuildDespillColorList()
{
	return BuildColorList(false);
}

TSharedRef<SWidget> FSimulcamWindow::BuildColorList(bool bChromaKey)
{
	TSharedPtr<Quill::ListView>& List = bChromaKey ? KeyColorList : DespillColorList;
	if (List) return List.ToSharedRef();
	return SAssignNew(List, Quill::ListView)
		.NumRows_Lambda([this, bChromaKey]() {
			const TArray<FLinearColor>* Colors = ColorsOf(bChromaKey);
			return Colors ? Colors->Num() : 0;
		})
		.MaxHeight(200)
		.OnRowSelected_Lambda([this, bChromaKey](int32 RowIndex) { SelectedIndexOf(bChromaKey) = RowIndex; })
		.OnGenerateColumnWidget_Lambda([this, bChromaKey](int32 RowIndex, FName) { return MakeColorRow(bChromaKey, RowIndex); })
		.OnConstructed_Lambda([&List]() { List->Refresh(); });
}

TSharedRef<SWidget> FSimulcamWindow::MakeColorRow(bool bChromaKey, int32 RowIndex)
{
	const TArray<FLinearColor>* Colors = ColorsOf(bChromaKey);
	if (!Colors || RowIndex >= Colors->Num()) return SNew(Quill::InfoLabel);
	// The row outlives a removal until the list's next tick; by then it shows nothing.
	const auto Entry = [this, bChromaKey, RowIndex]() -> TOptional<FLinearColor> {
		const TArray<FLinearColor>* Current = ColorsOf(bChromaKey);
		return Current && Current->IsValidIndex(RowIndex) ? TOptional<FLinearColor>((*Current)[RowIndex]) : TOptional<FLinearColor>();
	};
	return SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().FillWidth(1.0f).MaxWidth(18.0f)
		[
			SNew(SImage)
			.Image(FAppStyle::GetBrush(TEXT("WhiteTexture")))
			.ColorAndOpacity_Lambda([Entry]() { return FSlateColor(Entry().Get(FLinearColor::Transparent)); })
		]
		+ SHorizontalBox::Slot().AutoWidth()
		[
			SNew(Quill::InfoLabel).ReserveLabelSpace(false).Text_Lambda([Entry]() {
				const TOptional<FLinearColor> Color = Entry();
				return Color ? HexOf(*Color) : FString();
			})
		];
}

TArray<FLinearColor>* FSimulcamWindow::ColorsOf(bool bChromaKey) const
{
	if (!WeakMediaPlate.IsValid()) return nullptr;
	if (bChromaKey)
	{
		UMultiPassChromaKeyer* Keyer = ChromaKeyerPass.Get();
		return Keyer ? &Keyer->KeyColors : nullptr;
	}
	UMultiPassDespill* Despill = DespillPass.Get();
	return Despill ? &Despill->KeyColors : nullptr;
}

int32& FSimulcamWindow::SelectedIndexOf(bool bChromaKey)
{
	return bChromaKey ? SelectedKeyColorIndex : SelectedDespillColorIndex;
}

FLinearColor FSimulcamWindow::GetSelectedColor(bool bChromaKey) const
{
	const TArray<FLinearColor>* Colors = ColorsOf(bChromaKey);
	const int32 Index = bChromaKey ? SelectedKeyColorIndex : SelectedDespillColorIndex;
	return Colors && Colors->IsValidIndex(Index) ? (*Colors)[Index] : NewColor;
}

void FSimulcamWindow::SetSelectedColor(bool bChromaKey, FLinearColor Color)
{
	TArray<FLinearColor>* Colors = ColorsOf(bChromaKey);
	const int32 Index = SelectedIndexOf(bChromaKey);
	if (!Colors || !Colors->IsValidIndex(Index)) return;
	Color.A = 1.0f;
	(*Colors)[Index] = Color;
	StoreColors(bChromaKey);
}

void FSimulcamWindow::StoreColors(bool bChromaKey) const
{
	const TArray<FLinearColor>* Colors = ColorsOf(bChromaKey);
	if (!Colors) return;
	Tessaly::SimulcamMediaSettings Media = *Tessaly::API::SIMULCAM_GetMediaSettings();
	Tessaly::DynamicArray<Tessaly::LinearColor> Stored;
	for (const FLinearColor& Color : *Colors) Stored.Add(Tessaly::LinearColor{Color.R, Color.G, Color.B, Color.A});
	(bChromaKey ? Media.ChromaKeyColors : Media.DespillColors) = Stored;
	Tessaly::API::SIMULCAM_SetMediaSettings(&Media);
}

void FSimulcamWindow::AddColor(bool bChromaKey)
{
	TArray<FLinearColor>* Colors = ColorsOf(bChromaKey);
	if (!Colors) return;
	Colors->Add(NewColor);
	SelectedIndexOf(bChromaKey) = Colors->Num() - 1;
	StoreColors(bChromaKey);
}

FReply FSimulcamWindow::RemoveSelectedColor(bool bChromaKey)
{
	TArray<FLinearColor>* Colors = ColorsOf(bChromaKey);
	int32& Index = SelectedIndexOf(bChromaKey);
	if (Colors && Colors->IsValidIndex(Index))
	{
		Colors->RemoveAt(Index);
		Index = FMath::Min(Index, Colors->Num() - 1);
		StoreColors(bChromaKey);
	}
	FSimulcamSetup::Get().CacheMediaTexture();
	return FReply::Handled();
}

FReply FSimulcamWindow::PickColor(bool bChromaKey)
{
	TArray<FLinearColor>* Colors = ColorsOf(bChromaKey);
	ICompositingEditor* CompositingEditor = ICompositingEditor::Get();
	if (!Colors || !CompositingEditor) return FReply::Handled();
	const TWeakUIntrfacePtr<ICompImageColorPickerInterface> Target(Cast<ICompImageColorPickerInterface>(WeakMediaPlate.Get()));
	int32& Index = SelectedIndexOf(bChromaKey);
	// The new entry reaches the core with the first pick or the cancel.
	if (Colors->IsEmpty())
	{
		Colors->Add(NewColor);
		Index = Colors->Num() - 1;
	}
	Index = FMath::Max(Index, 0);
	ColorBeforePick = GetSelectedColor(bChromaKey);
	CompositingEditor->RequestCompositingPickerWindow(Target, false,
		ICompositingEditor::FPickerResultHandler::CreateLambda(
			[this, bChromaKey](const FVector2D& /*Position*/, const FLinearColor& Sampled) { SetSelectedColor(bChromaKey, Sampled); }),
		FSimpleDelegate::CreateLambda([this, bChromaKey]() { SetSelectedColor(bChromaKey, ColorBeforePick); }),
		FText::FromString(bChromaKey ? TEXT("Pick a chroma key color") : TEXT("Pick a despill color")));
	return FReply::Handled();
}
