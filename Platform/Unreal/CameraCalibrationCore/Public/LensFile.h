// ULensFile: a calibrated lens: what it is, how its distortion is given, and its calibration
// tables.
#pragma once

#include "LensData.h"
#include "Tables/DistortionParametersTable.h"
#include "Tables/EncodersTable.h"
#include "Tables/FocalLengthTable.h"
#include "Tables/ImageCenterTable.h"
#include "Tables/NodalOffsetTable.h"
#include "Tables/STMapTable.h"
#include "UObject/Object.h"

#include "LensFile.generated.h"

UENUM(BlueprintType)
enum class ELensDataMode : uint8
{
	Parameters = 0,
	STMap = 1
};

UCLASS(BlueprintType)
class CAMERACALIBRATIONCORE_API ULensFile : public UObject
{
	GENERATED_BODY()

public:
	// The nodal offset at that focus and zoom; false when the table has no point there (the
	// stand-in evaluates at the table's own points only).
	bool EvaluateNodalPointOffset(float InFocus, float InZoom, FNodalPointOffset& OutEvaluatedValue) const;

	FLensInfo LensInfo;
	UPROPERTY(EditAnywhere, Category = "Lens mode")
	ELensDataMode DataMode = ELensDataMode::Parameters;

	FEncodersTable EncodersTable;
	FDistortionTable DistortionTable;
	FFocalLengthTable FocalLengthTable;
	FImageCenterTable ImageCenterTable;
	FNodalOffsetTable NodalOffsetTable;
	FSTMapTable STMapTable;
};
