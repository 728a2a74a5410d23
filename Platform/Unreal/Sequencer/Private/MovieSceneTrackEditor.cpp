/*
 * Supplies the defaults a track editor falls back on: a section drawn as bare background, and the
 * focused movie scene and key time read from its Sequencer.
 */
#include "MovieSceneTrackEditor.h"

#include "MovieScene.h"
#include "MovieSceneSequence.h"

namespace
{
	class FBackgroundOnlySection : public ISequencerSection
	{
	public:
		// Keeps a plain pointer, so the section must outlive this interface.
		explicit FBackgroundOnlySection(UMovieSceneSection& InSection) : Section(&InSection) {}

		UMovieSceneSection* GetSectionObject() override { return Section; }
		int32 OnPaintSection(FSequencerSectionPainter& InPainter) const override { return InPainter.PaintSectionBackground(); }

	private:
		UMovieSceneSection* Section;
	};
}

TSharedRef<ISequencerSection> FMovieSceneTrackEditor::MakeSectionInterface(UMovieSceneSection& SectionObject, UMovieSceneTrack&, FGuid)
{
	return MakeShared<FBackgroundOnlySection>(SectionObject);
}

// Null when the Sequencer is gone or has no focused sequence, so callers must check.
UMovieScene* FMovieSceneTrackEditor::GetFocusedMovieScene() const
{
	const TSharedPtr<ISequencer> Pinned = GetSequencer();
	const UMovieSceneSequence* Focused = Pinned ? Pinned->GetFocusedMovieSceneSequence() : nullptr;
	return Focused ? Focused->GetMovieScene() : nullptr;
}

FFrameNumber FMovieSceneTrackEditor::GetTimeForKey()
{
	const TSharedPtr<ISequencer> Pinned = GetSequencer();
	// The sub-frame is dropped, so a time of 10.75 keys at 10. Without a Sequencer the result is
	// frame 0, which looks the same as a real frame 0.
	return Pinned ? Pinned->GetLocalTime().Time.FrameNumber : FFrameNumber(0);
}
