// The review page's "Custom Properties" section: the visible user properties of the take under
// review in a table of name, type, value and delete, and a button that adds one. Each cell keeps
// its own copy of its row's property; a change sends the property as the take stores it with only
// that cell's field changed, and the core finds the stored property by its name.
#include "Windows/ReviewToolsGUI.h"

#include "VantorEditorLog.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillInfoLabel.h"
#include "Widgets/SQuillListView.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillTextField.h"

namespace
{
	const TArray<FString> PropertyTypeOptions = {TEXT("Int"), TEXT("Float"), TEXT("String")};

	FVantorIdentifier PropertiesTake() { return FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetReviewSequence(); }

	int32 NumVisibleProperties()
	{
		int32 Visible = 0;
		return UVantorFunctions::GetNumVisibleCustomProperties(PropertiesTake(), Visible) ? Visible : 0;
	}

	// The take's index of the row's property: row r is the r-th visible property, wherever the
	// properties kept out of the table stand. INDEX_NONE when there is no such property.
	int32 PropertyIndexOfRow(FVantorIdentifier Take, int32 Row)
	{
		int32 Total = 0;
		if (!UVantorFunctions::GetNumCustomProperties(Take, Total)) return Row;
		for (int32 Index = 0, Visible = 0; Index < Total; ++Index)
		{
			FCustomFbxProperty Property;
			if (!UVantorFunctions::GetCustomPropertyFromIndex(Take, Index, Property) || !Property.IsVisibleInGUI) continue;
			if (Visible++ == Row) return Index;
		}
		return INDEX_NONE;
	}

	EUCustomFbxPropertyType TypeOfOption(int32 Option)
	{
		return Option == 0 ? EUCustomFbxPropertyType::IntType : Option == 1 ? EUCustomFbxPropertyType::FloatType : EUCustomFbxPropertyType::StringType;
	}

	// The cell's copy brought up to the take's stored property of its name: another cell of the
	// row may have changed a field since the row was built. Unchanged when the take has none.
	void CatchUpWithStored(FVantorIdentifier Take, FCustomFbxProperty& Copy)
	{
		int32 Total = 0;
		if (!UVantorFunctions::GetNumCustomProperties(Take, Total)) return;
		for (int32 Index = 0; Index < Total; ++Index)
		{
			FCustomFbxProperty Stored;
			if (UVantorFunctions::GetCustomPropertyFromIndex(Take, Index, Stored) && Stored.Name.Equals(Copy.Name, ESearchCase::CaseSensitive))
			{
				Copy = Stored;
				return;
			}
		}
	}

	// Field := Value; false when it already held it.
	template <typename T>
	bool Assign(T& Field, const T& Value)
	{
		if (Field == Value) return false;
		Field = Value;
		return true;
	}

	enum class ESent { Unchanged, Accepted, Refused };

	// Sends the stored property with the one field that Change sets; nothing when that field
	// already held the value.
	template <typename ChangeType>
	ESent SendChanged(FVantorIdentifier Take, FCustomFbxProperty& Copy, ChangeType Change)
	{
		CatchUpWithStored(Take, Copy);
		if (!Change(Copy)) return ESent::Unchanged;
		return UVantorFunctions::UpdateCustomPropertyValue(Take, Copy) ? ESent::Accepted : ESent::Refused;
	}

	template <typename ChangeType>
	void SendValue(FVantorIdentifier Take, FCustomFbxProperty& Copy, ChangeType Change)
	{
		if (SendChanged(Take, Copy, Change) == ESent::Refused) UE_LOG(VantorLog, Error, TEXT("Changing value of property %s failed!"), *Copy.Name);
	}

	TSharedRef<SWidget> MakeValueCell(FVantorIdentifier Take, const TSharedRef<FCustomFbxProperty>& Property)
	{
		switch (Property->Type)
		{
		case EUCustomFbxPropertyType::IntType:
			return SNew(Quill::NumericField<int32>)
				.Value_Lambda([Property]() { return Property->IntValue; })
				.OnValueChanged_Lambda([Take, Property](int32 Value) {
					SendValue(Take, *Property, [Value](FCustomFbxProperty& Stored) { return Assign(Stored.IntValue, Value); });
				});
		case EUCustomFbxPropertyType::FloatType:
			return SNew(Quill::NumericField<float>)
				.MaxValue(10.0f)
				.Value_Lambda([Property]() { return Property->FloatValue; })
				.OnValueChanged_Lambda([Take, Property](float Value) {
					SendValue(Take, *Property, [Value](FCustomFbxProperty& Stored) { return Assign(Stored.FloatValue, Value); });
				});
		default:
			return SNew(Quill::TextField)
				.ReserveLabelSpace(false)
				.Text_Lambda([Property]() { return Property->StringValue; })
				.OnTextCommitted_Lambda([Take, Property](const FString& Text) {
					// Compared exactly: a correction of the case alone is a change.
					SendValue(Take, *Property, [&Text](FCustomFbxProperty& Stored) {
						if (Text.Equals(Stored.StringValue, ESearchCase::CaseSensitive)) return false;
						Stored.StringValue = Text;
						return true;
					});
				});
		}
	}
}

