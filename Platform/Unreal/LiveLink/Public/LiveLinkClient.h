// FLiveLinkClient: the client the Live Link module offers. Sources are kept in the order they were
// added; each subject keeps its role, static data and latest frame.
#pragma once

#include "HAL/CriticalSection.h"
#include "ILiveLinkClient.h"
#include "ILiveLinkSource.h"

#include <vector>

class LIVELINK_API FLiveLinkClient : public ILiveLinkClient
{
public:
	~FLiveLinkClient() override;

	FGuid AddSource(TSharedPtr<ILiveLinkSource> Source) override;
	void RemoveSource(FGuid SourceGuid) override;
	TArray<FGuid> GetSources(bool bEvenIfPendingKill = false) const override;
	FText GetSourceType(FGuid SourceGuid) const override;

	void PushSubjectStaticData_AnyThread(const FLiveLinkSubjectKey& SubjectKey, TSubclassOf<ULiveLinkRole> Role, FLiveLinkStaticDataStruct&& StaticData) override;
	void PushSubjectFrameData_AnyThread(const FLiveLinkSubjectKey& SubjectKey, FLiveLinkFrameDataStruct&& FrameData) override;
	void RemoveSubject_AnyThread(const FLiveLinkSubjectKey& SubjectKey) override;

	TArray<FLiveLinkSubjectKey> GetSubjects(bool bIncludeDisabledSubject, bool bIncludeVirtualSubject) const override;
	bool IsSubjectEnabled(FLiveLinkSubjectName SubjectName) const override;
	void SetSubjectEnabled(const FLiveLinkSubjectKey& SubjectKey, bool bEnabled) override;
	bool DoesSubjectSupportsRole_AnyThread(FLiveLinkSubjectName SubjectName, TSubclassOf<ULiveLinkRole> Role) const override;
	bool EvaluateFrame_AnyThread(FLiveLinkSubjectName SubjectName, TSubclassOf<ULiveLinkRole> Role, FLiveLinkSubjectFrameData& OutFrame) override;

private:
	struct FSource
	{
		FGuid Guid;
		TSharedPtr<ILiveLinkSource> Source;
	};
	struct FSubject
	{
		FLiveLinkSubjectKey Key;
		UClass* Role = nullptr;
		FLiveLinkStaticDataStruct StaticData;
		FLiveLinkFrameDataStruct LatestFrame;
		bool bEnabled = false;
	};

	FSubject* FindSubject(const FLiveLinkSubjectKey& Key);
	const FSubject* FindEnabledSubject(FLiveLinkSubjectName SubjectName) const;

	mutable FCriticalSection Lock;
	std::vector<FSource> Sources;
	std::vector<FSubject> Subjects;
};
