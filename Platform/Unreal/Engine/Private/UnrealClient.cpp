#include "UnrealClient.h"

#include "RenderingThread.h"

bool FRenderTarget::ReadPixels(TArray<FColor>& OutImageData, FReadSurfaceDataFlags)
{
	OutImageData.Reset();
	ENQUEUE_RENDER_COMMAND(ReadSurfaceCommand)([this, &OutImageData](FRHICommandListImmediate&) { ReadSurfaceData_RenderThread(OutImageData); });
	FlushRenderingCommands();
	return OutImageData.Num() > 0;
}
