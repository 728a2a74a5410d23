// ILiveLinkClient: the engine's Live Link client, offered as a modular feature. It keeps the
// sources, the subjects they push and each subject's latest frame.
#pragma once

#include "Features/IModularFeatures.h"
#include "LiveLinkRole.h"
#include "LiveLinkTypes.h"
#include "Templates/SharedPointer.h"
#include "Templates/SubclassOf.h"

class ILiveLinkSource;

class LIVELINKINTERFACE_API ILiveLinkClient : public IModularFeature
{
public:
	static const FName ModularFeatureName;

	virtual FGuid AddSource(TSharedPtr<ILiveLinkSource> Source) = 0;
	virtual void RemoveSource(FGuid SourceGuid) = 0;
	virtual TArray<FGuid> GetSources(bool bEvenIfPendingKill = false) const = 0;
	virtual FText GetSourceType(FGuid SourceGuid) const = 0;

	// A subject comes into being with its static data, enabled when no other subject has its name.
	virtual void PushSubjectStaticData_AnyThread(const FLiveLinkSubjectKey& SubjectKey, TSubclassOf<ULiveLinkRole> Role, FLiveLinkStaticDataStruct&& StaticData) = 0;
	virtual void PushSubjectFrameData_AnyThread(const FLiveLinkSubjectKey& SubjectKey, FLiveLinkFrameDataStruct&& FrameData) = 0;
	virtual void RemoveSubject_AnyThread(const FLiveLinkSubjectKey& SubjectKey) = 0;

	virtual TArray<FLiveLinkSubjectKey> GetSubjects(bool bIncludeDisabledSubject, bool bIncludeVirtualSubject) const = 0;
	virtual bool IsSubjectEnabled(FLiveLinkSubjectName SubjectName) const = 0;
	virtual void SetSubjectEnabled(const FLiveLinkSubjectKey& SubjectKey, bool bEnabled) = 0;
	// Whether the enabled subject of that name is of the role or of one that extends it.
	virtual bool DoesSubjectSupportsRole_AnyThread(FLiveLinkSubjectName SubjectName, TSubclassOf<ULiveLinkRole> Role) const = 0;
	// The enabled subject's static data and latest frame; false without a frame or for another role.
	virtual bool EvaluateFrame_AnyThread(FLiveLinkSubjectName SubjectName, TSubclassOf<ULiveLinkRole> Role, FLiveLinkSubjectFrameData& OutFrame) = 0;
};
