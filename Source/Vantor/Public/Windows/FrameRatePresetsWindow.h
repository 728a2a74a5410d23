// The state of the frame-rate presets window, which lives as long as the editor behaviour, not
// as long as its tab. Its rows read and write the core's presets through the function library;
// each row's cells keep the id of the preset they were built for.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "Records/VantorIdentifierStructs.h"
#include "Windows/PresetRowKeys.h"

class SDockTab;
class SWidget;
namespace Quill { class ListView; }

class VANTOR_API FFrameRatePresetsWindow
{
public:
	// The window's dock tab, built afresh each time the tab opens.
	TSharedRef<SDockTab> SpawnTab(const FSpawnTabArgs& Args);

	TSharedRef<SWidget> MakePresetRow(int32 Row, FName Column);
	void RenamePreset(FString NewName, FVantorIdentifier Preset);
	void SetNumerator(int32 Value, FVantorIdentifier Preset);
	void SetDenominator(int32 Value, FVantorIdentifier Preset);
	void EquipPreset(bool bChecked, FVantorIdentifier Preset);
	void CreatePreset();
	void DeleteSelectedPresets();
	bool CanDeleteSelection() const;
	// The number of presets, as the list asks for it each frame; rows whose preset is no longer
	// the core's at their position (a configuration load or reset, a change from elsewhere) are
	// built again.
	int32 GetNumRows();

	// The presets list of the last spawn; none before the tab first opens.
	TSharedPtr<Quill::ListView> PresetList;

private:
	FPresetRowKeys RowKeys;
};
