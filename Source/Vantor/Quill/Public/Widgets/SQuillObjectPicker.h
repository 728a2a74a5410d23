// Quill::ObjectPicker: the kit's asset input, a row holding the editor's asset entry box. The box
// shows the window's object path and hands every choice, a cleared one included, to the window.
#pragma once

#include "AssetRegistry/AssetData.h"
#include "Widgets/SQuillRow.h"

namespace Quill
{
	class VANTOR_API ObjectPicker : public Row
	{
	public:
		DECLARE_DELEGATE_OneParam(FOnObjectChanged, const FAssetData&);

		SLATE_BEGIN_ARGS(ObjectPicker) : _AllowedClass(UObject::StaticClass()) {}
		SLATE_ARGUMENT(FString, Label)
		SLATE_ATTRIBUTE(FString, ToolTip)
		SLATE_ARGUMENT(UClass*, AllowedClass)
		SLATE_ATTRIBUTE(FString, ObjectPath)
		SLATE_EVENT(FOnObjectChanged, OnObjectChanged)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

	private:
		FOnObjectChanged OnObjectChanged;
		TAttribute<FString> ObjectPath;
		TAttribute<FString> ToolTip;
		TAttribute<bool> IsEnabledAttribute;
	};
}
