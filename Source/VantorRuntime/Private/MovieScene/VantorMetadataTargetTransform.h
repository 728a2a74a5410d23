// Under the viewport override the plug-in camera shows the take: it goes where the sequence's
// "Vantor Camera" binding is, and the Sequencer's viewport camera cuts are switched off.
#pragma once

#include "CoreMinimal.h"
#include "Misc/FrameTime.h"

class UVantorMetadataMovieSceneSection;

namespace VantorMetadataTargetTransform
{
	// Every transform section of every "Vantor Camera" binding, the last visited winning; a
	// missing channel keeps the value before.
	void Evaluate(const UVantorMetadataMovieSceneSection& Section, FFrameTime Time, FVector& InOutLocation, FQuat& InOutRotation);
	// When the section's sequence is open in a Sequencer that cuts the viewports.
	void TurnOffViewportCameraCuts(const UVantorMetadataMovieSceneSection& Section);
}
