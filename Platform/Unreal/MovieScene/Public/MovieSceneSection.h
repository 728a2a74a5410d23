// UMovieSceneSection: a section of a track: its range (frames at the tick resolution), blend
// type, evaluation options and timecode source, and the channels it shows through its channel
// proxy; an inactive (muted) section is not evaluated.
#pragma once

#include "Channels/MovieSceneChannelProxy.h"
#include "Math/Range.h"
#include "MovieSceneFrameMigration.h"
#include "Misc/Timecode.h"
#include "Templates/SharedPointer.h"
#include "UObject/Object.h"

#include "MovieSceneSection.generated.h"

UENUM()
enum class EMovieSceneBlendType : uint8
{
	Invalid = 0x0,
	Absolute = 0x1,
	Additive = 0x2,
	Relative = 0x4,
	AdditiveFromBase = 0x8,
	Override = 0x10,
};

// The blend types a section supports, as a set of flags.
struct FMovieSceneBlendTypeField
{
	static FMovieSceneBlendTypeField All() { FMovieSceneBlendTypeField Field; Field.Flags = 0x1F; return Field; }
	static FMovieSceneBlendTypeField None() { return FMovieSceneBlendTypeField(); }
	bool Contains(EMovieSceneBlendType Type) const { return (Flags & static_cast<uint8>(Type)) != 0; }
	void Add(EMovieSceneBlendType Type) { Flags |= static_cast<uint8>(Type); }
	void Remove(EMovieSceneBlendType Type) { Flags &= ~static_cast<uint8>(Type); }

	uint8 Flags = 0;
};

USTRUCT()
struct FOptionalMovieSceneBlendType
{
	GENERATED_BODY()

	bool IsValid() const { return bIsValid; }
	EMovieSceneBlendType Get() const { return BlendType; }

	UPROPERTY()
	EMovieSceneBlendType BlendType = EMovieSceneBlendType::Absolute;
	UPROPERTY()
	bool bIsValid = false;
};

enum class EMovieSceneCompletionMode : uint8
{
	KeepState,
	RestoreState,
	ProjectDefault,
};

struct FMovieSceneSectionEvalOptions
{
	void EnableAndSetCompletionMode(EMovieSceneCompletionMode NewCompletionMode)
	{
		bCanEditCompletionMode = true;
		CompletionMode = NewCompletionMode;
	}

	bool bCanEditCompletionMode = false;
	EMovieSceneCompletionMode CompletionMode = EMovieSceneCompletionMode::KeepState;
};

// The timecode a section was recorded at.
USTRUCT()
struct FMovieSceneTimecodeSource
{
	GENERATED_BODY()

	FMovieSceneTimecodeSource() = default;
	explicit FMovieSceneTimecodeSource(FTimecode InTimecode) : Timecode(InTimecode) {}

	UPROPERTY()
	FTimecode Timecode;
};

UCLASS()
class MOVIESCENE_API UMovieSceneSection : public UObject
{
	GENERATED_BODY()

public:
	UMovieSceneSection() = default;
	explicit UMovieSceneSection(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer) {}

	bool IsActive() const { return bIsActive; }
	void SetIsActive(bool bInIsActive) { bIsActive = bInIsActive; }
	bool IsLocked() const { return bIsLocked; }
	void SetIsLocked(bool bInIsLocked) { bIsLocked = bInIsLocked; }
	// Modifies the section unless it is locked; false when it is.
	bool TryModify(bool bAlwaysMarkDirty = true);

	TRange<FFrameNumber> GetRange() const { return SectionRange.Get(); }
	TRange<FFrameNumber> GetTrueRange() const { return SectionRange.Get(); }
	void SetRange(const TRange<FFrameNumber>& NewRange) { SectionRange.Set(NewRange); }
	// Moves the closed bounds of the range and every key of the channels by DeltaTime; a locked
	// section stays.
	void MoveSection(FFrameNumber DeltaTime);
	// Grows the range to its hull with [Frame, Frame]: a closed bound moves out to it (inclusive),
	// an open one stays open; an empty range becomes [Frame, Frame].
	void ExpandToFrame(FFrameNumber Frame);
	bool HasStartFrame() const { return GetRange().HasLowerBound(); }
	bool HasEndFrame() const { return GetRange().HasUpperBound(); }
	FFrameNumber GetInclusiveStartFrame() const;
	FFrameNumber GetExclusiveEndFrame() const;

	int32 GetRowIndex() const { return RowIndex; }
	void SetRowIndex(int32 NewRowIndex) { RowIndex = NewRowIndex; }

	virtual FMovieSceneBlendTypeField GetSupportedBlendTypes() const { return FMovieSceneBlendTypeField::All(); }
	FOptionalMovieSceneBlendType GetBlendType() const { return BlendType; }
	void SetBlendType(EMovieSceneBlendType InBlendType)
	{
		if (!GetSupportedBlendTypes().Contains(InBlendType)) return;
		BlendType.BlendType = InBlendType;
		BlendType.bIsValid = true;
	}

	const FMovieSceneTimecodeSource& GetTimecodeSource() const { return TimecodeSource; }
	void SetTimecodeSource(const FMovieSceneTimecodeSource& InTimecodeSource) { TimecodeSource = InTimecodeSource; }

	FMovieSceneChannelProxy& GetChannelProxy() const { return *ChannelProxy; }

	FMovieSceneSectionEvalOptions EvalOptions;

protected:
	TSharedPtr<FMovieSceneChannelProxy> ChannelProxy = MakeShared<FMovieSceneChannelProxy>();

private:
	UPROPERTY()
	bool bIsActive = true;
	UPROPERTY()
	bool bIsLocked = false;
	UPROPERTY()
	int32 RowIndex = 0;
	UPROPERTY()
	FMovieSceneFrameRange SectionRange{TRange<FFrameNumber>(FFrameNumber(0), FFrameNumber(0))};
	UPROPERTY()
	FOptionalMovieSceneBlendType BlendType;
	UPROPERTY()
	FMovieSceneTimecodeSource TimecodeSource;
};
