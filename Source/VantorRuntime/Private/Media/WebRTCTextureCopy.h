// Fills a WebRTC capture texture from the viewport's render target on the render thread: a plain
// texture copy when format and size match, else a screen pass that converts.
#pragma once

#include "CoreMinimal.h"

class FRHICommandListImmediate;
class FRHITexture;

namespace Vantor::WebRTC
{
	void CopyTexture(FRHICommandListImmediate& RHICmdList, FRHITexture* SourceTexture, FRHITexture* DestinationTexture);
}
