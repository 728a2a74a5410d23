// The standard name and value widgets of a property: a value widget per kind of property, usable
// while the view edits, the property is not read-only and its disabling conditions hold.
#include "PropertyCustomizationHelpers.h"
#include "PropertyHandleImpl.h"

#include "Styling/AppStyle.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SSpinBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	const FText MultipleValuesText = FText::FromString(TEXT("Multiple Values"));

	FSlateFontInfo PropertyFont() { return FAppStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")); }

	// Unset when the property lacks the metadata key, which leaves that side of the range open.
	// Otherwise the text is parsed as a floating-point number and then converted, so "0.5" becomes
	// 0 for an int32 property.
	template <typename NumericType>
	TOptional<NumericType> ReadBound(const FProperty* Property, const TCHAR* Key)
	{
		if (!Property->HasMetaData(Key)) return TOptional<NumericType>();
		return NumericType(FCString::Atof(*Property->GetMetaData(Key)));
	}

	// The spin box keeps no value of its own between edits: it reads through the handle whenever
	// Slate asks and writes back on commit. The same two bounds limit both the typed value and the
	// slider.
	template <typename NumericType>
	TSharedRef<SWidget> MakeNumericWidget(const TSharedRef<FPropertyHandleImpl>& Handle)
	{
		const TOptional<NumericType> Min = ReadBound<NumericType>(Handle->GetProperty(), TEXT("ClampMin"));
		const TOptional<NumericType> Max = ReadBound<NumericType>(Handle->GetProperty(), TEXT("ClampMax"));
		return SNew(SSpinBox<NumericType>)
			.Font(PropertyFont())
			.MinDesiredWidth(70.0f)
			.Value_Lambda([Handle] {
				// Starts at zero because the result of GetValue is ignored: if the read fills
				// nothing in, 0 is what shows.
				NumericType Value{};
				Handle->GetValue(Value);
				return Value;
			})
			.MinValue(Min)
			.MaxValue(Max)
			.MinSliderValue(Min)
			.MaxSliderValue(Max)
			.OnValueCommitted_Lambda([Handle](NumericType Value, ETextCommit::Type) { Handle->SetValue(Value); });
	}

	// Used for enum class properties and for bytes with an enum. Both are read and written as
	// uint8, so the enumerators' values must fit 0 to 255.
	TSharedRef<SWidget> MakeEnumWidget(const TSharedRef<FPropertyHandleImpl>& Handle, UEnum* Enum)
	{
		return SNew(SComboButton)
			.OnGetMenuContent_Lambda([Handle, Enum]() -> TSharedRef<SWidget> {
				// The menu is built anew each time it opens. With NumEnums() of 4 the loop below
				// visits indexes 0 to 2, and for an empty enum it does not run at all.
				const TSharedRef<SVerticalBox> Menu = SNew(SVerticalBox);
				// The generated "_MAX" enumerator and hidden ones are not offered.
				for (int32 Index = 0; Index + 1 < Enum->NumEnums(); ++Index)
				{
					if (Enum->HasMetaData(TEXT("Hidden"), Index)) continue;
					const uint8 Value = uint8(Enum->GetValueByIndex(Index));
					Menu->AddSlot().AutoHeight()
					[
						SNew(SButton)
						.Text(Enum->GetDisplayNameTextByIndex(Index))
						.OnClicked_Lambda([Handle, Value] {
							FSlateApplication::Get().DismissAllMenus();
							Handle->SetValue(Value);
							return FReply::Handled();
						})
					];
				}
				return Menu;
			})
			.ButtonContent()
			[
				SNew(STextBlock).Font(PropertyFont()).Text_Lambda([Handle, Enum] {
					uint8 Value = 0;
					// Only differing values get their own text. After any other result the name
					// shown is that of whatever Value holds, which starts as 0.
					const FPropertyAccess::Result Result = Handle->GetValue(Value);
					return Result == FPropertyAccess::MultipleValues ? MultipleValuesText : Enum->GetDisplayNameTextByValue(Value);
				})
			];
	}

	// ValueType is FString, FName or FText, and the branches below are resolved at compile time,
	// so each instance contains just its own conversion to and from the FText that the box works
	// with.
	template <typename ValueType>
	TSharedRef<SWidget> MakeTextWidget(const TSharedRef<FPropertyHandleImpl>& Handle)
	{
		return SNew(SEditableTextBox)
			.Font(PropertyFont())
			.MinDesiredWidth(120.0f)
			.Text_Lambda([Handle] {
				FString Shown;
				// The formatted text is fetched only for its result code, to detect differing
				// values. What the box shows comes from the typed read below.
				if (Handle->GetValueAsFormattedString(Shown) == FPropertyAccess::MultipleValues) return MultipleValuesText;
				ValueType Value;
				Handle->GetValue(Value);
				if constexpr (std::is_same_v<ValueType, FText>) return Value;
				else if constexpr (std::is_same_v<ValueType, FName>) return FText::FromName(Value);
				else return FText::FromString(Value);
			})
			.OnTextCommitted_Lambda([Handle](const FText& Text, ETextCommit::Type) {
				// An FText is handed on whole, since a trip through a plain string would lose its
				// localization identity. The commit type is ignored, so leaving the box writes the
				// value just as Enter does.
				if constexpr (std::is_same_v<ValueType, FText>) Handle->SetValue(Text);
				else Handle->SetValue(ValueType(*Text.ToString()));
			});
	}

	// Exchanges the value with the entry box as an object path in text form, so the same code
	// serves hard and soft references.
	TSharedRef<SWidget> MakeObjectWidget(const TSharedRef<FPropertyHandleImpl>& Handle, UClass* AllowedClass)
	{
		return SNew(SObjectPropertyEntryBox)
			.AllowedClass(AllowedClass)
			.DisplayUseSelected(false)
			.DisplayBrowse(false)
			.ObjectPath_Lambda([Handle] {
				FString Path;
				// The box expects an empty path for no asset, while the handle's text for a null
				// reference is "None". Differing values and failed reads also give the empty path.
				return Handle->GetValueAsFormattedString(Path) == FPropertyAccess::Success && Path != TEXT("None") ? Path : FString();
			})
			.OnObjectChanged_Lambda([Handle](const FAssetData& Asset) {
				// The counterpart of the check above: the clear entry reports invalid asset data,
				// which is written as "None".
				Handle->SetValueFromFormattedString(Asset.IsValid() ? Asset.GetObjectPathString() : FString(TEXT("None")));
			});
	}

	// Read-only text such as "3 Array elements", counted again whenever it is drawn so that it
	// follows additions and removals. Kind is captured as a bare pointer and must outlive the
	// widget; the callers pass string literals.
	TSharedRef<SWidget> MakeCountWidget(const TSharedRef<FPropertyHandleImpl>& Handle, const TCHAR* Kind)
	{
		return SNew(STextBlock).Font(PropertyFont()).Text_Lambda([Handle, Kind] {
			uint32 Num = 0;
			Handle->GetNumChildren(Num);
			return FText::FromString(FString::Printf(TEXT("%u %s elements"), Num, Kind));
		});
	}

	// A small struct of numbers (a vector) shows its fields in one line.
	bool IsInlineStruct(const FPropertyHandleImpl& Handle)
	{
		const TArray<TSharedRef<FPropertyHandleImpl>>& Children = Handle.GetChildren();
		// One to four fields qualify. Three doubles pass, while five floats do not, and neither
		// does a struct with a single bool among its numbers.
		if (Children.IsEmpty() || Children.Num() > 4) return false;
		for (const TSharedRef<FPropertyHandleImpl>& Child : Children)
		{
			if (!CastField<FFloatProperty>(Child->GetProperty()) && !CastField<FDoubleProperty>(Child->GetProperty()) && !CastField<FIntProperty>(Child->GetProperty()))
			{
				return false;
			}
		}
		return true;
	}
}

