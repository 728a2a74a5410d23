#include "MovieScene/VantorMetadataTrackEditor.h"

#include "CineCameraActor.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "MovieScene.h"
#include "MovieScene/VantorMetadataSectionPresentation.h"
#include "MovieScene/VantorMetadataTrack.h"
#include "ScopedTransaction.h"
#include "SequencerUtilities.h"
#include "Styles/QuillStyles.h"
#include "Styling/AppStyle.h"
#include "Textures/SlateIcon.h"
#include "Widgets/SBoxPanel.h"

#define LOCTEXT_NAMESPACE "FVantorMetadataTrackEditor"

namespace
{
	const FName MetadataTrackIconName(TEXT("Quill.VntrIcon_Small"));
}

void FVantorMetadataTrackEditor::BuildObjectBindingTrackMenu(FMenuBuilder& MenuBuilder, const TArray<FGuid>& ObjectBindings, const UClass* ObjectClass)
{
	if (!ObjectClass || !ObjectClass->IsChildOf(ACineCameraActor::StaticClass())) return;
	MenuBuilder.AddMenuEntry(LOCTEXT("AddAttachedVantorMetadataTrack", "Vantor Metadata Track"),
		LOCTEXT("AddAttachedVantorMetadataTooltip", "Adds a 'Vantor Metdata' track which can apply lens/camera information for a camera track"),
		FSlateIcon(QuillStyles::GetStyleSetName(), MetadataTrackIconName),
		FUIAction(FExecuteAction::CreateSP(this, &FVantorMetadataTrackEditor::AddMetadataTrack, ObjectBindings)));
}

void FVantorMetadataTrackEditor::AddMetadataTrack(TArray<FGuid> ObjectBindings)
{
	UMovieScene* MovieScene = GetFocusedMovieScene();
	if (!MovieScene || MovieScene->IsReadOnly()) return;
	const FScopedTransaction Transaction(NSLOCTEXT("Sequencer", "AddVantorMetadataTrack_Transaction", "Add Vantor Metadata Track"));
	MovieScene->Modify();
	TArray<UVantorMetadataMovieSceneTrack*> NewTracks;
	const TSharedPtr<ISequencer> Sequencer = GetSequencer();
	for (const FGuid& Binding : ObjectBindings)
	{
		if (!Binding.IsValid()) continue;
		UVantorMetadataMovieSceneTrack* Track = Cast<UVantorMetadataMovieSceneTrack>(MovieScene->AddTrack(UVantorMetadataMovieSceneTrack::StaticClass(), Binding));
		if (!Track) continue;
		NewTracks.Add(Track);
		if (Sequencer) Sequencer->OnAddTrack(Track, Binding);
	}
	for (UVantorMetadataMovieSceneTrack* Track : NewTracks) Track->SetDisplayName(LOCTEXT("VantorMetadataTrackName", "Vantor Metadata"));
}

TSharedPtr<SWidget> FVantorMetadataTrackEditor::BuildOutlinerEditWidget(const FGuid&, UMovieSceneTrack* Track, const FBuildEditWidgetParams& Params)
{
	return SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
		[
			FSequencerUtilities::MakeAddButton(LOCTEXT("AddNewSection", "Section"),
				FOnGetContent::CreateSP(this, &FVantorMetadataTrackEditor::BuildAddSectionMenu, Track), Params.NodeIsHovered, GetSequencer())
		];
}

TSharedRef<SWidget> FVantorMetadataTrackEditor::BuildAddSectionMenu(UMovieSceneTrack* Track)
{
	FMenuBuilder MenuBuilder(true, nullptr, nullptr, false, &FAppStyle::Get());
	MenuBuilder.AddMenuEntry(FText::FromString(TEXT("Create Metadata section")), FText::GetEmpty(), FSlateIcon(),
		FUIAction(FExecuteAction::CreateSP(this, &FVantorMetadataTrackEditor::AddMetadataSection, Track)));
	return MenuBuilder.MakeWidget();
}

void FVantorMetadataTrackEditor::AddMetadataSection(UMovieSceneTrack* Track)
{
	UVantorMetadataMovieSceneTrack* MetadataTrack = Cast<UVantorMetadataMovieSceneTrack>(Track);
	if (!MetadataTrack) return;
	const FFrameNumber Time = GetTimeForKey();
	{
		const FScopedTransaction Transaction(LOCTEXT("AddVantorSection", "Add vantor section"));
		MetadataTrack->Modify();
		MetadataTrack->AddVantorSection(Time);
	}
	if (const TSharedPtr<ISequencer> Sequencer = GetSequencer()) Sequencer->NotifyMovieSceneDataChanged(EMovieSceneDataChangeType::MovieSceneStructureItemAdded);
}

TSharedRef<ISequencerSection> FVantorMetadataTrackEditor::MakeSectionInterface(UMovieSceneSection& SectionObject, UMovieSceneTrack&, FGuid)
{
	return MakeShared<FVantorMetadataSection>(SectionObject, GetSequencer());
}

const FSlateBrush* FVantorMetadataTrackEditor::GetIconBrush() const
{
	return QuillStyles::Get().GetBrush(MetadataTrackIconName);
}

bool FVantorMetadataTrackEditor::SupportsType(TSubclassOf<UMovieSceneTrack> TrackClass) const
{
	return TrackClass.Get() == UVantorMetadataMovieSceneTrack::StaticClass();
}

#undef LOCTEXT_NAMESPACE
