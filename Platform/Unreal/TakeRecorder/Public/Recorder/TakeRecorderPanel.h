// UTakeRecorderPanel: the Take Recorder tab's panel, there only while the tab is open; its frame
// rate is the one takes record at.
#pragma once

#include "Misc/FrameRate.h"
#include "UObject/Object.h"

#include "TakeRecorderPanel.generated.h"

UCLASS()
class TAKERECORDER_API UTakeRecorderPanel : public UObject
{
	GENERATED_BODY()

public:
	FFrameRate GetFrameRate() const { return FrameRate; }
	void SetFrameRate(FFrameRate InFrameRate) { FrameRate = InFrameRate; }
	// Starts a take into a new level sequence: the recorder is active, then the started event runs.
	void StartRecording() const;

private:
	FFrameRate FrameRate{30, 1};
};

namespace UE::StandIn
{
	// The Take Recorder tab opened (its panel at that frame rate) or closed.
	TAKERECORDER_API UTakeRecorderPanel* OpenTakeRecorderPanel(FFrameRate FrameRate);
	TAKERECORDER_API void CloseTakeRecorderPanel();
}
