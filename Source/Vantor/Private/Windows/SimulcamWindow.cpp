#include "Windows/SimulcamWindow.h"

#include "Brushes/SlateColorBrush.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "CompositingElement.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "VantorEditorLog.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillSlider.h"
#include "Widgets/SQuillTab.h"

#include <initializer_list>

namespace
{
	enum class EKeyerList : uint8
	{
		ChromaKeyer,
		Despill,
		Erode,
	};

	struct FKeyerSlider
	{
		const TCHAR* Label;
		EKeyerList List;
		int32 Index;
		float Min;
		float Max;
	};

	// Every spawn shares the border's solid tint.
	const FSlateBrush* BorderBrush()
	{
		static const FSlateColorBrush Brush(FLinearColor(0.3f, 0.3f, 0.3f, 0.5f));
		return &Brush;
	}

	float GetKeyerValue(EKeyerList List, int32 Index)
	{
		FSimulcamSetup& Simulcam = FSimulcamSetup::Get();
		switch (List)
		{
		case EKeyerList::ChromaKeyer: return Simulcam.GetChromaKeyerParameter(Index);
		case EKeyerList::Despill: return Simulcam.GetDespillParameter(Index);
		case EKeyerList::Erode: return Simulcam.GetErodeParameter(Index);
		}
		return 0.0f;
	}

	void SetKeyerValue(EKeyerList List, int32 Index, float Value)
	{
		FSimulcamSetup& Simulcam = FSimulcamSetup::Get();
		switch (List)
		{
		case EKeyerList::ChromaKeyer: Simulcam.SetChromaKeyerParameter(Index, Value, true); break;
		case EKeyerList::Despill: Simulcam.SetDespillParameter(Index, Value, true); break;
		case EKeyerList::Erode: Simulcam.SetErodeParameter(Index, Value, true); break;
		}
	}

	// A titled group of sliders, kept in its place but not shown while no plate is bound.
	TSharedRef<SWidget> BuildGroup(const FSimulcamWindow& Window, const TCHAR* Title, std::initializer_list<FKeyerSlider> Sliders)
	{
		TSharedRef<Quill::Section> Group = SNew(Quill::Section).Title(Title).Visibility_Lambda([&Window]() {
			return Window.IsBound() ? EVisibility::Visible : EVisibility::Hidden;
		});
		for (const FKeyerSlider& Slider : Sliders)
		{
			Group->AddSlot()[SNew(Quill::Slider<float>)
								 .Label(Slider.Label)
								 .Value_Lambda([&Window, Slider]() { return Window.IsBound() ? GetKeyerValue(Slider.List, Slider.Index) : 0.0f; })
								 .MinValue(Slider.Min)
								 .MaxValue(Slider.Max)
								 .OnValueChanged_Lambda([Slider](float Value) { SetKeyerValue(Slider.List, Slider.Index, Value); })];
		}
		return Group;
	}

	TSharedRef<SWidget> BuildPage(std::initializer_list<TSharedRef<SWidget>> Groups)
	{
		TSharedRef<SScrollBox> Scroll = SNew(SScrollBox);
		for (const TSharedRef<SWidget>& Group : Groups) Scroll->AddSlot().HAlign(HAlign_Fill).VAlign(VAlign_Top)[Group];
		return SNew(Quill::Section) + Quill::Section::Slot()[Scroll];
	}
}

TSharedRef<SDockTab> FSimulcamWindow::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	return SNew(SDockTab).TabRole(ETabRole::NomadTab)
		[
			SNew(SBorder)
			.BorderImage(BorderBrush())
			.BorderBackgroundColor(FLinearColor(0.2f, 0.2f, 0.2f, 1.0f))
			[
				SNew(SWidgetSwitcher)
				.WidgetIndex_Lambda([this]() { return IsBound() ? 1 : 0; })
				+ SWidgetSwitcher::Slot()[BuildEmptySection()]
				+ SWidgetSwitcher::Slot()
				[
					SNew(Quill::Tab)
					.TabNames(TArray<FString>{FString()})
					.TabContents(TArray<TArray<TSharedRef<SWidget>>>{{BuildParametersSection()}})
					.ShowTabs(false)
				]
			]
		];
}

TSharedRef<SWidget> FSimulcamWindow::BuildEmptySection() const
{
	return SNew(Quill::Section);
}

TSharedRef<SWidget> FSimulcamWindow::BuildParametersSection()
{
	return SNew(Quill::Section)
		+ Quill::Section::Slot().VAlign(VAlign_Top)[BuildColorSection()]
		+ Quill::Section::Slot()
		[
			SNew(Quill::Tab)
			.TabNames(TArray<FString>{TEXT("Basic Parameters"), TEXT("Advanced Parameters")})
			.TabContents(TArray<TArray<TSharedRef<SWidget>>>{{BuildBasicParametersPage()}, {BuildAdvancedParametersPage()}})
		];
}

TSharedRef<SWidget> FSimulcamWindow::BuildBasicParametersPage()
{
	return BuildPage({BuildChromaKeySection(), BuildDevignetteSection(), BuildDespillSection(), BuildErodeSection()});
}

