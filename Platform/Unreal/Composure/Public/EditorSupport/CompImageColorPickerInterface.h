// ICompImageColorPickerInterface: what the compositing editor's colour picker shows and samples.
#pragma once

#include "UObject/Interface.h"

#include "CompImageColorPickerInterface.generated.h"

class UTexture;

UINTERFACE()
class COMPOSURE_API UCompImageColorPickerInterface : public UInterface
{
	GENERATED_BODY()
};

class COMPOSURE_API ICompImageColorPickerInterface
{
	GENERATED_BODY()

public:
	// The image the picker window shows; null when nothing has been composited.
	virtual UTexture* GetColorPickerDisplayImage() = 0;
};
