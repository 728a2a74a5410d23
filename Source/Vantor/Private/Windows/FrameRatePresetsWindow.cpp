/*
 * Builds the tab that lists the frame rate presets and lets the user create, rename, equip, change
 * and delete them. The core holds the presets; the window keeps only the list widget and the keys
 * of the rows it has built. The list polls GetNumRows and asks MakePresetRow for each cell, and a
 * cell holds the preset's identifier, through which it reads and writes the core. Equipping a
 * preset also refreshes the operator window's dropdown.
 */
#include "Windows/FrameRatePresetsWindow.h"

#include "VantorFunctions.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SQuillInfoLabel.h"
#include "Widgets/SQuillNumericField.h"
#include "Windows/PresetEntries.h"
#include "Windows/PresetListTab.h"

namespace
{
	// Filled by position, in the order of the struct's members: entry by row, equipped entry,
	// comparison.
	const TPresetEntries<FVantorIdentifier> FrameRateEntries = {&UVantorFunctions::GetFrameRateIDByIndex, &UVantorFunctions::GetEquippedFrameRate,
		&UVantorFunctions::EqualEqual_VantorIdentifierType};
}

TSharedRef<SDockTab> FFrameRatePresetsWindow::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	// Keys recorded for the list of an earlier tab say nothing about the new, still empty one. The
	// callbacks below bind a raw this, so the window object must outlive the tab's widgets.
	RowKeys.Reset();
	PresetList = MakePresetList({TEXT("Equipped"), TEXT("Name"), TEXT("Numerator"), TEXT("Denominator"), TEXT("Value")},
		TAttribute<int32>::CreateRaw(this, &FFrameRatePresetsWindow::GetNumRows),
		Quill::ListView::FOnGenerateColumnWidget::CreateRaw(this, &FFrameRatePresetsWindow::MakePresetRow));
	return MakePresetTab({TEXT("Create New Frame Rate"), TEXT("Create a new frame rate preset"), TEXT("Delete Selected Frame Rate(s)"),
							 TEXT("Deletes the currently selected preset. This cannot be undone")},
		FSimpleDelegate::CreateRaw(this, &FFrameRatePresetsWindow::CreatePreset), FSimpleDelegate::CreateRaw(this, &FFrameRatePresetsWindow::DeleteSelectedPresets),
		TAttribute<bool>::CreateRaw(this, &FFrameRatePresetsWindow::CanDeleteSelection), PresetList.ToSharedRef());
}

// Runs as the list's row count attribute, so it is also where a change made elsewhere is noticed:
// Check gets the current count and a way to compute each row's present key.
int32 FFrameRatePresetsWindow::GetNumRows()
{
	return RowKeys.Check(PresetList.Get(), UVantorFunctions::GetNumFrameRates(),
		[](int32 Row) { return FString::FromInt(int32(UVantorFunctions::GetFrameRateIDByIndex(Row).Identifier)); });
}

TSharedRef<SWidget> FFrameRatePresetsWindow::MakePresetRow(int32 Row, FName Column)
{
	const FVantorIdentifier Preset = UVantorFunctions::GetFrameRateIDByIndex(Row);
	// Must be formed exactly as in GetNumRows, or the two keys of an unchanged preset would
	// differ.
	RowKeys.Built(Row, FString::FromInt(int32(Preset.Identifier)));
	if (Column == FName(TEXT("Equipped")))
	{
		return MakePresetEquipCell([Preset]() { return FrameRateEntries.IsEquipped(Preset); }, [this, Preset](bool bChecked) { EquipPreset(bChecked, Preset); });
	}
	if (Column == FName(TEXT("Name")))
	{
		return MakePresetNameCell([Preset]() { return UVantorFunctions::GetFrameRate(Preset).Name; }, [this, Preset](const FString& Text) { RenamePreset(Text, Preset); });
	}
	if (Column == FName(TEXT("Numerator")) || Column == FName(TEXT("Denominator")))
	{
		// One cell type serves both columns, and the captured flag picks the field. The lower
		// limit of 1 keeps zero out of the denominator.
		const bool bNumerator = Column == FName(TEXT("Numerator"));
		return SNew(Quill::NumericField<int32>)
			.MinValue(1)
			.MaxValue(100000)
			.Value_Lambda([Preset, bNumerator]() {
				const FFrameRatePreset Read = UVantorFunctions::GetFrameRate(Preset);
				return bNumerator ? Read.Numerator : Read.Denominator;
			})
			.OnValueChanged_Lambda([this, Preset, bNumerator](int32 Value) {
				if (bNumerator) SetNumerator(Value, Preset);
				else SetDenominator(Value, Preset);
			});
	}
	if (Column == FName(TEXT("Value")))
	{
		// Read only, since the rate follows from the two numbers beside it. The 1 asks for at
		// least one decimal, so 24 shows as 24.0.
		return SNew(Quill::InfoLabel)
			.ReserveLabelSpace(false)
			.Text_Lambda([Preset]() { return FString::SanitizeFloat(double(UVantorFunctions::GetFrameRate(Preset).Value), 1); });
	}
	return MakeEmptyPresetCell();
}

// SetFrameRate takes a whole preset, so the stored one is read first; otherwise the numerator and
// denominator would fall back to defaults.
void FFrameRatePresetsWindow::RenamePreset(FString NewName, FVantorIdentifier Preset)
{
	FFrameRatePreset Edited = UVantorFunctions::GetFrameRate(Preset);
	Edited.Name = NewName;
	UVantorFunctions::SetFrameRate(Preset, Edited);
}

void FFrameRatePresetsWindow::SetNumerator(int32 Value, FVantorIdentifier Preset)
{
	FFrameRatePreset Edited = UVantorFunctions::GetFrameRate(Preset);
	Edited.Numerator = Value;
	UVantorFunctions::SetFrameRate(Preset, Edited);
}

void FFrameRatePresetsWindow::SetDenominator(int32 Value, FVantorIdentifier Preset)
{
	FFrameRatePreset Edited = UVantorFunctions::GetFrameRate(Preset);
	Edited.Denominator = Value;
	UVantorFunctions::SetFrameRate(Preset, Edited);
}

void FFrameRatePresetsWindow::EquipPreset(bool bChecked, FVantorIdentifier Preset)
{
	// A preset cannot be unequipped here.
	if (!bChecked) return;
	UVantorFunctions::SetEquippedFrameRate(Preset, false);
	RefreshOperatorDropdown(&FVirtualCameraGUI::FrameRateDropdown);
}

// Uses the same call as the edits, with a default identifier in place of an existing preset's. The
// new row shows up through the count in GetNumRows.
void FFrameRatePresetsWindow::CreatePreset()
{
	UVantorFunctions::SetFrameRate(FVantorIdentifier(), FFrameRatePreset());
}

bool FFrameRatePresetsWindow::CanDeleteSelection() const { return FrameRateEntries.CanDeleteSelection(PresetList.Get()); }

void FFrameRatePresetsWindow::DeleteSelectedPresets() { FrameRateEntries.DeleteSelection(PresetList.Get(), &UVantorFunctions::DeleteFrameRate); }
