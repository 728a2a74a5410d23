// The engine's core structs as reflected structs. The compiler never sees these declarations
// (they are the Core types); the header tool reads them and registers the Core types'
// fields, reached through TBaseStructure<T>.
#pragma once

#include "UObject/Class.h"

#include "NoExportTypes.generated.h"

#if !CPP

/** A vector in 3-D space composed of components (X, Y, Z) with floating point precision. */
USTRUCT(immutable, noexport, BlueprintType)
struct FVector
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Vector, SaveGame)
	double X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Vector, SaveGame)
	double Y;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Vector, SaveGame)
	double Z;
};

/** A vector in 2-D space composed of components (X, Y) with floating point precision. */
USTRUCT(immutable, noexport, BlueprintType)
struct FVector2D
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Vector2D, SaveGame)
	double X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Vector2D, SaveGame)
	double Y;
};

/** An orthogonal rotation in 3d space. */
USTRUCT(immutable, noexport, BlueprintType)
struct FRotator
{
	/** Pitch (degrees) around Y axis */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Rotator, SaveGame, meta = (DisplayName = "Y"))
	double Pitch;
	/** Yaw (degrees) around Z axis */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Rotator, SaveGame, meta = (DisplayName = "Z"))
	double Yaw;
	/** Roll (degrees) around X axis */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Rotator, SaveGame, meta = (DisplayName = "X"))
	double Roll;
};

/** Quaternion. */
USTRUCT(immutable, noexport, BlueprintType)
struct FQuat
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Quat, SaveGame)
	double X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Quat, SaveGame)
	double Y;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Quat, SaveGame)
	double Z;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Quat, SaveGame)
	double W;
};

/** A linear, 32-bit/component floating point RGBA color. */
USTRUCT(noexport, BlueprintType)
struct FLinearColor
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = LinearColor, SaveGame)
	float R;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = LinearColor, SaveGame)
	float G;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = LinearColor, SaveGame)
	float B;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = LinearColor, SaveGame)
	float A;
};

/** Stores a color with 8 bits of precision per channel. */
USTRUCT(immutable, noexport, BlueprintType)
struct FColor
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Color, SaveGame)
	uint8 B;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Color, SaveGame)
	uint8 G;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Color, SaveGame)
	uint8 R;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Color, SaveGame)
	uint8 A;
};

/** A globally unique identifier (mirrored from Guid.h) */
USTRUCT(immutable, noexport, BlueprintType)
struct FGuid
{
	UPROPERTY(EditAnywhere, SaveGame, Category = Guid)
	uint32 A;
	UPROPERTY(EditAnywhere, SaveGame, Category = Guid)
	uint32 B;
	UPROPERTY(EditAnywhere, SaveGame, Category = Guid)
	uint32 C;
	UPROPERTY(EditAnywhere, SaveGame, Category = Guid)
	uint32 D;
};

/** An integer point in 2d space. */
USTRUCT(immutable, noexport, BlueprintType)
struct FIntPoint
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = IntPoint, SaveGame)
	int32 X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = IntPoint, SaveGame)
	int32 Y;
};

/** A frame number on a frame rate. */
USTRUCT(noexport, BlueprintType)
struct FFrameNumber
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = FrameNumber)
	int32 Value;
};

/** A frame rate represented as a fraction comprising 2 integers: a numerator (number of frames), and a denominator (per second). */
USTRUCT(noexport, BlueprintType)
struct FFrameRate
{
	/** The numerator of the framerate represented as a number of frames per second (e.g. 60 for 60 fps) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = FrameRate)
	int32 Numerator;
	/** The denominator of the framerate represented as a number of frames per second (e.g. 1 for 60 fps) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = FrameRate)
	int32 Denominator;
};

/** A timecode that stores time in HH:MM:SS format with the remainder of time represented by an integer frame count. */
USTRUCT(noexport, BlueprintType)
struct FTimecode
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Timecode)
	int32 Hours;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Timecode)
	int32 Minutes;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Timecode)
	int32 Seconds;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Timecode)
	int32 Frames;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Timecode)
	float Subframe;
	/** If true, this Timecode represents a Drop Frame timecode used to account for fractional frame rates in NTSC play rates. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Timecode)
	bool bDropFrameFormat;
};

#endif
