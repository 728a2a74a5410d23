#include "LiveLinkClient.h"

#include <algorithm>

FLiveLinkClient::~FLiveLinkClient()
{
	for (const FSource& Source : Sources)
	{
		Source.Source->RequestSourceShutdown();
	}
}

FGuid FLiveLinkClient::AddSource(TSharedPtr<ILiveLinkSource> Source)
{
	const FGuid Guid = FGuid::NewGuid();
	{
		FScopeLock Guard(&Lock);
		Sources.push_back({Guid, Source});
	}
	Source->ReceiveClient(this, Guid);
	return Guid;
}

void FLiveLinkClient::RemoveSource(FGuid SourceGuid)
{
	TSharedPtr<ILiveLinkSource> Removed;
	{
		FScopeLock Guard(&Lock);
		const auto Found = std::find_if(Sources.begin(), Sources.end(), [&](const FSource& Source) { return Source.Guid == SourceGuid; });
		if (Found == Sources.end()) return;
		Removed = Found->Source;
		Sources.erase(Found);
		std::erase_if(Subjects, [&](const FSubject& Subject) { return Subject.Key.Source == SourceGuid; });
	}
	Removed->RequestSourceShutdown();
}

TArray<FGuid> FLiveLinkClient::GetSources(bool) const
{
	FScopeLock Guard(&Lock);
	TArray<FGuid> Result;
	for (const FSource& Source : Sources) Result.Add(Source.Guid);
	return Result;
}

FText FLiveLinkClient::GetSourceType(FGuid SourceGuid) const
{
	FScopeLock Guard(&Lock);
	for (const FSource& Source : Sources)
	{
		if (Source.Guid == SourceGuid) return Source.Source->GetSourceType();
	}
	return FText();
}

FLiveLinkClient::FSubject* FLiveLinkClient::FindSubject(const FLiveLinkSubjectKey& Key)
{
	const auto Found = std::find_if(Subjects.begin(), Subjects.end(), [&](const FSubject& Subject) { return Subject.Key == Key; });
	return Found == Subjects.end() ? nullptr : &*Found;
}

const FLiveLinkClient::FSubject* FLiveLinkClient::FindEnabledSubject(FLiveLinkSubjectName SubjectName) const
{
	const auto Found = std::find_if(Subjects.begin(), Subjects.end(),
		[&](const FSubject& Subject) { return Subject.bEnabled && Subject.Key.SubjectName == SubjectName; });
	return Found == Subjects.end() ? nullptr : &*Found;
}

void FLiveLinkClient::PushSubjectStaticData_AnyThread(const FLiveLinkSubjectKey& SubjectKey, TSubclassOf<ULiveLinkRole> Role, FLiveLinkStaticDataStruct&& StaticData)
{
	FScopeLock Guard(&Lock);
	const bool bKnownSource = std::any_of(Sources.begin(), Sources.end(), [&](const FSource& Source) { return Source.Guid == SubjectKey.Source; });
	const ULiveLinkRole* RoleObject = Role.GetDefaultObject();
	// The engine drops static data of an unknown source or that does not fit the role.
	if (!bKnownSource || !RoleObject || !StaticData.GetStruct() || !StaticData.GetStruct()->IsChildOf(RoleObject->GetStaticDataStruct())) return;
	FSubject* Subject = FindSubject(SubjectKey);
	if (!Subject)
	{
		Subject = &Subjects.emplace_back();
		Subject->Key = SubjectKey;
		Subject->bEnabled = !FindEnabledSubject(SubjectKey.SubjectName);
	}
	Subject->Role = Role.Get();
	Subject->StaticData = std::move(StaticData);
	Subject->LatestFrame = FLiveLinkFrameDataStruct();
}

void FLiveLinkClient::PushSubjectFrameData_AnyThread(const FLiveLinkSubjectKey& SubjectKey, FLiveLinkFrameDataStruct&& FrameData)
{
	FScopeLock Guard(&Lock);
	FSubject* Subject = FindSubject(SubjectKey);
	// A frame needs the subject's static data first, and must be of its role.
	if (!Subject || !FrameData.GetStruct()) return;
	const ULiveLinkRole* RoleObject = static_cast<const ULiveLinkRole*>(Subject->Role->GetDefaultObject());
	if (!FrameData.GetStruct()->IsChildOf(RoleObject->GetFrameDataStruct())) return;
	Subject->LatestFrame = std::move(FrameData);
}

void FLiveLinkClient::RemoveSubject_AnyThread(const FLiveLinkSubjectKey& SubjectKey)
{
	FScopeLock Guard(&Lock);
	std::erase_if(Subjects, [&](const FSubject& Subject) { return Subject.Key == SubjectKey; });
}

TArray<FLiveLinkSubjectKey> FLiveLinkClient::GetSubjects(bool bIncludeDisabledSubject, bool) const
{
	// The stand-in has no virtual subjects.
	FScopeLock Guard(&Lock);
	TArray<FLiveLinkSubjectKey> Result;
	for (const FSubject& Subject : Subjects)
	{
		if (Subject.bEnabled || bIncludeDisabledSubject) Result.Add(Subject.Key);
	}
	return Result;
}

bool FLiveLinkClient::IsSubjectEnabled(FLiveLinkSubjectName SubjectName) const
{
	FScopeLock Guard(&Lock);
	return FindEnabledSubject(SubjectName) != nullptr;
}

void FLiveLinkClient::SetSubjectEnabled(const FLiveLinkSubjectKey& SubjectKey, bool bEnabled)
{
	FScopeLock Guard(&Lock);
	// One subject of a name is enabled at a time.
	for (FSubject& Subject : Subjects)
	{
		if (Subject.Key.SubjectName == SubjectKey.SubjectName) Subject.bEnabled = bEnabled && Subject.Key == SubjectKey;
	}
}

bool FLiveLinkClient::DoesSubjectSupportsRole_AnyThread(FLiveLinkSubjectName SubjectName, TSubclassOf<ULiveLinkRole> Role) const
{
	FScopeLock Guard(&Lock);
	const FSubject* Subject = FindEnabledSubject(SubjectName);
	return Subject && Role.Get() && Subject->Role->IsChildOf(Role.Get());
}

bool FLiveLinkClient::EvaluateFrame_AnyThread(FLiveLinkSubjectName SubjectName, TSubclassOf<ULiveLinkRole> Role, FLiveLinkSubjectFrameData& OutFrame)
{
	FScopeLock Guard(&Lock);
	const FSubject* Subject = FindEnabledSubject(SubjectName);
	if (!Subject || !Role.Get() || !Subject->Role->IsChildOf(Role.Get()) || !Subject->LatestFrame.IsValid()) return false;
	OutFrame.StaticData = Subject->StaticData;
	OutFrame.FrameData = Subject->LatestFrame;
	return true;
}
