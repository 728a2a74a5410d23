// Quill::HelpBox: the kit's message strip, an icon for the kind of message beside a wrapped white
// text on black. While IsShown is false it shows nothing but keeps its place in the layout.
#pragma once

#include "Widgets/SQuillRow.h"

// The kind of a help-box message; it selects the icon.
enum class EHelpboxMessageType : uint8
{
	Info = 0,
	Warning = 1,
	Error = 2,
};

namespace Quill
{
	class VANTOR_API HelpBox : public Row
	{
	public:
		SLATE_BEGIN_ARGS(HelpBox) : _IsShown(true), _MessageType(EHelpboxMessageType::Info) {}
		SLATE_ATTRIBUTE(bool, IsShown)
		SLATE_ATTRIBUTE(EHelpboxMessageType, MessageType)
		SLATE_ATTRIBUTE(FString, Message)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs);

	private:
		const FSlateBrush* GetIconBrush() const;

		TAttribute<EHelpboxMessageType> MessageType;
		TAttribute<FString> Message;
		TAttribute<bool> IsShown;
	};
}
