// An opening Sequencer makes one editor per registered track editor factory and asks them for
// what a user sees: a binding's "Track" menu, a track's outliner row and its sections.
#include "Editor.h"
#include "EditorFrame.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "GameFramework/Actor.h"
#include "ILevelSequenceEditorToolkit.h"
#include "ISequencerModule.h"
#include "LevelSequence.h"
#include "Modules/ModuleManager.h"
#include "MovieScene.h"
#include "MovieSceneTrackEditor.h"
#include "SequencerUtilities.h"
#include "Sections/MovieSceneFloatSection.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "Tracks/MovieScene3DTransformTrack.h"
#include "Tracks/MovieSceneCinematicShotTrack.h"
#include "UserInput.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
	// Remembers what the Sequencer asked of it.
	class FRecordingTrackEditor : public FMovieSceneTrackEditor
	{
	public:
		using FMovieSceneTrackEditor::FMovieSceneTrackEditor;

		// Keeps the question for the test and adds one entry. The entry's action captures this
		// editor by plain pointer, so the editor must live as long as the menu can be clicked.
		void BuildObjectBindingTrackMenu(FMenuBuilder& MenuBuilder, const TArray<FGuid>& ObjectBindings, const UClass* ObjectClass) override
		{
			AskedBindings = ObjectBindings;
			AskedClass = ObjectClass;
			MenuBuilder.AddMenuEntry(FText::FromString(TEXT("Recorded Track")), FText::GetEmpty(), FSlateIcon(), FUIAction(FExecuteAction::CreateLambda([this] { ++Runs; })));
		}
		TSharedPtr<SWidget> BuildOutlinerEditWidget(const FGuid& ObjectBinding, UMovieSceneTrack*, const FBuildEditWidgetParams& Params) override
		{
			RowBinding = ObjectBinding;
			// The button's content is built by the delegate when asked for. Whether the button
			// shows its label follows the hover attribute that the row passes in.
			return FSequencerUtilities::MakeAddButton(FText::FromString(TEXT("Key")), FOnGetContent::CreateLambda([] { return SNew(STextBlock).Text(FText::FromString(TEXT("Keyed"))); }),
				Params.NodeIsHovered, GetSequencer());
		}
		// An exact comparison: subclasses of the transform track and other track types are
		// refused, which the row test relies on.
		bool SupportsType(TSubclassOf<UMovieSceneTrack> TrackClass) const override { return TrackClass.Get() == UMovieScene3DTransformTrack::StaticClass(); }

		TArray<FGuid> AskedBindings;
		const UClass* AskedClass = nullptr;
		FGuid RowBinding;
		int32 Runs = 0;
	};

	// A section 40 high without a density, which the Sequencer asks with one.
	class FTallSection : public ISequencerSection
	{
	public:
		explicit FTallSection(UMovieSceneSection& InSection) : Section(&InSection) {}
		UMovieSceneSection* GetSectionObject() override { return Section; }
		// Returns the layer above the background, so a caller can tell that this method painted
		// and not a default one.
		int32 OnPaintSection(FSequencerSectionPainter& InPainter) const override { return InPainter.PaintSectionBackground() + 1; }
		float GetSectionHeight() const override { return 40.0f; }

	private:
		// A plain pointer: the section belongs to its track and must outlive this interface.
		UMovieSceneSection* Section;
	};

	class FTallSectionTrackEditor : public FRecordingTrackEditor
	{
	public:
		using FRecordingTrackEditor::FRecordingTrackEditor;
		// Replaces only the section interface; the menu, the row and the supported type stay those
		// of the recording editor.
		TSharedRef<ISequencerSection> MakeSectionInterface(UMovieSceneSection& SectionObject, UMovieSceneTrack&, FGuid) override { return MakeShared<FTallSection>(SectionObject); }
	};

	// SetUp registers a factory but opens nothing, so a test can still add tracks or set
	// bTallSections before it calls Open. From then on Made holds the editors the factory created,
	// in order.
	class SequencerTrackEditors : public testing::Test
	{
	protected:
		void SetUp() override
		{
			Sequence = NewObject<ULevelSequence>(CreatePackage(TEXT("/Game/Sequences/TrackEditors")), TEXT("TrackEditors"), RF_Public | RF_Standalone);
			Sequence->Initialize();
			// Binds a name and a class only; no actor in the world stands behind it.
			ActorBinding = Sequence->GetMovieScene()->AddPossessable(TEXT("Prop"), AActor::StaticClass());
			Handle = Module().RegisterTrackEditor(FOnCreateTrackEditor::CreateLambda([this](TSharedRef<ISequencer> InSequencer) {
				// The flag is read when a Sequencer opens, not at registration. The explicit
				// conversion gives both branches of the conditional one type.
				const TSharedRef<FRecordingTrackEditor> Editor = bTallSections ? TSharedRef<FRecordingTrackEditor>(MakeShared<FTallSectionTrackEditor>(InSequencer)) : MakeShared<FRecordingTrackEditor>(InSequencer);
				// This shared reference keeps the editor available to the test after its Sequencer
				// is gone.
				Made.Add(Editor);
				return Editor;
			}));
		}

		void TearDown() override
		{
			// Unregistering first keeps this factory, which captures the fixture, out of later
			// tests. The first test has already unregistered it by then, so this can be a repeated
			// call.
			Module().UnRegisterTrackEditor(Handle);
			Sequencer.Reset();
			Editors()->CloseAllEditorsForAsset(Sequence);
			// RF_Standalone would keep the sequence from garbage collection although nothing uses
			// it any more.
			Sequence->ClearFlags(RF_Standalone);
			Sequence->MarkAsGarbage();
		}

		static ISequencerModule& Module() { return FModuleManager::LoadModuleChecked<ISequencerModule>(TEXT("Sequencer")); }
		static UAssetEditorSubsystem* Editors() { return GEditor->GetEditorSubsystem<UAssetEditorSubsystem>(); }

		// Opens the editor on the shared sequence and keeps its Sequencer in the fixture; the
		// returned reference is valid only while that member holds it.
		ISequencer& Open()
		{
			Editors()->OpenEditorForAsset(Sequence);
			Sequencer = static_cast<ILevelSequenceEditorToolkit*>(Editors()->FindEditorForAsset(Sequence, false))->GetSequencer();
			return *Sequencer;
		}

		FEditorFrame Frame;
		ULevelSequence* Sequence = nullptr;
		FGuid ActorBinding;
		FDelegateHandle Handle;
		bool bTallSections = false;
		TArray<TSharedRef<FRecordingTrackEditor>> Made;
		TSharedPtr<ISequencer> Sequencer;
	};
}

