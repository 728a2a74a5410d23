// FMovieSceneDoubleChannel: a keyed double curve (see MovieSceneCurveChannelCommon.h).
#pragma once

#include "Channels/MovieSceneCurveChannelCommon.h"

using FMovieSceneDoubleValue = TMovieSceneCurveValue<double>;

struct FMovieSceneDoubleChannel : TMovieSceneCurveChannel<double>
{
};
