#include "CompositingCaptureBase.h"

ACompositingCaptureBase::ACompositingCaptureBase()
{
	SceneCaptureComponent2D = CreateDefaultSubobject<USceneCaptureComponent2D>(TEXT("SceneCaptureComponent2D"));
}
