// The metadata track editor as a Sequencer user works it: the binding's "Track" menu of a cine
// camera, the track row's "Section" button, and how a metadata section is shown.
#include "DetailCustomizations/DetailsViewSession.h"

#include "Camera/CameraActor.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CineCameraActor.h"
#include "ILevelSequenceEditorToolkit.h"
#include "ISequencer.h"
#include "LevelSequence.h"
#include "ListInput.h"
#include "MovieScene.h"
#include "MovieScene/VantorMetadataSection.h"
#include "MovieScene/VantorMetadataTrack.h"
#include "ISequencerTrackEditor.h"
#include "MovieSceneNameableTrack.h"
#include "Sections/MovieSceneFloatSection.h"
#include "Styles/QuillStyles.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "UObject/Package.h"
#include "VantorFunctions.h"
#include "Rendering/DrawElements.h"
#include "Widgets/Images/SImage.h"

namespace
{
	// Each test gets its own level sequence with five bindings of different classes. A test first
	// opens the Sequencer on it, then works the menus and rows through the widget helpers, and
	// checks the movie scene as well as what the Sequencer recorded: added tracks, transactions
	// and data changes.
	class FMetadataTrackEditorSession : public FDetailsViewSession
	{
	protected:
		void SetUp() override
		{
			FDetailsViewSession::SetUp();
			// The counter outlives the single test, so names run TrackEditorShot_1,
			// TrackEditorShot_2 and so on, and no sequence is created over an earlier one of the
			// same name.
			static int32 NumSequences = 0;
			const FString Name = FString::Printf(TEXT("TrackEditorShot_%d"), ++NumSequences);
			// RF_Standalone keeps the sequence from garbage collection while only the fixture's
			// raw pointer refers to it. RF_Transactional lets its changes be recorded for undo.
			// Initialize makes the movie scene, so it must come before the first call of
			// MovieScene().
			Sequence = NewObject<ULevelSequence>(CreatePackage(*(TEXT("/Game/TrackEditor/") + Name)), FName(*Name), RF_Public | RF_Standalone | RF_Transactional);
			Sequence->Initialize();
			// The second argument is a length, so the range runs from 2400 up to but not including
			// 50400. A start other than 0 tells a section made over the playback range from one
			// that merely starts at 0.
			MovieScene()->SetPlaybackRange(FFrameNumber(2400), 48000);
			// A possessable carries a name and a class, and no actor is bound to it here, so the
			// menu has only the class to decide by.
			CineBinding = MovieScene()->AddPossessable(TEXT("Cine A"), ACineCameraActor::StaticClass());
			SecondCineBinding = MovieScene()->AddPossessable(TEXT("Cine B"), ACineCameraActor::StaticClass());
			SubclassBinding = MovieScene()->AddPossessable(TEXT("Vantor Camera"), AVantorVirtualCameraActor::StaticClass());
			PlainActorBinding = MovieScene()->AddPossessable(TEXT("Prop"), AActor::StaticClass());
			CameraBinding = MovieScene()->AddPossessable(TEXT("Plain Camera"), ACameraActor::StaticClass());
		}

		void TearDown() override
		{
			// The editor is closed while the sequence is still valid. Only then is the standalone
			// flag cleared and the object given up to garbage collection.
			CloseSequencer();
			Sequence->ClearFlags(RF_Standalone);
			Sequence->MarkAsGarbage();
			FDetailsViewSession::TearDown();
		}

		UMovieScene* MovieScene() const { return Sequence->GetMovieScene(); }

		// Must run before OpenTrackMenu and the direct uses of Sequencer, which is null until
		// then. Tracks added to the movie scene earlier are there when the editor opens.
		ISequencer& OpenSequencer()
		{
			UAssetEditorSubsystem* Editors = GEditor->GetEditorSubsystem<UAssetEditorSubsystem>();
			Editors->OpenEditorForAsset(Sequence, EToolkitMode::Standalone, TSharedPtr<IToolkitHost>(), true, EAssetTypeActivationOpenedMethod::Edit);
			Sequencer = static_cast<ILevelSequenceEditorToolkit*>(Editors->FindEditorForAsset(Sequence, false))->GetSequencer();
			return *Sequencer;
		}

		void CloseSequencer()
		{
			// Drops the fixture's own reference first, which would otherwise keep the Sequencer
			// alive after its editor has closed. Calling this again does no harm: the unload test
			// closes the editor itself and TearDown does so once more.
			Sequencer.Reset();
			if (UAssetEditorSubsystem* Editors = GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()) Editors->CloseAllEditorsForAsset(Sequence);
		}

