#include "Viewport/SVantorOverlayOptions.h"

#include "Styling/AppStyle.h"
#include "VantorEditorLog.h"
#include "VantorRuntimeDelegates.h"
#include "Viewport/VirtualCameraOverlayGUI.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SGridPanel.h"
#include "Widgets/Layout/SHeader.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#include "Tessaly/API/SimulcamApi.h"

#define LOCTEXT_NAMESPACE "SVantorOverlayOptions"

namespace
{
	// The core fires no overlays callback for what comes from the engine.
	constexpr uint32_t OverlaySourceEngine = 1;

	bool IsFiniteEntry(const Tessaly::OverlayEntry& Entry)
	{
		return FMath::IsFinite(Entry.Value1) && FMath::IsFinite(Entry.Value2);
	}
}

void SVantorOverlay::Construct(const FArguments& InArgs)
{
	Overlays = InArgs._Overlays;
}

int32 SVantorOverlay::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle&, bool) const
{
	const TArray<FCompositionOverlay*> ToPaint = Overlays.Get();
	for (int32 Index = 0; Index < ToPaint.Num(); ++Index)
	{
		ToPaint[Index]->Paint(AllottedGeometry, MyCullingRect, OutDrawElements, LayerId + Index);
	}
	return LayerId + ToPaint.Num();
}

SVantorOverlayOptions::~SVantorOverlayOptions()
{
	FVantorRuntimeDelegates::OnOverlaysModified.Remove(OverlaysModifiedHandle);
}

void SVantorOverlayOptions::Construct(const FArguments&)
{
	Tint = FLinearColor(1.0f, 1.0f, 1.0f, 0.5f);
	Overlays.Add(0, MakeShared<FDisabledOverlay>());
	Overlays.Add(1, MakeShared<FGridOverlay>(3, 3));
	Overlays.Add(2, MakeShared<FGridOverlay>(2, 2));
	Overlays.Add(3, MakeShared<FFocusRingOverlay>());
	Overlays.Add(4, MakeShared<FCrosshairOverlay>());
	Overlays.Add(5, MakeShared<FRabatmentOverlay>());
	CurrentOverlay = Overlays.FindChecked(0);
	Frames.Add(1, MakeUnique<FSafeFrameOverlay>(LOCTEXT("ActionSafe", "Action Safe"), 95, FLinearColor::Red, 1));
	Frames.Add(2, MakeUnique<FSafeFrameOverlay>(LOCTEXT("TitleSafe", "Title Safe"), 90, FLinearColor::Yellow, 2));
	Frames.Add(3, MakeUnique<FSafeFrameOverlay>(LOCTEXT("CustomSafe", "Custom Safe"), 85, FLinearColor::Green, 3));
	Frames.Add(4, MakeUnique<FLetterboxMaskOverlay>());

	Tessaly::OverlayData Stored;
	if (Tessaly::API::GetOverlayData(&Stored)) LoadOverlays();
	else SaveOverlays();

	OverlaysModifiedHandle = FVantorRuntimeDelegates::OnOverlaysModified.AddRaw(this, &SVantorOverlayOptions::LoadOverlays);
	OnOverlaysChanged.AddRaw(this, &SVantorOverlayOptions::SaveOverlays);
	for (int32 KindKey = 0; KindKey < Overlays.Num(); ++KindKey) Overlays.FindChecked(KindKey)->OnOverlayChanged = OnOverlaysChanged;
	for (int32 Key = 1; Key <= Frames.Num(); ++Key) Frames.FindChecked(Key)->OnOverlayChanged = OnOverlaysChanged;

	OverlayWidget = SNew(SVantorOverlay).Visibility(EVisibility::HitTestInvisible).Overlays(this, &SVantorOverlayOptions::GetActiveOverlays);

	const ISlateStyle& Style = FAppStyle::Get();
	const FButtonStyle& ButtonStyle =
		Style.HasWidgetStyle<FButtonStyle>(TEXT("HoverHintOnly")) ? Style.GetWidgetStyle<FButtonStyle>(TEXT("HoverHintOnly")) : Style.GetWidgetStyle<FButtonStyle>(TEXT("Button"));
	ChildSlot
	[SNew(SBox)
		.Padding(FMargin(5.0f))
		[SNew(SComboButton)
			.ButtonStyle(&ButtonStyle)
			.ForegroundColor(Style.GetSlateColor(TEXT("InvertedForeground")))
			.HasDownArrow(false)
			.OnGetMenuContent(this, &SVantorOverlayOptions::MakeOverlaysMenu)
			.ButtonContent()
			[SNew(SBox)
				.WidthOverride(36.0f)
				.HeightOverride(24.0f)
				.ToolTipText(LOCTEXT("OverlaysToolTip", "Displays a list of available film overlays to apply to this viewport."))
				[SNew(SImage).Image(this, &SVantorOverlayOptions::GetCurrentIcon)]]]];
}

