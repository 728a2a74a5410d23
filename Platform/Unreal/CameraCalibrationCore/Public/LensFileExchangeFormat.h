// FLensFileExchange: a lens file in its JSON exchange form (".ulens"), read and checked whole, then
// written into a lens file.
//
// The form the stand-in reads is the project's own; every number is a JSON number (finite), other
// keys are ignored, field names compare without regard to case:
//   {
//     "lensInfo": { "modelName": "...", "serialNumber": "...",
//                   "lensModel": "SphericalLensModel" | "AnamorphicLensModel" (other text: no model),
//                   "sensorDimensions": [width, height] },
//     "dataMode": "Parameters" | "STMap",
//     "distortion":  [ { "focus": f, "zoomPoints": [ { "zoom": z, "parameters": [K1, K2, K3, P1, P2, ...] } ] } ],
//     "stMaps":      [ { "focus": f, "zoomPoints": [ { "zoom": z, "distortionMap": "/Game/Path/Texture.Texture" } ] } ],
//     "nodalOffset": [ { "focus": f, "zoomPoints": [ { "zoom": z, "location": [x, y, z], "rotation": [x, y, z, w] } ] } ],
//     "imageCenter": [ { "focus": f, "zoomPoints": [ { "zoom": z, "principalPoint": [x, y] } ] } ],
//     "focalLength": [ { "focus": f, "zoomPoints": [ { "zoom": z, "fxFy": [fx, fy] } ] } ],
//     "encoders": { "focus": [ [input, value], ... ] }
//   }
// "lensInfo" and "dataMode" are required; each table is optional, its focus points kept in file
// order (a focus may repeat), and each of its points needs every key shown. A required key missing
// or mistyped, or another "dataMode", fails the whole exchange.
#pragma once

#include "Dom/JsonObject.h"
#include "LensFile.h"

class FFeedbackContext;

class CAMERACALIBRATIONCORE_API FLensFileExchange
{
public:
	FLensFileExchange(const TSharedRef<FJsonObject>& InLensFileJson, bool& bOutSuccess, FFeedbackContext* InWarn = nullptr);

	// Writes what was read into the lens file (ST maps are loaded by path, none when a path names no
	// texture); false, leaving it as it was, when the exchange was not read.
	bool PopulateLensFile(ULensFile& OutLensFile) const;

private:
	// ST maps are read as texture paths and loaded when the lens file is populated.
	struct FSTMapPathZoomPoint
	{
		float Zoom = 0.0f;
		FString DistortionMap;
	};
	struct FSTMapPath
	{
		float Focus = 0.0f;
		TArray<FSTMapPathZoomPoint> ZoomPoints;
	};

	bool bRead = false;
	FLensInfo LensInfo;
	ELensDataMode DataMode = ELensDataMode::Parameters;
	FEncodersTable EncodersTable;
	FDistortionTable DistortionTable;
	FFocalLengthTable FocalLengthTable;
	FImageCenterTable ImageCenterTable;
	FNodalOffsetTable NodalOffsetTable;
	TArray<FSTMapPath> STMapPaths;
};
