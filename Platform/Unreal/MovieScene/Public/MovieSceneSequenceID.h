// FMovieSceneSequenceID: a sequence within a sequence hierarchy; the root is 0.
#pragma once

#include "CoreTypes.h"

struct FMovieSceneSequenceID
{
	uint32 Value = 0;

	friend bool operator==(FMovieSceneSequenceID A, FMovieSceneSequenceID B) { return A.Value == B.Value; }
};

using FMovieSceneSequenceIDRef = FMovieSceneSequenceID;

namespace MovieSceneSequenceID
{
	inline constexpr FMovieSceneSequenceID Root{0};
}