		// The binding menu of those bindings, after the frame that shows it.
		TSharedRef<SWidget> OpenTrackMenu(const TArray<FGuid>& Bindings)
		{
			const TSharedRef<SWidget> Menu = UE::StandIn::OpenObjectBindingTrackMenu(*Sequencer, Bindings);
			Frame->Run(0.1f);
			return Menu;
		}

		// FindTracks already filters by class, so the cast yields no null entries.
		TArray<UVantorMetadataMovieSceneTrack*> MetadataTracksOf(const FGuid& Binding) const
		{
			TArray<UVantorMetadataMovieSceneTrack*> Tracks;
			for (UMovieSceneTrack* Track : MovieScene()->FindTracks(UVantorMetadataMovieSceneTrack::StaticClass(), Binding)) Tracks.Add(Cast<UVantorMetadataMovieSceneTrack>(Track));
			return Tracks;
		}

		ULevelSequence* Sequence = nullptr;
		FGuid CineBinding;
		FGuid SecondCineBinding;
		FGuid SubclassBinding;
		FGuid PlainActorBinding;
		FGuid CameraBinding;
		TSharedPtr<ISequencer> Sequencer;
	};

	// The tests find the entry by this exact label, so it has to change together with the label in
	// the menu.
	const TCHAR* const MetadataTrackEntry = TEXT("Vantor Metadata Track");
}

TEST_F(FMetadataTrackEditorSession, OnlyACineCameraBindingsTrackMenuOffersTheMetadataTrack)
{
	OpenSequencer();
	struct FMenuCase
	{
		const char* Name;
		FGuid Binding;
		bool bOffered;
	};
	// ACameraActor is the parent class of ACineCameraActor, so the last case shows that being some
	// camera is not enough, while the second shows that a subclass is accepted.
	const FMenuCase Cases[] = {
		{"cine camera", CineBinding, true},
		{"cine camera subclass", SubclassBinding, true},
		{"plain actor", PlainActorBinding, false},
		{"non-cinematic camera", CameraBinding, false},
	};
	for (const FMenuCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const TSharedRef<SWidget> Menu = OpenTrackMenu({Case.Binding});
		const TSharedPtr<SWidget> Entry = FindText(Menu, MetadataTrackEntry);
		EXPECT_EQ(Entry.IsValid(), Case.bOffered);
		// The tooltip and icon belong to the entry, so there is nothing more to check where it is
		// not offered.
		if (!Case.bOffered) continue;
		EXPECT_TRUE(SlateTest::FindWidgetWithToolTip(Menu, TEXT("SButton"),
			TEXT("Adds a 'Vantor Metdata' track which can apply lens/camera information for a camera track")).IsValid());
		const FSlateBrush* Icon = QuillStyles::Get().GetBrush(TEXT("Quill.VntrIcon_Small"));
		bool bIconShown = false;
		for (const TSharedRef<SImage>& Image : FindAll<SImage>(Menu, TEXT("SImage")))
		{
			// The menu may hold several images, so one match among all of them is enough. Resource
			// names are compared and not brush addresses, so a copy of the brush counts too.
			for (const FSlateDrawElement* Drawn : SlateTest::LastPaintedElements(*Image)) bIconShown |= Drawn->GetBrush().GetResourceName() == Icon->GetResourceName();
		}
		EXPECT_TRUE(bIconShown);
	}
}

