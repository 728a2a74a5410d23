/*
 * Reads and annotates recorded takes: samples of their motion and lens, custom properties,
 * metadata and the export settings. The functions turn the engine's identifier and strings into
 * the core's types, call the core and convert the answer back. Custom properties are read by
 * index, from 0 up to one less than their count, but renamed by name, so an edit usually runs as
 * append, read, fill, update and then rename. The take on display comes from the behaviour's
 * review tools, where identifier 0 means none.
 */
#include "VantorFunctions.h"

#include "Converters/CoreTextConverters.h"
#include "Converters/CurvePairConverters.h"
#include "Converters/SettingsConverters.h"
#include "Misc/DateTime.h"
#include "Misc/Paths.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

using namespace Tessaly::API;

namespace
{
	// The core's calls take a signed id while the engine's identifier is unsigned, so the
	// conversion is kept in one place.
	int32 CoreId(const FVantorIdentifier& ID)
	{
		return static_cast<int32>(ID.Identifier);
	}

	// The nodes have no result, so the log is where a Blueprint's author learns of it.
	void WarnMetadataNotAdded(const FVantorIdentifier& ID, const FString& Name)
	{
		UE_LOG(VantorLog, Warning, TEXT("The metadata %s was not added to recording %u: the recording was not found."), *Name, ID.Identifier);
	}

	// The read default of a sample: at the origin, unrotated, every lens value 0.
	Tessaly::AnimationState DefaultSample()
	{
		Tessaly::AnimationState State;
		// The leading 1 is the quaternion's real part; four zeros would be no rotation at all and
		// could not be normalised.
		State.Rotation = Tessaly::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
		return State;
	}

	bool HasCustomProperty(const FVantorIdentifier& ID, const FString& Name)
	{
		// A failed count comes back as 0, so the loop is skipped and the name counts as free.
		int32 Count = 0;
		UVantorFunctions::GetNumCustomProperties(ID, Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			FCustomFbxProperty Property;
			// Case matters: a take with a property named "date" can still be given "Date". An
			// entry that cannot be read is passed over.
			if (UVantorFunctions::GetCustomPropertyFromIndex(ID, Index, Property) && Property.Name.Equals(Name, ESearchCase::CaseSensitive)) return true;
		}
		return false;
	}

	// Appends a property, lets Fill give its value, and names it; a take that already has a
	// property of that name keeps it untouched, and the new one keeps the core's generated name.
	template <typename FillType>
	void AddNamedCustomProperty(const FVantorIdentifier& ID, const FString& Name, FillType&& Fill)
	{
		// Asked before the append, so the new property itself can never be mistaken for the one
		// that holds the name.
		const bool bNameTaken = HasCustomProperty(ID, Name);
		int32 Index = 0;
		UVantorFunctions::AddCustomProperty(ID, Index);
		FCustomFbxProperty Property;
		UVantorFunctions::GetCustomPropertyFromIndex(ID, Index, Property);
		// Fill must leave Property.Name alone: it still holds the generated name, which the rename
		// below uses to find the property. For the same reason the value is stored before the
		// rename, while the record and the core agree on the name.
		Fill(Property);
		UVantorFunctions::UpdateCustomPropertyValue(ID, Property);
		if (!bNameTaken) UVantorFunctions::RenameCustomProperty(ID, Property.Name, Name);
	}
}

FVantorIdentifier UVantorFunctions::GetCurrentDisplayedRecording()
{
	return FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetReviewSequence();
}

bool UVantorFunctions::IsReviewingSequence()
{
	return FVantorRuntimeBehaviour::GetInstance()->ReviewTools.GetReviewSequence().Identifier != 0;
}

// Returns false, with the outputs untouched, when no recording is displayed. True says that one is
// displayed, not that a sample was read at the current review time; SampleRecording() reports the
// latter.
bool UVantorFunctions::GetCurrentDisplayedRecordingState(double& SampleTime, FVector& Location, FQuat& Rotation, float& FocalLength, float& FStop,
	float& FocusDistance, float& FieldOfView, float& ShutterAngle, int32& ISO, float& NDFilterStrength)
{
	const FVantorIdentifier Displayed = GetCurrentDisplayedRecording();
	if (Displayed.Identifier == 0) return false;
	Tessaly::AnimationState State = DefaultSample();
	REV_GetAnimationState(CoreId(Displayed), &State, &SampleTime, FVantorRuntimeBehaviour::GetInstance()->Playback.GetCurrentReviewTime());
	Location = CoreVectorToFVector(State.Position);
	Rotation = CoreQuaternionToFQuat(State.Rotation);
	FocalLength = State.FocalLength;
	FStop = State.FStop;
	FocusDistance = State.FocusDistance;
	FieldOfView = State.FieldOfView;
	ShutterAngle = State.ShutterAngle;
	ISO = State.ISO;
	NDFilterStrength = State.NDFilterStrength;
	return true;
}

