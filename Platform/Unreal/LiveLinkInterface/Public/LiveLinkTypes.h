// The Live Link data model: subjects named within their source, and the role data a subject
// carries (static data once, frame data per frame) held in type-erased wrappers that cast to the
// data's type or any type it extends, as the engine's reflected role structs do.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Guid.h"
#include "Misc/QualifiedFrameTime.h"

#include <memory>

struct FLiveLinkSubjectName
{
	FName Name;

	FLiveLinkSubjectName() = default;
	FLiveLinkSubjectName(FName InName) : Name(InName) {}
	operator FName() const { return Name; }
	FString ToString() const { return Name.ToString(); }
	bool operator==(const FLiveLinkSubjectName& Other) const { return Name == Other.Name; }
};

struct FLiveLinkSubjectKey
{
	FGuid Source;
	FLiveLinkSubjectName SubjectName;

	FLiveLinkSubjectKey() = default;
	FLiveLinkSubjectKey(const FGuid& InSource, FName InSubjectName) : Source(InSource), SubjectName(InSubjectName) {}
	bool operator==(const FLiveLinkSubjectKey& Other) const { return Source == Other.Source && SubjectName == Other.SubjectName; }
};

// The type of a role data struct and the type it extends.
struct FLiveLinkDataStructType
{
	const FLiveLinkDataStructType* Super;
	std::shared_ptr<void> (*Construct)();
	std::shared_ptr<void> (*Clone)(const void* Data);

	bool IsChildOf(const FLiveLinkDataStructType* Base) const
	{
		for (const FLiveLinkDataStructType* Type = this; Type; Type = Type->Super)
		{
			if (Type == Base) return true;
		}
		return false;
	}
};

// The type of T, which extends SuperType (void for a root). Instances are held through a pointer
// to their root type, so that a wrapper of the root type can hold any of them.
template <typename T, typename SuperType>
const FLiveLinkDataStructType* GetLiveLinkDataStructType()
{
	using RootType = typename T::FLiveLinkDataRoot;
	static const FLiveLinkDataStructType Type{
		[] { if constexpr (std::is_void_v<SuperType>) return static_cast<const FLiveLinkDataStructType*>(nullptr); else return SuperType::StaticStruct(); }(),
		[]() -> std::shared_ptr<void> { return std::shared_ptr<RootType>(std::make_shared<T>()); },
		[](const void* Data) -> std::shared_ptr<void> { return std::shared_ptr<RootType>(std::make_shared<T>(*static_cast<const T*>(static_cast<const RootType*>(Data)))); },
	};
	return &Type;
}

// A role data instance of some type that extends BaseType; copies are deep.
template <typename BaseType>
class TLiveLinkDataStruct
{
public:
	TLiveLinkDataStruct() = default;
	explicit TLiveLinkDataStruct(const FLiveLinkDataStructType* InType) : Type(InType), Data(InType ? InType->Construct() : nullptr) {}
	TLiveLinkDataStruct(const TLiveLinkDataStruct& Other) : Type(Other.Type), Data(Other.Data ? Other.Type->Clone(Other.Data.get()) : nullptr) {}
	TLiveLinkDataStruct(TLiveLinkDataStruct&&) = default;
	TLiveLinkDataStruct& operator=(const TLiveLinkDataStruct& Other)
	{
		Type = Other.Type;
		Data = Other.Data ? Other.Type->Clone(Other.Data.get()) : nullptr;
		return *this;
	}
	TLiveLinkDataStruct& operator=(TLiveLinkDataStruct&&) = default;

	bool IsValid() const { return Data != nullptr; }
	const FLiveLinkDataStructType* GetStruct() const { return Type; }
	BaseType* GetBaseData() { return static_cast<BaseType*>(static_cast<typename BaseType::FLiveLinkDataRoot*>(Data.get())); }
	const BaseType* GetBaseData() const { return static_cast<const BaseType*>(static_cast<const typename BaseType::FLiveLinkDataRoot*>(Data.get())); }

	template <typename T>
	T* Cast()
	{
		return Type && Type->IsChildOf(T::StaticStruct()) ? static_cast<T*>(GetBaseData()) : nullptr;
	}
	template <typename T>
	const T* Cast() const
	{
		return Type && Type->IsChildOf(T::StaticStruct()) ? static_cast<const T*>(GetBaseData()) : nullptr;
	}
	template <typename T>
	void InitializeWith(const T& Source)
	{
		Type = T::StaticStruct();
		Data = Type->Clone(static_cast<const typename T::FLiveLinkDataRoot*>(&Source));
	}

private:
	const FLiveLinkDataStructType* Type = nullptr;
	std::shared_ptr<void> Data;
};

struct FLiveLinkMetaData
{
	TMap<FName, FString> StringMetaData;
	// The time of the scene the frame was captured in, as the source's timecode gives it.
	FQualifiedFrameTime SceneTime;
};

struct LIVELINKINTERFACE_API FLiveLinkBaseStaticData
{
	using FLiveLinkDataRoot = FLiveLinkBaseStaticData;
	static const FLiveLinkDataStructType* StaticStruct();

	TArray<FName> PropertyNames;
};

struct LIVELINKINTERFACE_API FLiveLinkBaseFrameData
{
	using FLiveLinkDataRoot = FLiveLinkBaseFrameData;
	static const FLiveLinkDataStructType* StaticStruct();

	FLiveLinkMetaData MetaData;
	TArray<float> PropertyValues;
};

// What a role turns a subject's data into for Blueprints.
struct LIVELINKINTERFACE_API FLiveLinkBaseBlueprintData
{
	using FLiveLinkDataRoot = FLiveLinkBaseBlueprintData;
	static const FLiveLinkDataStructType* StaticStruct();
};

using FLiveLinkStaticDataStruct = TLiveLinkDataStruct<FLiveLinkBaseStaticData>;
using FLiveLinkFrameDataStruct = TLiveLinkDataStruct<FLiveLinkBaseFrameData>;

// Wraps the caller's blueprint data record for a role to fill.
class FLiveLinkBlueprintDataStruct
{
public:
	FLiveLinkBlueprintDataStruct(const FLiveLinkDataStructType* InType, FLiveLinkBaseBlueprintData* InData) : Type(InType), Data(InData) {}

	template <typename T>
	T* Cast() const { return Type && Type->IsChildOf(T::StaticStruct()) ? static_cast<T*>(Data) : nullptr; }

private:
	const FLiveLinkDataStructType* Type;
	FLiveLinkBaseBlueprintData* Data;
};

// One evaluation of a subject: its static data and the frame.
struct FLiveLinkSubjectFrameData
{
	FLiveLinkStaticDataStruct StaticData;
	FLiveLinkFrameDataStruct FrameData;
};