TSharedRef<SWidget> FReviewToolsGUI::BuildCustomPropertiesSection()
{
	const TArray<Quill::ListViewColumn> Columns = {Quill::ListViewColumn(TEXT("Name")), Quill::ListViewColumn(TEXT("Type")), Quill::ListViewColumn(TEXT("Value")),
		Quill::ListViewColumn(TEXT(" "))};
	return SNew(Quill::Section)
		.Title(TEXT("Custom Properties"))
		.Collapsible(true)
		.Visibility_Lambda([]() {
			const TArray<FVantorIdentifier> Selected = FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetSelectedRecordings();
			return !Selected.IsEmpty() && Selected[0].Identifier != 0 ? EVisibility::Visible : EVisibility::Hidden;
		})
		+ Quill::Section::Slot()[SAssignNew(CustomPropertiesListView, Quill::ListView)
			.Columns(Columns)
			.SelectionMode(0)
			.NumRows_Lambda([]() { return NumVisibleProperties(); })
			.OnGenerateColumnWidget_Lambda([this](int32 Row, FName Column) { return MakeCustomPropertyCell(Row, Column); })]
		+ Quill::Section::Slot()[SNew(Quill::Button)
			.Text(TEXT("New Property"))
			.ToolTip(TEXT("Add a property to include in export file"))
			.OnClicked_Lambda([]() {
				const FVantorIdentifier Take = PropertiesTake();
				if (Take.Identifier == 0) UE_LOG(VantorLog, Error, TEXT("Trying to add new custom property while not reviewing a sequence?!"));
				int32 Added = INDEX_NONE;
				if (!UVantorFunctions::AddCustomProperty(Take, Added))
				{
					UE_LOG(VantorLog, Error, TEXT("Error adding property to recording ID %d"), static_cast<int32>(Take.Identifier));
				}
			})];
}

TSharedRef<SWidget> FReviewToolsGUI::MakeCustomPropertyCell(int32 Row, FName Column)
{
	const FVantorIdentifier Take = PropertiesTake();
	const int32 Index = PropertyIndexOfRow(Take, Row);
	const TSharedRef<FCustomFbxProperty> Property = MakeShared<FCustomFbxProperty>();
	if (Index == INDEX_NONE || !UVantorFunctions::GetCustomPropertyFromIndex(Take, Index, *Property))
	{
		UE_LOG(VantorLog, Error, TEXT("Custom property index %d was not found"), Index);
		return SNew(Quill::InfoLabel).ReserveLabelSpace(false);
	}
	if (Column == TEXT("Name"))
	{
		return SNew(Quill::TextField)
			.ReserveLabelSpace(false)
			.Text_Lambda([Property]() { return Property->Name; })
			.OnTextCommitted_Lambda([this, Take, Property](const FString& NewName) {
				if (!UVantorFunctions::RenameCustomProperty(Take, Property->Name, NewName))
				{
					UE_LOG(VantorLog, Error, TEXT("Renaming custom property from %s to %s failed!"), *Property->Name, *NewName);
					return;
				}
				if (CustomPropertiesListView) CustomPropertiesListView->Refresh();
			});
	}
	if (Column == TEXT("Type"))
	{
		return SNew(Quill::Dropdown)
			.Options(PropertyTypeOptions)
			.SelectedIndex_Lambda([Property]() { return Property->Type == EUCustomFbxPropertyType::IntType ? 0 : Property->Type == EUCustomFbxPropertyType::FloatType ? 1 : 2; })
			.OnSelectionChanged_Lambda([this, Take, Property](int32 Option) {
				const EUCustomFbxPropertyType Type = TypeOfOption(Option);
				const ESent Sent = SendChanged(Take, *Property, [Type](FCustomFbxProperty& Stored) { return Assign(Stored.Type, Type); });
				if (Sent == ESent::Unchanged) return;
				if (Sent == ESent::Refused) UE_LOG(VantorLog, Error, TEXT("Changing type of property %s failed!"), *Property->Name);
				if (CustomPropertiesListView) CustomPropertiesListView->Refresh();
			});
	}
	if (Column == TEXT("Value")) return MakeValueCell(Take, Property);
	if (Column == TEXT(" "))
	{
		return SNew(Quill::Button).Text(TEXT("Delete")).OnClicked_Lambda([Take, Property]() {
			if (!UVantorFunctions::DeleteCustomProperty(Take, *Property)) UE_LOG(VantorLog, Error, TEXT("Deleting property %s failed!"), *Property->Name);
		});
	}
	UE_LOG(VantorLog, Error, TEXT("Something went wrong when handling custom property %s creation!"), *Property->Name);
	return SNew(Quill::InfoLabel).ReserveLabelSpace(false);
}
