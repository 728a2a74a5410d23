// A Live Link source that tests drive: it pushes the subjects and frames they give it to the
// client that the fixture offers as the engine's Live Link client.
#pragma once

#include "Features/IModularFeatures.h"
#include "ILiveLinkSource.h"
#include "LiveLinkClient.h"
#include "Roles/LiveLinkCameraRole.h"
#include "Roles/LiveLinkTransformRole.h"

class FLiveLinkTestSource : public ILiveLinkSource
{
public:
	explicit FLiveLinkTestSource(const FString& InType) : Type(InType) {}

	// The client calls this when the source is added. The subject keys below are built from the
	// GUID it hands over, so add the source before pushing anything.
	void ReceiveClient(ILiveLinkClient* InClient, FGuid InSourceGuid) override
	{
		Client = InClient;
		Guid = InSourceGuid;
	}
	bool IsSourceStillValid() const override { return Client != nullptr; }
	bool RequestSourceShutdown() override
	{
		// From here on the source reports itself invalid, and nothing more may be pushed, as the
		// push methods use Client unchecked.
		Client = nullptr;
		return true;
	}
	FText GetSourceType() const override { return FText::FromString(Type); }

	FGuid GetGuid() const { return Guid; }

	// Static data defines the subject and its role, so it has to be pushed before the subject's
	// first frame.
	void AddCameraSubject(FName Subject, const FLiveLinkCameraStaticData& StaticData)
	{
		FLiveLinkStaticDataStruct Data;
		Data.InitializeWith(StaticData);
		Client->PushSubjectStaticData_AnyThread({Guid, Subject}, ULiveLinkCameraRole::StaticClass(), std::move(Data));
	}
	void AddTransformSubject(FName Subject)
	{
		FLiveLinkStaticDataStruct Data;
		Data.InitializeWith(FLiveLinkTransformStaticData());
		Client->PushSubjectStaticData_AnyThread({Guid, Subject}, ULiveLinkTransformRole::StaticClass(), std::move(Data));
	}
	// FrameType has to be the frame struct of the role the subject was added with.
	template <typename FrameType>
	void PushFrame(FName Subject, const FrameType& Frame)
	{
		FLiveLinkFrameDataStruct Data;
		Data.InitializeWith(Frame);
		Client->PushSubjectFrameData_AnyThread({Guid, Subject}, std::move(Data));
	}

private:
	FString Type;
	// Not owned; set only between ReceiveClient and RequestSourceShutdown.
	ILiveLinkClient* Client = nullptr;
	FGuid Guid;
};

// The engine's Live Link client for one test.
class FScopedLiveLinkClient
{
public:
	FScopedLiveLinkClient() { IModularFeatures::Get().RegisterModularFeature(ILiveLinkClient::ModularFeatureName, &Client); }
	// Runs before the Client member is destroyed, so the registry never holds a dangling pointer.
	~FScopedLiveLinkClient() { IModularFeatures::Get().UnregisterModularFeature(ILiveLinkClient::ModularFeatureName, &Client); }

	TSharedPtr<FLiveLinkTestSource> AddSource(const FString& Type)
	{
		TSharedPtr<FLiveLinkTestSource> Source = MakeShared<FLiveLinkTestSource>(Type);
		Client.AddSource(Source);
		return Source;
	}

	// Public so that tests can disable subjects and remove sources directly.
	FLiveLinkClient Client;
};
