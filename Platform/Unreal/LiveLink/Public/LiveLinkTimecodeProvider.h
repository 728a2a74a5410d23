// ULiveLinkTimecodeProvider: the timecode of the frames of one Live Link subject.
#pragma once

#include "Engine/TimecodeProvider.h"
#include "LiveLinkTypes.h"
#include "Misc/QualifiedFrameTime.h"

#include "LiveLinkTimecodeProvider.generated.h"

UENUM()
enum class ELiveLinkTimecodeProviderEvaluationType : uint8
{
	Lerp,
	Nearest,
	Latest,
};

UCLASS()
class LIVELINK_API ULiveLinkTimecodeProvider : public UTimecodeProvider
{
	GENERATED_BODY()

public:
	// Synchronized while its subject is one of the client's.
	ETimecodeProviderSynchronizationState GetSynchronizationState() const override;
	FQualifiedFrameTime GetQualifiedFrameTime() const { return FQualifiedFrameTime(FFrameTime(), FrameRate); }
	void PostEditChangeProperty(FPropertyChangedEvent& /*PropertyChangedEvent*/) override { ++SubjectKeyChanges; }
	int32 GetSubjectKeyChangeCount() const { return SubjectKeyChanges; }

	UPROPERTY()
	FLiveLinkSubjectKey SubjectKey;
	UPROPERTY()
	ELiveLinkTimecodeProviderEvaluationType Evaluation = ELiveLinkTimecodeProviderEvaluationType::Lerp;
	FFrameRate FrameRate = FFrameRate(24, 1);

private:
	int32 SubjectKeyChanges = 0;
};
