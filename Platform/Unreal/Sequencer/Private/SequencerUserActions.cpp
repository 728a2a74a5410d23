// What a user works in an open Sequencer: a binding's "Track" menu, a track's outliner row and
// its sections, each filled by the track editors the Sequencer made when it opened.
#include "Framework/Application/SlateApplication.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "ISequencerSection.h"
#include "MovieScene.h"
#include "MovieSceneSection.h"
#include "MovieSceneSequence.h"
#include "Sequencer.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// Headless, what the Sequencer pops up or lays out is shown in a window of its own.
	void ShowInOwnWindow(const TSharedRef<SWidget>& Content, const FVector2D& Size)
	{
		// Without Slate nothing is shown, but callers still build and return their widgets, so the
		// content can be inspected either way.
		if (FSlateApplication::IsInitialized()) FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(Size)[Content]);
	}

	// Null when no sequence is focused; callers then go on without a movie scene.
	UMovieScene* FocusedMovieScene(const ISequencer& Sequencer)
	{
		const UMovieSceneSequence* Focused = Sequencer.GetFocusedMovieSceneSequence();
		return Focused ? Focused->GetMovieScene() : nullptr;
	}

	// The class of the object a binding stands for: a possessable's class, a spawnable's template's.
	const UClass* BoundClass(UMovieScene& MovieScene, const FGuid& Binding)
	{
		// Possessables are looked up first. Null comes back for an unknown binding and for a
		// spawnable without a template, so the class must be treated as optional.
		if (const FMovieScenePossessable* Possessable = MovieScene.FindPossessable(Binding)) return Possessable->GetPossessedObjectClass();
		if (const FMovieSceneSpawnable* Spawnable = MovieScene.FindSpawnable(Binding)) return Spawnable->GetObjectTemplate() ? Spawnable->GetObjectTemplate()->GetClass() : nullptr;
		return nullptr;
	}

	// Stands in for a real painter: it draws nothing and counts the backgrounds a section asks
	// for.
	class FRecordingSectionPainter : public FSequencerSectionPainter
	{
	public:
		int32 PaintSectionBackground(const FLinearColor&) override
		{
			++Backgrounds;
			// The layer is returned unchanged, so painting a background does not raise the layer
			// the section reports.
			return LayerId;
		}

		int32 Backgrounds = 0;
	};
}

namespace UE::StandIn
{
	TArray<FAddedTrack> GetAddedTracks(const ISequencer& Sequencer)
	{
		return static_cast<const FSequencer&>(Sequencer).AddedTracks;
	}

	TArray<TSharedRef<ISequencerTrackEditor>> GetTrackEditors(const ISequencer& Sequencer)
	{
		return static_cast<const FSequencer&>(Sequencer).TrackEditors;
	}

	TSharedRef<SWidget> OpenObjectBindingTrackMenu(ISequencer& Sequencer, const TArray<FGuid>& SelectedBindings)
	{
		UMovieScene* MovieScene = FocusedMovieScene(Sequencer);
		// Only the first binding is looked up, even when several are selected. With an empty
		// selection or no movie scene the class is null, and the editors are still asked to fill
		// the menu.
		const UClass* ObjectClass = MovieScene && !SelectedBindings.IsEmpty() ? BoundClass(*MovieScene, SelectedBindings[0]) : nullptr;
		FMenuBuilder Menu(true, nullptr);
		for (const TSharedRef<ISequencerTrackEditor>& Editor : GetTrackEditors(Sequencer))
		{
			// Editors that do not support the focused sequence add nothing. The rest append to the
			// same builder in registration order, which sets the order of the entries.
			if (Editor->SupportsSequence(Sequencer.GetFocusedMovieSceneSequence())) Editor->BuildObjectBindingTrackMenu(Menu, SelectedBindings, ObjectClass);
		}
		// The widget is made only after every editor has had its turn, so that it holds all their
		// entries.
		const TSharedRef<SWidget> Widget = Menu.MakeWidget();
		ShowInOwnWindow(Widget, FVector2D(420.0, 200.0));
		return Widget;
	}

	TSharedPtr<SWidget> ShowTrackOutlinerRow(ISequencer& Sequencer, UMovieSceneTrack& Track, bool bHovered)
	{
		const TSharedPtr<ISequencerTrackEditor> Editor = static_cast<const FSequencer&>(Sequencer).FindTrackEditor(Track);
		if (!Editor) return nullptr;
		FGuid Binding;
		// Binding starts as a zero GUID and stays so without a movie scene; the editor is then
		// asked for a widget with no valid binding.
		if (UMovieScene* MovieScene = FocusedMovieScene(Sequencer)) MovieScene->FindTrackBinding(Track, Binding);
		FBuildEditWidgetParams Params;
		Params.NodeIsHovered = bHovered;
		// An editor may give no edit widget. The row then gets the null widget in its last slot,
		// because a slot needs a valid widget.
		const TSharedPtr<SWidget> EditWidget = Editor->BuildOutlinerEditWidget(Binding, &Track, Params);
		const TSharedRef<SWidget> Row = SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[SNew(SImage).Image(Editor->GetIconBrush())]
			+ SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center).Padding(FMargin(4.0f, 0.0f))[SNew(STextBlock).Text(Track.GetDisplayName())]
			+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[EditWidget ? EditWidget.ToSharedRef() : SNullWidget::NullWidget];
		ShowInOwnWindow(Row, FVector2D(420.0, 40.0));
		return Row;
	}

	bool ShowSection(ISequencer& Sequencer, UMovieSceneSection& Section, FShownSection& OutShown)
	{
		// The track is found from the section's chain of outers, so a section outside any track
		// has no editor and gives false.
		UMovieSceneTrack* Track = Section.GetTypedOuter<UMovieSceneTrack>();
		const TSharedPtr<ISequencerTrackEditor> Editor = Track ? static_cast<const FSequencer&>(Sequencer).FindTrackEditor(*Track) : nullptr;
		// OutShown is left untouched on failure, so callers must look at the result before reading
		// it.
		if (!Editor) return false;
		FGuid Binding;
		if (UMovieScene* MovieScene = FocusedMovieScene(Sequencer)) MovieScene->FindTrackBinding(*Track, Binding);
		// A new interface is made for each call and dropped at the end, so no state carries over
		// from one showing to the next.
		const TSharedRef<ISequencerSection> Shown = Editor->MakeSectionInterface(Section, *Track, Binding);
		OutShown.Title = Shown->GetSectionTitle();
		OutShown.Height = Shown->GetSectionHeight(UE::Sequencer::FViewDensityInfo(UE::Sequencer::EViewDensity::Relaxed));
		FRecordingSectionPainter Painter;
		// Painting starts at layer 1. A section that paints just its background therefore reports
		// layer 1 and one background; a higher layer means it raised the number itself.
		Painter.LayerId = 1;
		OutShown.PaintedLayer = Shown->OnPaintSection(Painter);
		OutShown.PaintedBackgrounds = Painter.Backgrounds;
		return true;
	}

	const FSlateBrush* GetTrackIcon(ISequencer& Sequencer, UMovieSceneTrack& Track)
	{
		// Asks the editor directly, without building a row or opening a window, so it also works
		// while Slate is not running.
		const TSharedPtr<ISequencerTrackEditor> Editor = static_cast<const FSequencer&>(Sequencer).FindTrackEditor(Track);
		return Editor ? Editor->GetIconBrush() : nullptr;
	}
}
