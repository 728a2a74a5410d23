// SAdditiveRecordingSettings: the panel the plug-in viewport lays over its picture while an
// additive take waits to be recorded.
#pragma once

#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SAdditiveRecordingSettings : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SAdditiveRecordingSettings) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
};