TEST_F(SequencerTrackEditors, AnOpeningSequencerMakesOneEditorPerFactoryAndAsksItForTheBindingsTrackMenu)
{
	Open();
	// An ASSERT, since the lines below index Made[0].
	ASSERT_EQ(Made.Num(), 1);
	// Other modules may have registered factories as well, so the count is compared with the
	// registry and not with one.
	EXPECT_EQ(UE::StandIn::GetTrackEditors(*Sequencer).Num(), UE::StandIn::NumRegisteredTrackEditors(Module()));
	const TSharedRef<SWidget> Menu = UE::StandIn::OpenObjectBindingTrackMenu(*Sequencer, {ActorBinding});
	// The menu needs a frame before its entry can be found and clicked.
	Frame.Run(0.1f);
	EXPECT_EQ(Made[0]->AskedBindings, TArray<FGuid>({ActorBinding}));
	// The class comes from the possessable, as there is no bound object to take it from.
	EXPECT_EQ(Made[0]->AskedClass, AActor::StaticClass());
	const TSharedPtr<SWidget> Entry = SlateTest::FindWidgetShowingText(TEXT("Recorded Track"));
	ASSERT_TRUE(Entry.IsValid());
	ASSERT_TRUE(SlateTest::Click(Entry.ToSharedRef()));
	EXPECT_EQ(Made[0]->Runs, 1);

	// A factory unregistered meanwhile makes nothing for the next Sequencer.
	Sequencer.Reset();
	// Opening an asset whose editor is still open would bring that editor forward instead of
	// making a new Sequencer.
	Editors()->CloseAllEditorsForAsset(Sequence);
	Module().UnRegisterTrackEditor(Handle);
	Open();
	// Still the one from the first opening.
	EXPECT_EQ(Made.Num(), 1);
}