TEST_F(FMetadataTrackEditorSession, TwoSelectedBindingsGetATrackEachInOneTransaction)
{
	OpenSequencer();
	// An all-zero binding among the selection is skipped.
	const TSharedRef<SWidget> Menu = OpenTrackMenu({CineBinding, FGuid(), SecondCineBinding});
	ASSERT_TRUE(SlateTest::Click(FindText(Menu, MetadataTrackEntry).ToSharedRef()));
	Frame->Run(0.1f);

	for (const FGuid& Binding : {CineBinding, SecondCineBinding})
	{
		const TArray<UVantorMetadataMovieSceneTrack*> Tracks = MetadataTracksOf(Binding);
		ASSERT_EQ(Tracks.Num(), 1);
		EXPECT_EQ(Tracks[0]->GetDisplayName().ToString(), FString(TEXT("Vantor Metadata")));
		// The menu entry adds an empty track; sections come from the track row's own button.
		EXPECT_TRUE(Tracks[0]->GetAllSections().IsEmpty());
	}
	const TArray<UE::StandIn::FAddedTrack> Announced = UE::StandIn::GetAddedTracks(*Sequencer);
	// Two announcements for three selected bindings, in the order of the selection, with none for
	// the all-zero one.
	ASSERT_EQ(Announced.Num(), 2);
	EXPECT_EQ(Announced[0].Track.Get(), MetadataTracksOf(CineBinding)[0]);
	EXPECT_EQ(Announced[0].ObjectBinding, CineBinding);
	EXPECT_EQ(Announced[1].Track.Get(), MetadataTracksOf(SecondCineBinding)[0]);
	EXPECT_EQ(Announced[1].ObjectBinding, SecondCineBinding);
	const TArray<UE::StandIn::FRecordedTransaction> Transactions = UE::StandIn::TakeTransactions();
	// Both tracks share a single transaction, which is why the one undo below can take both away.
	ASSERT_EQ(Transactions.Num(), 1);
	EXPECT_EQ(Transactions[0].Title, FString(TEXT("Add Vantor Metadata Track")));
	EXPECT_TRUE(Transactions[0].bEnded);

	// One undo removes both tracks.
	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_TRUE(MetadataTracksOf(CineBinding).IsEmpty());
	EXPECT_TRUE(MetadataTracksOf(SecondCineBinding).IsEmpty());

	// The entry is offered again on a binding that has the track, and adds another.
	ASSERT_TRUE(SlateTest::Click(FindText(OpenTrackMenu({CineBinding}), MetadataTrackEntry).ToSharedRef()));
	ASSERT_TRUE(SlateTest::Click(FindText(OpenTrackMenu({CineBinding}), MetadataTrackEntry).ToSharedRef()));
	EXPECT_EQ(MetadataTracksOf(CineBinding).Num(), 2);
}

TEST_F(FMetadataTrackEditorSession, AReadOnlyMovieSceneGetsNoTrack)
{
	OpenSequencer();
	MovieScene()->SetReadOnly(true);
	// Throws away what has been recorded so far, so the check for no transactions at the end
	// covers only the click.
	UE::StandIn::TakeTransactions();
	// The entry is still there and can be clicked on a read-only movie scene; it is the action
	// behind it that must change, announce and record nothing.
	ASSERT_TRUE(SlateTest::Click(FindText(OpenTrackMenu({CineBinding}), MetadataTrackEntry).ToSharedRef()));
	EXPECT_TRUE(MetadataTracksOf(CineBinding).IsEmpty());
	EXPECT_TRUE(UE::StandIn::GetAddedTracks(*Sequencer).IsEmpty());
	EXPECT_TRUE(UE::StandIn::TakeTransactions().IsEmpty());
}

TEST_F(FMetadataTrackEditorSession, TheSectionButtonAddsASectionOverThePlaybackRangeWithTheEquippedFormat)
{
	// Added straight to the movie scene and not through the menu, so the test covers the section
	// button alone.
	UVantorMetadataMovieSceneTrack* Track = MovieScene()->AddTrack<UVantorMetadataMovieSceneTrack>(CineBinding);
	OpenSequencer();
	const TSharedPtr<SWidget> Row = UE::StandIn::ShowTrackOutlinerRow(*Sequencer, *Track);
	ASSERT_TRUE(Row.IsValid());
	Frame->Run(0.1f);
	EXPECT_EQ(UE::StandIn::GetTrackIcon(*Sequencer, *Track), QuillStyles::Get().GetBrush(TEXT("Quill.VntrIcon_Small")));
	ASSERT_TRUE(FindText(Row.ToSharedRef(), TEXT("Section")).IsValid());
	const TArray<TSharedRef<SComboButton>> Buttons = FindAll<SComboButton>(Row.ToSharedRef(), TEXT("SComboButton"));
	ASSERT_EQ(Buttons.Num(), 1);
	// Empties the record, so the one transaction expected later is that of the button's menu
	// entry.
	UE::StandIn::TakeTransactions();
	ASSERT_TRUE(SlateTest::OpenCombo(Buttons[0]));
	const TSharedPtr<SWidget> Menu = OpenMenu();
	ASSERT_TRUE(Menu.IsValid());
	ASSERT_TRUE(SlateTest::Click(FindText(Menu.ToSharedRef(), TEXT("Create Metadata section")).ToSharedRef()));
	Frame->Run(0.1f);

	ASSERT_EQ(Track->GetAllSections().Num(), 1);
	const UVantorMetadataMovieSceneSection* Section = Cast<UVantorMetadataMovieSceneSection>(Track->GetAllSections()[0]);
	ASSERT_NE(Section, nullptr);
	// The range is the one set in SetUp, from 2400 up to 50400.
	EXPECT_EQ(Section->GetRange(), MovieScene()->GetPlaybackRange());
	EXPECT_EQ(Section->VantorMetadata.OutputFormat.Name, UVantorFunctions::GetFormat(UVantorFunctions::GetEquippedFormat()).Name);
	const TArray<UE::StandIn::FRecordedTransaction> Transactions = UE::StandIn::TakeTransactions();
	ASSERT_EQ(Transactions.Num(), 1);
	EXPECT_EQ(Transactions[0].Title, FString(TEXT("Add vantor section")));
	const TArray<EMovieSceneDataChangeType> Changes = UE::StandIn::GetNotifiedDataChanges(*Sequencer);
	ASSERT_FALSE(Changes.IsEmpty());
	// Only the last notification is fixed; others may come before it.
	EXPECT_EQ(Changes.Last(), EMovieSceneDataChangeType::MovieSceneStructureItemAdded);

	UE::StandIn::FShownSection Shown;
	ASSERT_TRUE(UE::StandIn::ShowSection(*Sequencer, *Track->GetAllSections()[0], Shown));
	// The new section has taken over the equipped format, yet its title still shows the
	// placeholders for lens and camera.
	EXPECT_EQ(Shown.Title.ToString(), FString(TEXT("Lens Profile [NoLens] - Camera Profile [NoCamera]")));
	EXPECT_FLOAT_EQ(Shown.Height, 81.0f);
	EXPECT_EQ(Shown.PaintedBackgrounds, 1);
	EXPECT_EQ(Shown.PaintedLayer, 1);
}

