// FMovieSceneChannelProxy: the channels a section shows to the sequence editor, each with its
// metadata, by channel type in the order they were added.
#pragma once

#include "Channels/MovieSceneChannelData.h"
#include "Containers/UnrealString.h"
#include "Internationalization/Text.h"
#include "Templates/Function.h"
#include "UObject/NameTypes.h"

class UObject;
class FTrackInstancePropertyBindings;

#include <typeindex>
#include <vector>

struct FMovieSceneChannelMetaData
{
	FMovieSceneChannelMetaData() = default;
	FMovieSceneChannelMetaData(FName InName, FText InDisplayText, FText InGroup = FText(), bool bInEnabled = true)
		: Name(InName), DisplayText(InDisplayText), Group(InGroup), bEnabled(bInEnabled) {}

	FName Name;
	FText DisplayText;
	FText Group;
	bool bEnabled = true;
	bool bCanCollapseToTrack = true;
	uint32 SortOrder = 0;
};

// A value read from outside the channel, for the editor's key editing; empty when it has no getter.
template <typename ValueType>
struct TMovieSceneExternalValue
{
	TFunction<TOptional<ValueType>(UObject&, FTrackInstancePropertyBindings*)> OnGetExternalValue;
};

class FMovieSceneChannelProxyData
{
public:
	template <typename ChannelType, typename ExternalValueType>
	void Add(ChannelType& Channel, const FMovieSceneChannelMetaData& MetaData, const ExternalValueType&)
	{
		Add(Channel, MetaData);
	}
	template <typename ChannelType>
	void Add(ChannelType& Channel, const FMovieSceneChannelMetaData& MetaData = FMovieSceneChannelMetaData())
	{
		Entries.push_back(FEntry{std::type_index(typeid(ChannelType)), &Channel, MetaData,
			[](void* InChannel, FFrameNumber DeltaPosition) { static_cast<ChannelType*>(InChannel)->Offset(DeltaPosition); }});
	}

private:
	friend class FMovieSceneChannelProxy;
	struct FEntry
	{
		std::type_index Type;
		void* Channel;
		FMovieSceneChannelMetaData MetaData;
		void (*Offset)(void*, FFrameNumber);
	};
	std::vector<FEntry> Entries;
};

class FMovieSceneChannelProxy
{
public:
	FMovieSceneChannelProxy() = default;
	explicit FMovieSceneChannelProxy(FMovieSceneChannelProxyData&& InData) : Data(std::move(InData)) {}

	// The channels of that type, in the order they were added.
	template <typename ChannelType>
	TArray<ChannelType*> GetChannels() const
	{
		TArray<ChannelType*> Channels;
		for (const FMovieSceneChannelProxyData::FEntry& Entry : Data.Entries)
		{
			if (Entry.Type == std::type_index(typeid(ChannelType))) Channels.Add(static_cast<ChannelType*>(Entry.Channel));
		}
		return Channels;
	}
	template <typename ChannelType>
	TArray<FMovieSceneChannelMetaData> GetMetaData() const
	{
		TArray<FMovieSceneChannelMetaData> MetaData;
		for (const FMovieSceneChannelProxyData::FEntry& Entry : Data.Entries)
		{
			if (Entry.Type == std::type_index(typeid(ChannelType))) MetaData.Add(Entry.MetaData);
		}
		return MetaData;
	}
	int32 NumChannels() const { return static_cast<int32>(Data.Entries.size()); }
	// Moves every key of every channel by DeltaPosition.
	void OffsetAllChannels(FFrameNumber DeltaPosition) const
	{
		for (const FMovieSceneChannelProxyData::FEntry& Entry : Data.Entries) Entry.Offset(Entry.Channel, DeltaPosition);
	}

private:
	FMovieSceneChannelProxyData Data;
};