void SVantorOverlayOptions::LoadOverlays()
{
	Tessaly::OverlayData Stored;
	if (!Tessaly::API::GetOverlayData(&Stored) || Overlays.IsEmpty()) return;

	Tessaly::OverlayEntry Composition = Stored.Entries[0];
	const float KindValue = Composition.Value1;
	const bool bKnownKind = FMath::IsFinite(KindValue) && KindValue > -1.0f && KindValue < float(Overlays.Num()) && Overlays.Contains(FMath::TruncToInt(KindValue));
	if (!bKnownKind)
	{
		// A key from a file or the companion app that names no kind: the disabled one is shown.
		UE_LOG(VantorLog, Warning, TEXT("Overlay kind %f is not one of 0 to %d; showing \"Disabled\"."), KindValue, Overlays.Num() - 1);
		Composition.Value1 = 0.0f;
	}
	CurrentOverlay = Overlays.FindChecked(FMath::TruncToInt(Composition.Value1));
	CurrentOverlay->ApplyOverlayData(Composition);
	Tint = CurrentOverlay->Tint;

	for (int32 Index = 1; Index < Stored.Count; ++Index)
	{
		TUniquePtr<FCompositionOverlay>* Frame = Frames.Find(Index);
		if (!Frame) continue;
		if (!IsFiniteEntry(Stored.Entries[Index]))
		{
			UE_LOG(VantorLog, Warning, TEXT("Overlay entry %d holds a value that is not a number; \"%s\" keeps its state."), Index, *(*Frame)->GetDisplayName().ToString());
			continue;
		}
		(*Frame)->ApplyOverlayData(Stored.Entries[Index]);
	}
}

void SVantorOverlayOptions::SaveOverlays()
{
	Tessaly::OverlayData Block;
	if (CurrentOverlay) Block.Entries[Block.Count++] = CurrentOverlay->MakeOverlayEntry();
	for (int32 Key = 1; Key <= 4; ++Key)
	{
		const TUniquePtr<FCompositionOverlay>* Frame = Frames.Find(Key);
		if (Frame && Block.Count < Tessaly::OverlayData::MaxEntries) Block.Entries[Block.Count++] = (*Frame)->MakeOverlayEntry();
	}
	Tessaly::API::SetOverlayData(&Block, OverlaySourceEngine);
}

TArray<FCompositionOverlay*> SVantorOverlayOptions::GetActiveOverlays() const
{
	TArray<FCompositionOverlay*> Active;
	if (CurrentOverlay) Active.Add(CurrentOverlay.Get());
	for (const TPair<int32, TUniquePtr<FCompositionOverlay>>& Frame : Frames)
	{
		if (Frame.Value->Enabled) Active.Add(Frame.Value.Get());
	}
	return Active;
}

const FSlateBrush* SVantorOverlayOptions::GetCurrentIcon() const
{
	return CurrentOverlay ? CurrentOverlay->GetIcon() : nullptr;
}

void SVantorOverlayOptions::OnTintChanged(FLinearColor NewTint)
{
	for (int32 KindKey = 0; KindKey < Overlays.Num(); ++KindKey) Overlays.FindChecked(KindKey)->Tint = NewTint;
	CurrentOverlay->Tint = NewTint;
	CurrentOverlay->OnOverlayChanged.Broadcast();
}

TSharedRef<SWidget> SVantorOverlayOptions::MakeOverlaysMenu()
{
	return SNew(SGridPanel)
		+ SGridPanel::Slot(0, 0)
		[SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 5.0f))
			[SNew(SHeader)[SNew(STextBlock).Text(LOCTEXT("CompositionOverlays", "Composition Overlays"))]]
			+ SVerticalBox::Slot().AutoHeight()[MakeKindGrid()]]
		+ SGridPanel::Slot(0, 1).Padding(FMargin(10.0f))
		[SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().VAlign(VAlign_Center).Padding(FMargin(2.0f, 0.0f, 5.0f, 0.0f))[SNew(STextBlock).Text(LOCTEXT("Tint", "Tint: "))]
			+ SHorizontalBox::Slot().VAlign(VAlign_Center)
			[MakeColorSwatch(&Tint, FOnLinearColorValueChanged::CreateSP(this, &SVantorOverlayOptions::OnTintChanged))]]
		+ SGridPanel::Slot(1, 0)
		[SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 5.0f))[SNew(SHeader)[SNew(STextBlock).Text(LOCTEXT("Frames", "Frames"))]]
			+ SVerticalBox::Slot()[MakeFramesGrid()]];
}

#undef LOCTEXT_NAMESPACE