TEST_F(FMetadataTrackEditorSession, ASectionOfAnotherClassOnAMetadataTrackIsTitledNotAvailable)
{
	UVantorMetadataMovieSceneTrack* Track = MovieScene()->AddTrack<UVantorMetadataMovieSceneTrack>(CineBinding);
	// The track is only the outer of this section, which is never added to its list; ShowSection
	// is handed the section directly.
	UMovieSceneFloatSection* Other = NewObject<UMovieSceneFloatSection>(Track);
	OpenSequencer();
	UE::StandIn::FShownSection Shown;
	ASSERT_TRUE(UE::StandIn::ShowSection(*Sequencer, *Other, Shown));
	EXPECT_EQ(Shown.Title.ToString(), FString(TEXT("N/A")));
	// The height is the same 81 as for a metadata section, so only the title depends on the
	// section's class.
	EXPECT_FLOAT_EQ(Shown.Height, 81.0f);
}

TEST_F(FMetadataTrackEditorSession, OnlyTheMetadataTrackClassItselfIsSupported)
{
	OpenSequencer();
	// The Sequencer made the module's editor from its registered factory.
	TSharedPtr<ISequencerTrackEditor> Editor;
	// The editor is picked out by what it supports, as the Sequencer may hold editors for other
	// track types too.
	for (const TSharedRef<ISequencerTrackEditor>& Made : UE::StandIn::GetTrackEditors(*Sequencer))
	{
		if (Made->SupportsType(UVantorMetadataMovieSceneTrack::StaticClass())) Editor = Made;
	}
	ASSERT_TRUE(Editor.IsValid());
	// General engine track classes must be refused, or this editor would also answer for tracks
	// that are not its own. A null class is refused as well, while a null sequence is accepted
	// below.
	EXPECT_FALSE(Editor->SupportsType(UMovieSceneTrack::StaticClass()));
	EXPECT_FALSE(Editor->SupportsType(UMovieSceneNameableTrack::StaticClass()));
	EXPECT_FALSE(Editor->SupportsType(nullptr));
	EXPECT_TRUE(Editor->SupportsSequence(Sequence));
	EXPECT_TRUE(Editor->SupportsSequence(nullptr));
}

TEST_F(FMetadataTrackEditorSession, AfterTheEditorModuleUnloadsNoBindingMenuOffersTheTrack)
{
	// The module is unloaded before the Sequencer opens, because a Sequencer makes its track
	// editors from the factories registered at that moment.
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("Vantor")));
	OpenSequencer();
	EXPECT_FALSE(FindText(OpenTrackMenu({CineBinding}), MetadataTrackEntry).IsValid());
	// The open Sequencer keeps the set of editors it was made with, so it has to be closed and
	// opened anew for the reloaded module's editor to appear.
	CloseSequencer();
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Vantor")), nullptr);
	OpenSequencer();
	EXPECT_TRUE(FindText(OpenTrackMenu({CineBinding}), MetadataTrackEntry).IsValid());
}