// Makes the inline test usable outside this file's unnamed namespace. The struct check is needed
// because the child test alone would accept any other property whose few children are numbers.
bool IsInlineStructHandle(const FPropertyHandleImpl& Handle)
{
	return CastField<FStructProperty>(Handle.GetProperty()) && IsInlineStruct(Handle);
}

// An empty override stands for the property's own name or tooltip. Both texts are settled here,
// once, and not polled like the values are.
TSharedRef<SWidget> FPropertyHandleImpl::CreatePropertyNameWidget(const FText& InNameOverride, const FText& ToolTipOverride) const
{
	return SNew(STextBlock)
		.Font(PropertyFont())
		.Text(InNameOverride.IsEmpty() ? GetPropertyDisplayName() : InNameOverride)
		.ToolTipText(ToolTipOverride.IsEmpty() ? Property->GetToolTipText() : ToolTipOverride);
}

// Picks the widget by testing the property's kind in turn. CastField also matches derived kinds,
// so a class property takes the object branch. A byte is an enum or a number depending on whether
// it has an Enum. The bool argument is not used.
TSharedRef<SWidget> FPropertyHandleImpl::CreatePropertyValueWidget(bool) const
{
	// The widgets' lambdas write through the handle, which this const method sees as const, hence
	// the cast. Capturing a shared reference keeps the handle alive for as long as a widget may
	// call it.
	const TSharedRef<FPropertyHandleImpl> Handle = StaticCastSharedRef<FPropertyHandleImpl>(ConstCastSharedRef<IPropertyHandle>(AsShared()));
	TSharedPtr<SWidget> Widget;
	if (CastField<FBoolProperty>(Property))
	{
		Widget = SNew(SCheckBox)
			.IsChecked_Lambda([Handle] {
				bool bValue = false;
				const FPropertyAccess::Result Result = Handle->GetValue(bValue);
				return Result == FPropertyAccess::MultipleValues ? ECheckBoxState::Undetermined : bValue ? ECheckBoxState::Checked : ECheckBoxState::Unchecked;
			})
			.OnCheckStateChanged_Lambda([Handle](ECheckBoxState State) { Handle->SetValue(State == ECheckBoxState::Checked); });
	}
	else if (const FEnumProperty* Enum = CastField<FEnumProperty>(Property)) Widget = MakeEnumWidget(Handle, Enum->GetEnum());
	else if (const FByteProperty* Byte = CastField<FByteProperty>(Property)) Widget = Byte->Enum ? MakeEnumWidget(Handle, Byte->Enum) : MakeNumericWidget<uint8>(Handle);
	else if (CastField<FIntProperty>(Property)) Widget = MakeNumericWidget<int32>(Handle);
	else if (CastField<FFloatProperty>(Property)) Widget = MakeNumericWidget<float>(Handle);
	else if (CastField<FDoubleProperty>(Property)) Widget = MakeNumericWidget<double>(Handle);
	else if (CastField<FStrProperty>(Property)) Widget = MakeTextWidget<FString>(Handle);
	else if (CastField<FNameProperty>(Property)) Widget = MakeTextWidget<FName>(Handle);
	else if (CastField<FTextProperty>(Property)) Widget = MakeTextWidget<FText>(Handle);
	else if (const FObjectProperty* Object = CastField<FObjectProperty>(Property)) Widget = MakeObjectWidget(Handle, Object->PropertyClass);
	else if (const FSoftObjectProperty* Soft = CastField<FSoftObjectProperty>(Property)) Widget = MakeObjectWidget(Handle, Soft->PropertyClass ? Soft->PropertyClass : UObject::StaticClass());
	else if (CastField<FArrayProperty>(Property)) Widget = MakeCountWidget(Handle, TEXT("Array"));
	else if (CastField<FMapProperty>(Property)) Widget = MakeCountWidget(Handle, TEXT("Map"));
	else if (CastField<FStructProperty>(Property) && IsInlineStruct(*this))
	{
		// Each field gets the full widget of its own handle, including its own enabled state,
		// which is why the row can return before the shared SetEnabled below. The recursion ends
		// here, as the children are all numbers.
		const TSharedRef<SHorizontalBox> Fields = SNew(SHorizontalBox);
		for (const TSharedRef<FPropertyHandleImpl>& Child : GetChildren())
		{
			Fields->AddSlot().FillWidth(1.0f).Padding(0.0f, 0.0f, 4.0f, 0.0f)[Child->CreatePropertyValueWidget()];
		}
		return Fields;
	}
	else
	{
		// A kind without a widget gets empty text, so its row still has something in the value
		// column.
		return SNew(STextBlock).Font(PropertyFont()).Text(FText::GetEmpty());
	}
	// Bound as a function and not set once, so that a change in whether the value may be edited
	// takes effect without building the row again.
	Widget->SetEnabled(TAttribute<bool>::Create([Handle] { return Handle->IsValueEditable(); }));
	return Widget.ToSharedRef();
}
