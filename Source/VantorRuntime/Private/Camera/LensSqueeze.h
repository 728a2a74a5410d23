// Where an anamorphic lens's squeeze goes on a cine camera: into the engine's squeeze factor, or,
// with the engine's anamorphic squeeze off, into a filmback widened by it, which the plug-in's
// view extension and distortion material squeeze back.
#pragma once

#include "CoreMinimal.h"

class UCineCameraComponent;

namespace LensSqueeze
{
	// Before the field of view is set: the engine's factor is already the one Apply sets (1 while
	// the plug-in squeezes), so that a factor an earlier lens left does not scale the focal length
	// the field of view sets, not even on the first frame after a change.
	void PrepareForFieldOfView(UCineCameraComponent& Camera, float Squeeze);
	// After it: the squeeze as the engine's factor, or as the filmback's wider width.
	void Apply(UCineCameraComponent& Camera, float Squeeze);
}