// The outputs other than SampleTime are assigned even when the result is false, so a caller must
// test it before using them. A state the core left alone comes out as the unrotated default at the
// origin.
bool UVantorFunctions::SampleRecording(FVantorIdentifier Recording, double Time, double& SampleTime, FVector& Location, FQuat& Rotation,
	float& FocalLength, float& FStop, float& FocusDistance)
{
	Tessaly::AnimationState State = DefaultSample();
	const bool bSampled = REV_GetAnimationState(CoreId(Recording), &State, &SampleTime, Time);
	Location = CoreVectorToFVector(State.Position);
	Rotation = CoreQuaternionToFQuat(State.Rotation);
	FocalLength = State.FocalLength;
	FStop = State.FStop;
	FocusDistance = State.FocusDistance;
	return bSampled;
}

bool UVantorFunctions::AddCustomProperty(FVantorIdentifier RecordingID, int32& OutIndex)
{
	int32 Index = 0;
	const bool bAdded = REV_AddCustomProperty(CoreId(RecordingID), &Index);
	// 0 is also the index of a first property, so failure can be told from the result alone.
	OutIndex = bAdded ? Index : 0;
	return bAdded;
}

bool UVantorFunctions::GetNumCustomProperties(FVantorIdentifier RecordingID, int32& Num)
{
	uint32 Count = 0;
	const bool bRead = REV_GetNumCustomProperties(CoreId(RecordingID), &Count);
	Num = bRead ? static_cast<int32>(Count) : 0;
	return bRead;
}

// Looks at the properties one by one, as the core's count includes hidden ones. Of five, with one
// hidden and one unreadable, three are counted. A take without properties gives true and 0.
bool UVantorFunctions::GetNumVisibleCustomProperties(FVantorIdentifier RecordingID, int32& Num)
{
	uint32 Count = 0;
	const bool bRead = REV_GetNumCustomProperties(CoreId(RecordingID), &Count);
	Num = 0;
	if (!bRead || Count == 0) return bRead;
	for (uint32 Index = 0; Index < Count; ++Index)
	{
		Tessaly::CustomFbxProperty Property;
		if (REV_GetCustomPropertyFromIndex(CoreId(RecordingID), static_cast<int32>(Index), &Property) && Property.IsVisibleInGUI != 0) ++Num;
	}
	return bRead;
}

bool UVantorFunctions::GetCustomPropertyFromIndex(FVantorIdentifier RecordingID, int32 PropertyIndex, FCustomFbxProperty& Property)
{
	Tessaly::CustomFbxProperty Core;
	const bool bRead = REV_GetCustomPropertyFromIndex(CoreId(RecordingID), PropertyIndex, &Core);
	// Property is overwritten on failure too, then with the converted defaults of the core record.
	Property = CustomFbxPropertyToFCustomFbxProperty(Core);
	return bRead;
}

bool UVantorFunctions::UpdateCustomPropertyValue(FVantorIdentifier RecordingID, const FCustomFbxProperty& Property)
{
	const Tessaly::CustomFbxProperty Core = FCustomFbxPropertyToCustomFbxProperty(Property);
	return REV_UpdateCustomPropertyValue(CoreId(RecordingID), &Core, 1);
}

// The record serves as a lookup key here, so its name is filled in and the other fields keep their
// defaults.
bool UVantorFunctions::RenameCustomProperty(FVantorIdentifier RecordingID, FString OldName, FString NewName)
{
	Tessaly::CustomFbxProperty Named;
	Named.Name = FStringToCoreString(OldName);
	return REV_RenameCustomProperty(CoreId(RecordingID), &Named, FStringToCoreString(NewName));
}

bool UVantorFunctions::DeleteCustomProperty(FVantorIdentifier RecordingID, const FCustomFbxProperty& Property)
{
	const Tessaly::CustomFbxProperty Core = FCustomFbxPropertyToCustomFbxProperty(Property);
	return REV_DeleteCustomProperty(CoreId(RecordingID), &Core);
}

