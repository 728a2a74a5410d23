/*
 * Puts the engine's asset entry box, restricted to one allowed class, behind a label in a kit row.
 * The box polls path and enabled state from the attributes copied here, and a pick is merely
 * forwarded, so the new asset shows once the owner's ObjectPath yields it.
 */
#include "Widgets/SQuillObjectPicker.h"

#include "PropertyCustomizationHelpers.h"

void Quill::ObjectPicker::Construct(const FArguments& InArgs)
{
	OnObjectChanged = InArgs._OnObjectChanged;
	ObjectPath = InArgs._ObjectPath;
	ToolTip = InArgs._ToolTip;
	IsEnabledAttribute = InArgs._IsEnabled;

	Row::FArguments RowArguments;
	RowArguments.Label(InArgs._Label).ToolTip_Lambda([this]() { return ToolTip.Get(); });

	SHorizontalBox::FSlot::FSlotArguments Slot = Row::FillSlot();
	Slot[SNew(SObjectPropertyEntryBox)
			.AllowedClass(InArgs._AllowedClass)
			.DisplayUseSelected(false)
			.DisplayBrowse(false)
			.DisplayCompactSize(true)
			.IsEnabled_Lambda([this]() { return IsEnabledAttribute.Get(); })
			.OnObjectChanged_Lambda([this](const FAssetData& Asset) { OnObjectChanged.ExecuteIfBound(Asset); })
			.ObjectPath_Lambda([this]() { return ObjectPath.Get(); })];
	Row::Construct(MoveTemp(RowArguments) + MoveTemp(Slot));
}
