// The lens presets and sensor presets tabs: the core's lens packages, and the output formats of
// the equipped camera, as rows that read and write their entry through the function library.
// Nothing opens them yet; an owner that offers both at once gives each its own window object.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "Records/VantorIdentifierStructs.h"
#include "Windows/PresetRowKeys.h"

class SDockTab;
class SWidget;

class VANTOR_API FLensSensorPackageWindow
{
public:
	TSharedRef<SDockTab> SpawnLensTab(const FSpawnTabArgs& Args);
	TSharedRef<SDockTab> SpawnSensorTab(const FSpawnTabArgs& Args);

	TSharedRef<SWidget> MakeLensRow(int32 Row, FName Column);
	TSharedRef<SWidget> MakeSensorRow(int32 Row, FName Column);
	void EquipLens(bool bChecked, FVantorAssetIdentifier Lens);
	void RenameLens(FString NewName, FVantorAssetIdentifier Lens);
	void EquipSensor(bool bChecked, FVantorIdentifier Format);
	void RenameSensor(FString NewName, FVantorIdentifier Format);
	void CreateLensPreset();
	void DeleteSelectedLenses();
	bool CanDeleteSelectedLenses() const;
	void CreateSensorPreset();
	void DeleteSelectedSensors();
	bool CanDeleteSelectedSensors() const;
	// The core's built-in camera 1 is equipped: only its formats can be equipped here.
	static bool IsDefaultCameraEquipped();

	// The list of the last tab built by this object; none before.
	TSharedPtr<Quill::ListView> PackageList;

private:
	int32 GetNumLensRows();
	int32 GetNumSensorRows();

	FPresetRowKeys RowKeys;
};
