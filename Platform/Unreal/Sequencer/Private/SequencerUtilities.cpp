/*
 * Helpers for track editors: one binds an object to a sequence as a spawnable or possessable, the
 * other builds a "+" button whose label appears on hover.
 */
#include "SequencerUtilities.h"

#include "MovieScene.h"
#include "MovieSceneSequence.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

// Adds a binding without looking for an existing one of the same object. An invalid GUID means
// there was no movie scene or object.
FGuid FSequencerUtilities::CreateOrReplaceBinding(TSharedPtr<ISequencer>, UMovieSceneSequence* Sequence, UObject* InObject, const FCreateBindingParams& Params)
{
	UMovieScene* MovieScene = Sequence ? Sequence->GetMovieScene() : nullptr;
	if (!MovieScene || !InObject) return FGuid();
	const FString Name = Params.BindingNameOverride.IsEmpty() ? InObject->GetName() : Params.BindingNameOverride;
	// An object owned by the movie scene is a spawnable's template. Other objects exist outside
	// it, so they become possessables and must also be bound.
	if (InObject->GetOuter() == MovieScene) return MovieScene->AddSpawnable(Name, *InObject);
	const FGuid Guid = MovieScene->AddPossessable(Name, InObject->GetClass());
	Sequence->BindPossessableObject(Guid, *InObject, nullptr);
	return Guid;
}

// The lambda copies HoverState, since the button outlives this call. Collapsed, unlike Hidden,
// takes no space, so the button shrinks to its plus sign; an unset state counts as not hovered.
TSharedRef<SWidget> FSequencerUtilities::MakeAddButton(FText HoverText, FOnGetContent MenuContent, const TAttribute<bool>& HoverState, TWeakPtr<ISequencer>)
{
	return SNew(SComboButton)
		.HasDownArrow(false)
		.OnGetMenuContent(MenuContent)
		.ButtonContent()
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[SNew(STextBlock).Text(FText::FromString(TEXT("+")))]
			+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(FMargin(4.0f, 0.0f, 0.0f, 0.0f))
			[
				SNew(STextBlock)
				.Text(HoverText)
				.Visibility_Lambda([HoverState] { return HoverState.Get(false) ? EVisibility::Visible : EVisibility::Collapsed; })
			]
		];
}