TSharedRef<SWidget> FSimulcamWindow::BuildAdvancedParametersPage()
{
	return BuildPage({BuildBlurringSection(), BuildClippingSection()});
}

TSharedRef<SWidget> FSimulcamWindow::BuildChromaKeySection()
{
	return BuildGroup(*this, TEXT("Chroma Key Parameters"),
		{{TEXT("Chroma Bound"), EKeyerList::ChromaKeyer, 0, 0.0f, 1.0f}, {TEXT("Chroma Contrast"), EKeyerList::ChromaKeyer, 1, 0.0f, 10.0f},
			{TEXT("Luma Log Bound"), EKeyerList::ChromaKeyer, 2, 0.0f, 10.0f}, {TEXT("Luma Log Contrast"), EKeyerList::ChromaKeyer, 11, 0.0f, 10.0f}});
}

TSharedRef<SWidget> FSimulcamWindow::BuildDevignetteSection()
{
	return BuildGroup(*this, TEXT("Devignette Parameters"),
		{{TEXT("Devignette Inner"), EKeyerList::ChromaKeyer, 3, 0.0f, 1.0f}, {TEXT("Devignette Outer"), EKeyerList::ChromaKeyer, 4, 0.0f, 1.0f},
			{TEXT("Devignette Amount"), EKeyerList::ChromaKeyer, 5, 0.0f, 255.0f}});
}

TSharedRef<SWidget> FSimulcamWindow::BuildDespillSection()
{
	return BuildGroup(*this, TEXT("Despill Parameters"),
		{{TEXT("Despill Amount"), EKeyerList::Despill, 0, 0.0f, 1.0f}, {TEXT("Hue Range"), EKeyerList::Despill, 1, 0.0f, 1.0f}});
}

TSharedRef<SWidget> FSimulcamWindow::BuildErodeSection()
{
	return BuildGroup(*this, TEXT("Erode Parameters"),
		{{TEXT("Erode Kernel Size"), EKeyerList::Erode, 0, 0.0f, 1.0f}, {TEXT("Erode Num Samples"), EKeyerList::Erode, 1, 0.0f, 10.0f}});
}

TSharedRef<SWidget> FSimulcamWindow::BuildBlurringSection()
{
	return BuildGroup(*this, TEXT("Blurring Parameters"),
		{{TEXT("Pre Blur Kernel Size"), EKeyerList::ChromaKeyer, 9, 0.0f, 255.0f}, {TEXT("Pre Blur Samples"), EKeyerList::ChromaKeyer, 10, 0.0f, 10.0f}});
}

TSharedRef<SWidget> FSimulcamWindow::BuildClippingSection()
{
	return BuildGroup(*this, TEXT("Clipping Parameters"),
		{{TEXT("White Clip"), EKeyerList::ChromaKeyer, 7, 0.0f, 255.0f}, {TEXT("Black Clip"), EKeyerList::ChromaKeyer, 6, 0.0f, 255.0f},
			{TEXT("Alpha Bias"), EKeyerList::ChromaKeyer, 8, 0.0f, 1.0f}});
}

void FSimulcamWindow::SetMediaPlate(ACompositingElement* MediaPlate)
{
	WeakMediaPlate = MediaPlate;
	const TArray<UCompositingElementTransform*> Transforms = MediaPlate ? MediaPlate->GetTransformsList() : TArray<UCompositingElementTransform*>();
	if (!MediaPlate)
	{
		ChromaKeyerPass.Reset();
		DespillPass.Reset();
		return;
	}
	if (Transforms.Num() < 4)
	{
		UE_LOG(VantorLog, Warning, TEXT("MediaPlate doesn't have enough transform passes."));
		ChromaKeyerPass.Reset();
		DespillPass.Reset();
		return;
	}
	// A pass of another class is no keyer, whatever its position.
	ChromaKeyerPass = Cast<UMultiPassChromaKeyer>(Transforms[0]);
	if (UMultiPassChromaKeyer* Keyer = ChromaKeyerPass.Get()) SelectedKeyColorIndex = Keyer->KeyColors.Num() - 1;
	else UE_LOG(VantorLog, Warning, TEXT("MediaPlate's first transform pass isn't UMultiPassChromaKeyer."));
	DespillPass = Cast<UMultiPassDespill>(Transforms[1]);
	if (UMultiPassDespill* Despill = DespillPass.Get()) SelectedDespillColorIndex = Despill->KeyColors.Num() - 1;
	else UE_LOG(VantorLog, Warning, TEXT("MediaPlate's second transform pass is null."));
}

ACompositingElement* FSimulcamWindow::GetMediaPlate() const
{
	return WeakMediaPlate.Get();
}

UMultiPassChromaKeyer* FSimulcamWindow::GetChromaKeyerPass() const
{
	return ChromaKeyerPass.Get();
}

UMultiPassDespill* FSimulcamWindow::GetDespillPass() const
{
	return DespillPass.Get();
}
