// FEditorViewportClient: the client of an editor viewport; the viewport it is shown in is set
// by the widget that hosts both.
#pragma once

#include "UnrealClient.h"

class UNREALED_API FEditorViewportClient : public FViewportClient
{
public:
	FViewport* Viewport = nullptr;
};
