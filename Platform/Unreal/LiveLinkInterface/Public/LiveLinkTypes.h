// The Live Link data model: subjects named within their source, and the role data a subject
// carries (static data once, frame data per frame): reflected structs held in wrappers that cast
// to the data's struct or any struct it extends.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Guid.h"
#include "Misc/QualifiedFrameTime.h"
#include "UObject/Class.h"

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

#include "LiveLinkTypes.generated.h"

USTRUCT(BlueprintType)
struct FLiveLinkSubjectName
{
	GENERATED_BODY()

	UPROPERTY()
	FName Name;

	FLiveLinkSubjectName() = default;
	FLiveLinkSubjectName(FName InName) : Name(InName) {}
	operator FName() const { return Name; }
	FString ToString() const { return Name.ToString(); }
	bool operator==(const FLiveLinkSubjectName& Other) const { return Name == Other.Name; }
};

USTRUCT(BlueprintType)
struct FLiveLinkSubjectKey
{
	GENERATED_BODY()

	UPROPERTY()
	FGuid Source;
	UPROPERTY()
	FLiveLinkSubjectName SubjectName;

	FLiveLinkSubjectKey() = default;
	FLiveLinkSubjectKey(const FGuid& InSource, FName InSubjectName) : Source(InSource), SubjectName(InSubjectName) {}
	bool operator==(const FLiveLinkSubjectKey& Other) const { return Source == Other.Source && SubjectName == Other.SubjectName; }
};

// A role data instance of a reflected struct that extends BaseType; copies are deep. Role data
// structs derive from one root struct each, so an instance's address is its root's.
template <typename BaseType>
class TLiveLinkDataStruct
{
public:
	TLiveLinkDataStruct() = default;
	explicit TLiveLinkDataStruct(const UScriptStruct* InType) : Type(InType), Data(InType ? MakeInstance(InType, nullptr) : nullptr) {}
	TLiveLinkDataStruct(const TLiveLinkDataStruct& Other) : Type(Other.Type), Data(Other.Data ? MakeInstance(Other.Type, Other.Data.get()) : nullptr) {}
	TLiveLinkDataStruct(TLiveLinkDataStruct&&) = default;
	TLiveLinkDataStruct& operator=(const TLiveLinkDataStruct& Other)
	{
		Type = Other.Type;
		Data = Other.Data ? MakeInstance(Other.Type, Other.Data.get()) : nullptr;
		return *this;
	}
	TLiveLinkDataStruct& operator=(TLiveLinkDataStruct&&) = default;

	bool IsValid() const { return Data != nullptr; }
	const UScriptStruct* GetStruct() const { return Type; }
	BaseType* GetBaseData() { return static_cast<BaseType*>(Data.get()); }
	const BaseType* GetBaseData() const { return static_cast<const BaseType*>(Data.get()); }

	template <typename T>
	T* Cast()
	{
		return Type && Type->IsChildOf(T::StaticStruct()) ? static_cast<T*>(Data.get()) : nullptr;
	}
	template <typename T>
	const T* Cast() const
	{
		return Type && Type->IsChildOf(T::StaticStruct()) ? static_cast<const T*>(Data.get()) : nullptr;
	}
	template <typename T>
	void InitializeWith(const T& Source)
	{
		static_assert(std::is_base_of_v<BaseType, T>, "Role data extends the wrapper's base type");
		Type = T::StaticStruct();
		Data = MakeInstance(Type, &Source);
	}

private:
	// A default instance, or a copy of Source.
	static std::shared_ptr<void> MakeInstance(const UScriptStruct* Struct, const void* Source)
	{
		void* Memory = ::operator new(size_t(Struct->GetStructureSize()), std::align_val_t(alignof(std::max_align_t)));
		Struct->InitializeStruct(Memory);
		if (Source) Struct->CopyScriptStruct(Memory, Source);
		return std::shared_ptr<void>(Memory, [Struct](void* Instance) {
			Struct->DestroyStruct(Instance);
			::operator delete(Instance, std::align_val_t(alignof(std::max_align_t)));
		});
	}

	const UScriptStruct* Type = nullptr;
	std::shared_ptr<void> Data;
};

USTRUCT(BlueprintType)
struct FLiveLinkMetaData
{
	GENERATED_BODY()

	UPROPERTY()
	TMap<FName, FString> StringMetaData;
	// The time of the scene the frame was captured in, as the source's timecode gives it (frame
	// times are not reflected here).
	FQualifiedFrameTime SceneTime;
};

USTRUCT(BlueprintType)
struct FLiveLinkBaseStaticData
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FName> PropertyNames;
};

USTRUCT(BlueprintType)
struct FLiveLinkBaseFrameData
{
	GENERATED_BODY()

	UPROPERTY()
	FLiveLinkMetaData MetaData;
	UPROPERTY()
	TArray<float> PropertyValues;
};

// What a role turns a subject's data into for Blueprints.
USTRUCT(BlueprintType)
struct FLiveLinkBaseBlueprintData
{
	GENERATED_BODY()
};

using FLiveLinkStaticDataStruct = TLiveLinkDataStruct<FLiveLinkBaseStaticData>;
using FLiveLinkFrameDataStruct = TLiveLinkDataStruct<FLiveLinkBaseFrameData>;

// Wraps the caller's blueprint data record for a role to fill.
class FLiveLinkBlueprintDataStruct
{
public:
	FLiveLinkBlueprintDataStruct(const UScriptStruct* InType, FLiveLinkBaseBlueprintData* InData) : Type(InType), Data(InData) {}

	template <typename T>
	T* Cast() const { return Type && Type->IsChildOf(T::StaticStruct()) ? static_cast<T*>(Data) : nullptr; }

private:
	const UScriptStruct* Type;
	FLiveLinkBaseBlueprintData* Data;
};

// One evaluation of a subject: its static data and the frame.
struct FLiveLinkSubjectFrameData
{
	FLiveLinkStaticDataStruct StaticData;
	FLiveLinkFrameDataStruct FrameData;
};
