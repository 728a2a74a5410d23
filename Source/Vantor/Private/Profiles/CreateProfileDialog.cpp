#include "Profiles/CreateProfileDialog.h"

#include "Framework/Application/SlateApplication.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"

bool VantorProfileDialog::ShowCreateProfileDialog(const FText& Title)
{
	bool bConfirmed = false;
	// Both live until the modal window has closed.
	TWeakPtr<SWindow> WeakWindow;
	const auto Answer = [&bConfirmed, &WeakWindow](bool bCreate) {
		bConfirmed = bCreate;
		if (const TSharedPtr<SWindow> Shown = WeakWindow.Pin()) FSlateApplication::Get().RequestDestroyWindow(Shown.ToSharedRef());
		return FReply::Handled();
	};
	const TSharedRef<SWindow> Window = SNew(SWindow)
		.Title(Title)
		.ClientSize(FVector2D(400.0, 120.0))
		.SupportsMinimize(false)
		.SupportsMaximize(false)
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().Padding(4.0f)
			[
				SNew(SButton)
				.Text(NSLOCTEXT("VantorProfileFactory", "Create", "Create"))
				.OnClicked_Lambda([Answer] { return Answer(true); })
			]
			+ SHorizontalBox::Slot().Padding(4.0f)
			[
				SNew(SButton)
				.Text(NSLOCTEXT("VantorProfileFactory", "Cancel", "Cancel"))
				.OnClicked_Lambda([Answer] { return Answer(false); })
			]
		];
	WeakWindow = Window;
	FSlateApplication::Get().AddModalWindow(Window, nullptr);
	return bConfirmed;
}
