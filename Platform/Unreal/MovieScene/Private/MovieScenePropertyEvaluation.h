// The property tracks of a movie scene's bindings, applied to the objects they are bound to.
#pragma once

#include "Misc/FrameTime.h"

class IMovieScenePlayer;
class UMovieScene;

// Every float property track with a section at Time writes its value into the property its path
// names on each bound object. Runs before the track instances animate, so they read the values.
void EvaluateMovieScenePropertyTracks(const UMovieScene& MovieScene, FFrameTime Time, IMovieScenePlayer& Player);