// Uses the machine's local date, without padding: March the seventh ends in 3/7, not 03/07. Type
// is set along with StringValue so that the two agree.
void UVantorFunctions::AddDateAsCustomProperty(FVantorIdentifier& ID)
{
	AddNamedCustomProperty(ID, TEXT("Date"), [](FCustomFbxProperty& Property) {
		const FDateTime Now = FDateTime::Now();
		Property.StringValue = FString::Printf(TEXT("%d/%d/%d"), Now.GetYear(), Now.GetMonth(), Now.GetDay());
		Property.Type = EUCustomFbxPropertyType::StringType;
	});
}

// Starts the rating at 0. A second call does not reset an existing rating; it appends a further
// property under a generated name.
void UVantorFunctions::AddRatingAsCustomProperty(FVantorIdentifier& ID)
{
	AddNamedCustomProperty(ID, TEXT("Rating"), [](FCustomFbxProperty& Property) {
		Property.Type = EUCustomFbxPropertyType::IntType;
		Property.IntValue = 0;
	});
}

void UVantorFunctions::AddMetadataToRecording(const FVantorIdentifier& RecordingID, FString Name, FString Property)
{
	const Tessaly::CustomMetadata Metadata{FStringToCoreString(Name), FStringToCoreString(Property)};
	if (!REC_AddMetadataToRecording(CoreId(RecordingID), &Metadata)) WarnMetadataNotAdded(RecordingID, Name);
}

bool UVantorFunctions::GetMetadataFromRecording(const FVantorIdentifier& RecordingID, FString Name, FString& Property)
{
	// The record carries the name in and the value out. Property is assigned after a successful
	// read, so on failure it keeps what the caller had.
	Tessaly::CustomMetadata Metadata{FStringToCoreString(Name), String()};
	if (!REC_GetMetadataFromRecording(CoreId(RecordingID), &Metadata)) return false;
	Property = CoreStringToFString(Metadata.Value);
	return true;
}

void UVantorFunctions::AddMetadataVectorToRecording(const FVantorIdentifier& RecordingID, FString Name, TArray<FString> Properties)
{
	Tessaly::VectorCustomMetadata Metadata;
	Metadata.Name = FStringToCoreString(Name);
	// Values past the sixteenth are dropped.
	for (const FString& Value : Properties)
	{
		// Add refuses a value once the list is full, which ends the loop: of 20 values the first
		// 16 are stored in order, and no warning tells of the other four.
		if (!Metadata.Values.Add(FStringToCoreString(Value))) break;
	}
	if (!REC_AddVectorMetadataToRecording(CoreId(RecordingID), &Metadata)) WarnMetadataNotAdded(RecordingID, Name);
}

bool UVantorFunctions::GetMetadataVectorToRecording(const FVantorIdentifier& RecordingID, FString Name, TArray<FString>& Properties)
{
	Tessaly::VectorCustomMetadata Metadata;
	Metadata.Name = FStringToCoreString(Name);
	if (!REC_GetVectorMetadataFromRecording(CoreId(RecordingID), &Metadata)) return false;
	// Cleared after the read has succeeded, so a failed lookup leaves the caller's array as it
	// was.
	Properties.Empty();
	// The count is held to the 16 items the record has room for, which keeps the index inside the
	// array; a negative count adds nothing.
	for (int32 Index = 0; Index < FMath::Clamp(Metadata.Values.Count, 0, 16); ++Index) Properties.Add(CoreStringToFString(Metadata.Values.Items[Index]));
	return true;
}

FReviewExportSettings UVantorFunctions::GetReviewExportSettings()
{
	Tessaly::ReviewExportSettings Settings;
	REV_GetExportSettings(&Settings);
	return ReviewExportSettingsToFReviewExportSettings(Settings);
}

// The current record is read for the thread and memory limits, which are copied over after the
// conversion because the converted record would otherwise replace them. An empty file path is not
// expanded to a full one, so it stays as the conversion gives it.
void UVantorFunctions::SetReviewExportSettings(const FReviewExportSettings& Settings)
{
	Tessaly::ReviewExportSettings Current;
	REV_GetExportSettings(&Current);
	Tessaly::ReviewExportSettings Changed = FReviewExportSettingsToReviewExportSettings(Settings);
	// The core exports only into a full path: one relative to the engine's folder means nothing to it.
	if (!Settings.FilePath.IsEmpty()) Changed.FilePath = FStringToCoreString(FPaths::ConvertRelativePathToFull(Settings.FilePath));
	// Not the engine record's to change: a store kept the defaults over the user's limits.
	Changed.MaxNumExportThreads = Current.MaxNumExportThreads;
	Changed.MaxExportRamUseMB = Current.MaxExportRamUseMB;
	REV_SetExportSettings(&Changed);
}
