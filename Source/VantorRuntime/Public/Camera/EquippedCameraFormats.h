// FEquippedCameraFormats: the formats of the equipped camera profile, converted from the core
// once, and again only after another camera was equipped or the equipment changed (the
// equipment's change events, an edit of a profile under the same id among them).
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorCameraStructs.h"

#include "Tessaly/SceneRecords.h"

class VANTORRUNTIME_API FEquippedCameraFormats
{
public:
	FEquippedCameraFormats();
	~FEquippedCameraFormats();
	FEquippedCameraFormats(const FEquippedCameraFormats&) = delete;
	FEquippedCameraFormats& operator=(const FEquippedCameraFormats&) = delete;

	const TArray<FOutputFormat>& Get();
	// The equipment changed: the next Get converts again.
	void Invalidate() { bStale = true; }

private:
	Tessaly::AssetIdentifier ConvertedCamera;
	TArray<FOutputFormat> Formats;
	bool bStale = true;
	TArray<TFunction<void()>> Unbinds;
};
