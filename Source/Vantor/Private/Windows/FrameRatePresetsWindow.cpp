#include "Windows/FrameRatePresetsWindow.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "VantorFunctions.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillInfoLabel.h"
#include "Widgets/SQuillListView.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillTextField.h"
#include "Widgets/SQuillToggle.h"

TSharedRef<SDockTab> FFrameRatePresetsWindow::SpawnTab(const FSpawnTabArgs& /*Args*/)
{
	RowKeys.Reset();
	SAssignNew(PresetList, Quill::ListView)
		.Columns({Quill::ListViewColumn(TEXT("Equipped")), Quill::ListViewColumn(TEXT("Name")), Quill::ListViewColumn(TEXT("Numerator")),
			Quill::ListViewColumn(TEXT("Denominator")), Quill::ListViewColumn(TEXT("Value"))})
		.SelectionMode(ESelectionMode::Multi)
		.NumRows_Raw(this, &FFrameRatePresetsWindow::GetNumRows)
		.OnGenerateColumnWidget_Raw(this, &FFrameRatePresetsWindow::MakePresetRow);

	return SNew(SDockTab).TabRole(ETabRole::NomadTab)
		[
			SNew(SScrollBox)
			+ SScrollBox::Slot().HAlign(HAlign_Fill).VAlign(VAlign_Top)
			[
				SNew(Quill::Section)
				+ Quill::Section::Slot()[SNew(Quill::Row)
					+ Quill::Row::FillSlot()[SNew(Quill::Button)
						.Text(TEXT("Create New Frame Rate"))
						.ToolTip(TEXT("Create a new frame rate preset"))
						.OnClicked_Raw(this, &FFrameRatePresetsWindow::CreatePreset)]
					+ Quill::Row::FillSlot()[SNew(Quill::Button)
						.Text(TEXT("Delete Selected Frame Rate(s)"))
						.ToolTip(TEXT("Deletes the currently selected preset. This cannot be undone"))
						.IsEnabled_Raw(this, &FFrameRatePresetsWindow::CanDeleteSelection)
						.OnClicked_Raw(this, &FFrameRatePresetsWindow::DeleteSelectedPresets)]]
				+ Quill::Section::Slot()[PresetList.ToSharedRef()]
			]
		];
}

int32 FFrameRatePresetsWindow::GetNumRows()
{
	return RowKeys.Check(PresetList.Get(), UVantorFunctions::GetNumFrameRates(),
		[](int32 Row) { return FString::FromInt(int32(UVantorFunctions::GetFrameRateIDByIndex(Row).Identifier)); });
}

TSharedRef<SWidget> FFrameRatePresetsWindow::MakePresetRow(int32 Row, FName Column)
{
	const FVantorIdentifier Preset = UVantorFunctions::GetFrameRateIDByIndex(Row);
	RowKeys.Built(Row, FString::FromInt(int32(Preset.Identifier)));
	if (Column == FName(TEXT("Equipped")))
	{
		return SNew(Quill::Toggle)
			.ReserveLabelSpace(false)
			.IsChecked_Lambda([Preset]() { return UVantorFunctions::GetEquippedFrameRate().Identifier == Preset.Identifier; })
			.OnToggled_Lambda([this, Preset](bool bChecked) { EquipPreset(bChecked, Preset); });
	}
	if (Column == FName(TEXT("Name")))
	{
		return SNew(Quill::TextField)
			.Sanitize(false)
			.ReserveLabelSpace(false)
			.Text_Lambda([Preset]() { return UVantorFunctions::GetFrameRate(Preset).Name; })
			.OnTextCommitted_Lambda([this, Preset](const FString& Text) { RenamePreset(Text, Preset); });
	}
	if (Column == FName(TEXT("Numerator")) || Column == FName(TEXT("Denominator")))
	{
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
		return SNew(Quill::InfoLabel)
			.ReserveLabelSpace(false)
			.Text_Lambda([Preset]() { return FString::SanitizeFloat(double(UVantorFunctions::GetFrameRate(Preset).Value), 1); });
	}
	return SNew(Quill::InfoLabel).ReserveLabelSpace(false);
}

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
	const TSharedPtr<Quill::Dropdown>& FrameRates = FVirtualCameraBehaviour::GetInstance()->OperatorWindow.FrameRateDropdown;
	if (FrameRates) FrameRates->RefreshOptions();
}

void FFrameRatePresetsWindow::CreatePreset()
{
	FFrameRatePreset Preset;
	Preset.Name = TEXT("30");
	Preset.Numerator = 30000;
	Preset.Denominator = 1000;
	UVantorFunctions::SetFrameRate(FVantorIdentifier(), Preset);
}

bool FFrameRatePresetsWindow::CanDeleteSelection() const
{
	if (!PresetList) return false;
	const TArray<TSharedRef<int32>> Selected = PresetList->GetSelectedRows();
	if (Selected.IsEmpty()) return false;
	const uint32 Equipped = UVantorFunctions::GetEquippedFrameRate().Identifier;
	return !Selected.ContainsByPredicate([Equipped](const TSharedRef<int32>& Row) { return UVantorFunctions::GetFrameRateIDByIndex(*Row).Identifier == Equipped; });
}

void FFrameRatePresetsWindow::DeleteSelectedPresets()
{
	if (!PresetList) return;
	// Every id first: each deletion shifts the positions of the rows after it.
	TArray<FVantorIdentifier> Doomed;
	for (const TSharedRef<int32>& Row : PresetList->GetSelectedRows()) Doomed.Add(UVantorFunctions::GetFrameRateIDByIndex(*Row));
	for (const FVantorIdentifier& Preset : Doomed) UVantorFunctions::DeleteFrameRate(Preset);
}
