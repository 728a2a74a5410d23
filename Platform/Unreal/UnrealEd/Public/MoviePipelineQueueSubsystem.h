// UMoviePipelineQueueSubsystem: the editor's Movie Render Queue; whether it is rendering a queue.
#pragma once

#include "EditorSubsystem.h"

#include "MoviePipelineQueueSubsystem.generated.h"

UCLASS()
class UNREALED_API UMoviePipelineQueueSubsystem : public UEditorSubsystem
{
	GENERATED_BODY()

public:
	bool IsRendering() const { return bIsRendering; }

	// A test starts and ends the render of a queue.
	void SetIsRenderingForTesting(bool bInIsRendering) { bIsRendering = bInIsRendering; }

private:
	bool bIsRendering = false;
};
