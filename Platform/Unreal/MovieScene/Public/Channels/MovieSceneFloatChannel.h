// FMovieSceneFloatChannel: a keyed float curve (see MovieSceneCurveChannelCommon.h).
#pragma once

#include "Channels/MovieSceneCurveChannelCommon.h"

using FMovieSceneFloatValue = TMovieSceneCurveValue<float>;

struct FMovieSceneFloatChannel : TMovieSceneCurveChannel<float>
{
};