TEST_F(SequencerTrackEditors, ATrackRowShowsTheEditWidgetWhoseAddButtonNamesItselfOnlyWhileHovered)
{
	UMovieScene3DTransformTrack* Track = Sequence->GetMovieScene()->AddTrack<UMovieScene3DTransformTrack>(ActorBinding);
	Open();
	// The track's name must show in both passes, the button's "Key" only in the hovered one.
	for (const bool bHovered : {true, false})
	{
		const TSharedPtr<SWidget> Row = UE::StandIn::ShowTrackOutlinerRow(*Sequencer, *Track, bHovered);
		ASSERT_TRUE(Row.IsValid());
		Frame.Run(0.1f);
		EXPECT_EQ(Made[0]->RowBinding, ActorBinding);
		EXPECT_TRUE(SlateTest::FindWidgetShowingText(Track->GetDisplayName().ToString()).IsValid());
		EXPECT_EQ(SlateTest::FindWidgetShowingText(TEXT("Key")).IsValid(), bHovered);
		// Texts are searched for across what is on screen, so the hovered row's window has to be
		// gone before the next pass, or its "Key" would be found again. The frame afterwards lets
		// the destruction take effect.
		FSlateApplication::Get().RequestDestroyWindow(FSlateApplication::Get().FindWidgetWindow(Row.ToSharedRef()).ToSharedRef());
		Frame.Run(0.1f);
	}
	// A track no editor supports has no row of an editor's.
	UMovieSceneTrack* Other = Sequence->GetMovieScene()->AddTrack<UMovieSceneCinematicShotTrack>(ActorBinding);
	// The recording editor accepts transform tracks only, so the shot track gets no row although
	// its binding is the same.
	EXPECT_FALSE(UE::StandIn::ShowTrackOutlinerRow(*Sequencer, *Other).IsValid());
}

TEST_F(SequencerTrackEditors, ASectionIsAskedItsHeightWithAViewDensityAndKeysGoToTheCurrentFrame)
{
	// Has to come before Open, where the factory reads it.
	bTallSections = true;
	UMovieScene3DTransformTrack* Track = Sequence->GetMovieScene()->AddTrack<UMovieScene3DTransformTrack>(ActorBinding);
	UMovieSceneSection* Section = Track->CreateNewSection();
	Track->AddSection(*Section);
	Open();
	UE::StandIn::FShownSection Shown;
	ASSERT_TRUE(UE::StandIn::ShowSection(*Sequencer, *Section, Shown));
	// The section overrides only the height without a density, so this also shows that asking with
	// one falls back to it.
	EXPECT_FLOAT_EQ(Shown.Height, 40.0f);
	EXPECT_TRUE(Shown.Title.IsEmpty());
	EXPECT_EQ(Shown.PaintedBackgrounds, 1);
	// The section returns the background's layer plus one, so 2 means that the background reported
	// layer 1.
	EXPECT_EQ(Shown.PaintedLayer, 2);

	Sequencer->SetGlobalTime(FFrameTime(FFrameNumber(1600), 0.75f));
	// The time is 1600.75, and the key goes to 1600: the part of a frame is dropped, as rounding
	// would give 1601.
	EXPECT_EQ(static_cast<FMovieSceneTrackEditor&>(*Made[0]).GetTimeForKey(), FFrameNumber(1600));
	EXPECT_EQ(static_cast<FMovieSceneTrackEditor&>(*Made[0]).GetFocusedMovieScene(), Sequence->GetMovieScene());
}
