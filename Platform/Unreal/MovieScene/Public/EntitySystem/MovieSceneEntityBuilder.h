// FEntityBuilder: the components and tags of one entity before the entity system makes it.
// Only the track-instance component is modelled; tags are kept by name.
#pragma once

#include "EntitySystem/BuiltInComponentTypes.h"

namespace UE::MovieScene
{
	struct FEntityBuilder
	{
		FEntityBuilder& Add(FComponentTypeID Component, const FMovieSceneTrackInstanceComponent& Value)
		{
			if (Component == FBuiltInComponentTypes::Get()->TrackInstance) TrackInstance = Value;
			return *this;
		}
		FEntityBuilder& AddTag(FComponentTypeID Tag)
		{
			Tags.Add(Tag);
			return *this;
		}

		TOptional<FMovieSceneTrackInstanceComponent> TrackInstance;
		TArray<FComponentTypeID> Tags;
	};
}
