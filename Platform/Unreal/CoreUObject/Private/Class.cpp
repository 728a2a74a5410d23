/*
 * Registers reflected classes, structs, enums and functions, and implements the lookups and value
 * operations that run on them. A registrant only queues a callback; the queue is run by
 * RegisterPendingFields, which a lookup by path calls first, and RegisterField then records the
 * field and gives it an object. This state lives in one registry behind one lock. Struct
 * operations walk the properties and hand each value, at its place in the container, to the
 * property that knows its type.
 */
#include "UObject/Class.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/UnrealType.h"
#include "PropertyText.h"
#include "UObjectRegistry.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace
{
	// The metadata getters return a reference, so a missing key needs a string that outlives the
	// call.
	const FString EmptyString;

	struct FFieldRegistry
	{
		// Recursive because a lookup holds the lock while it runs the queued callbacks, and those
		// lock it again in RegisterField. A plain mutex would deadlock there.
		std::recursive_mutex Mutex;
		std::vector<void (*)()> Pending;
		TMap<FString, UField*> ByPath;
		// Fields registered while the registry was making field objects (the classes of the
		// fields and their packages are fields too), made once that is done.
		std::vector<UField*> Unmade;
		bool bMakingObjects = false;

		// Never destroyed, as the object registry.
		static FFieldRegistry& Get()
		{
			static FFieldRegistry* Registry = new FFieldRegistry;
			return *Registry;
		}
	};

	// Index 2 with key "ToolTip" becomes "2.ToolTip", so one map can hold the metadata of all
	// enumerators.
	FName EnumeratorKey(int32 Index, const TCHAR* Key)
	{
		return FName(*FString::Printf(TEXT("%d.%s"), Index, Key));
	}

	// Whatever fails the first three tests counts as an enum, so a new kind of field needs its own
	// test above the last line.
	UClass* ClassOfField(const UField* Field)
	{
		if (dynamic_cast<const UFunction*>(Field)) return UFunction::StaticClass();
		if (dynamic_cast<const UClass*>(Field)) return UClass::StaticClass();
		if (dynamic_cast<const UScriptStruct*>(Field)) return UScriptStruct::StaticClass();
		return UEnum::StaticClass();
	}

	// A field is an object in its package (a function in its class), kept for the process.
	void AddFieldObject(UField* Field, UObject* Outer)
	{
		FStaticConstructObjectParameters Params(ClassOfField(Field));
		Params.Outer = Outer;
		Params.Name = Field->GetFName();
		Params.SetFlags = RF_Public | RF_MarkAsNative | RF_MarkAsRootSet;
		FUObjectRegistry::Get().Add(Field, Params);
		if (UClass* Class = dynamic_cast<UClass*>(Field))
		{
			// Covers the functions the class has at this moment, with the class as their outer;
			// one added later gets no object from here.
			for (UFunction* Function : Class->GetOwnFunctions()) AddFieldObject(Function, Class);
		}
	}

	UPackage* ScriptPackage(const FString& Name)
	{
		UPackage* Package = CreatePackage(*Name);
		Package->AddToRoot();
		return Package;
	}
}

void RegisterPendingFields()
{
	FFieldRegistry& Registry = FFieldRegistry::Get();
	std::lock_guard Lock(Registry.Mutex);
	while (!Registry.Pending.empty())
	{
		// Taken off the queue before it runs, because a callback may queue more or re-enter this
		// function. The loop tests the queue afresh each time, so late additions run too, newest
		// first.
		void (*Register)() = Registry.Pending.back();
		Registry.Pending.pop_back();
		Register();
	}
}

// Only stores the function pointer. The registry is created on first use, so this works in
// whatever order static objects are constructed.
UE::CodeGen::FRegistrant::FRegistrant(void (*Register)())
{
	FFieldRegistry& Registry = FFieldRegistry::Get();
	std::lock_guard Lock(Registry.Mutex);
	Registry.Pending.push_back(Register);
}

void UE::CodeGen::RegisterField(UField* Field)
{
	FFieldRegistry& Registry = FFieldRegistry::Get();
	std::lock_guard Lock(Registry.Mutex);
	Registry.ByPath.Add(Field->GetPathName(), Field);
	Registry.Unmade.push_back(Field);
	// A nested call leaves its field in Unmade for the outermost call to handle. If making A
	// registers B, Unmade grows to two entries and the loop below goes on to B.
	if (Registry.bMakingObjects) return;
	Registry.bMakingObjects = true;
	// Walks by index, since the vector may grow and reallocate during the loop, which would
	// invalidate iterators.
	for (size_t Index = 0; Index < Registry.Unmade.size(); ++Index)
	{
		UField* Next = Registry.Unmade[Index];
		const UFunction* Function = dynamic_cast<const UFunction*>(Next);
		// A member function has its class as outer; every other field, including a function
		// without a class, goes into its script package.
		AddFieldObject(Next, Function && Function->GetOuterUClass() ? static_cast<UObject*>(Function->GetOuterUClass()) : ScriptPackage(Next->GetPackageName()));
	}
	Registry.Unmade.clear();
	Registry.bMakingObjects = false;
}

void UE::CodeGen::AddProperty(UStruct* Owner, FProperty* Property, FMetaData MetaData)
{
	for (const FMetaDataPair& Pair : MetaData) Property->SetMetaData(Pair.Key, Pair.Value);
	Owner->AddProperty(Property);
}

// Parameters are properties of the function, with the counts and flags kept in step here. Adding
// one through AddProperty alone would leave NumParms and the return offset stale. That offset is
// stored in 16 bits, so it must be below 65536.
void UE::CodeGen::AddParm(UFunction* Function, FProperty* Parm, FMetaData MetaData)
{
	AddProperty(Function, Parm, MetaData);
	++Function->NumParms;
	if (Parm->HasAnyPropertyFlags(CPF_OutParm)) Function->FunctionFlags = Function->FunctionFlags | FUNC_HasOutParms;
	if (Parm->HasAnyPropertyFlags(CPF_ReturnParm)) Function->ReturnValueOffset = uint16(Parm->GetOffset_ForInternal());
}

UFunction* UE::CodeGen::CreateFunction(UClass* Class, const TCHAR* Name, EFunctionFlags Flags, int32 ParmsSize, UFunction::FNativeFuncPtr Thunk)
{
	UFunction* Function = new UFunction(*(Class->GetPathName()), Name, Class, Flags, ParmsSize, Thunk);
	Class->AddFunction(Function);
	return Function;
}

void UE::CodeGen::SetMetaData(UField* Field, FMetaData MetaData)
{
	for (const FMetaDataPair& Pair : MetaData) Field->SetMetaData(Pair.Key, Pair.Value);
}

// Unlike RegisterField, this makes no entry in ByPath, so a lookup by path does not find the
// class, and it does not mark the class as part of the root set.
void UE::StandIn::RegisterGeneratedClass(UClass* Class, UClass* ClassOfClass)
{
	FStaticConstructObjectParameters Params(ClassOfClass);
	Params.Outer = CreatePackage(*Class->GetPackageName());
	Params.Name = Class->GetFName();
	Params.SetFlags = RF_Public;
	FUObjectRegistry::Get().Add(Class, Params);
}

// Runs queued registrations first, so the result does not depend on an earlier lookup.
// FindRegisteredReflectedField skips that step and sees only what is already registered.
UField* FindReflectedField(const FString& PathName)
{
	FFieldRegistry& Registry = FFieldRegistry::Get();
	std::lock_guard Lock(Registry.Mutex);
	RegisterPendingFields();
	return UE::StandIn::FindRegisteredReflectedField(PathName);
}

UField* UE::StandIn::FindRegisteredReflectedField(const FString& PathName)
{
	FFieldRegistry& Registry = FFieldRegistry::Get();
	std::lock_guard Lock(Registry.Mutex);
	UField* const* Found = Registry.ByPath.Find(PathName);
	return Found ? *Found : nullptr;
}

const FString& UField::GetMetaData(const FName& Key) const
{
	const FString* Value = MetaData.Find(Key);
	return Value ? *Value : EmptyString;
}

// Each struct owns the properties added to it; those of a super struct are deleted by that struct.
UStruct::~UStruct()
{
	for (FProperty* Property : Properties) delete Property;
}

// A struct counts as a child of itself. A null Base gives false, because the walk ends before null
// is compared.
bool UStruct::IsChildOf(const UStruct* Base) const
{
	for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
	{
		if (Struct == Base) return true;
	}
	return false;
}

FProperty* UStruct::FindPropertyByName(const FName& Name) const
{
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (It->GetFName() == Name) return *It;
	}
	return nullptr;
}

void UStruct::AddProperty(FProperty* Property)
{
	Property->SetOwnerStruct(this);
	Properties.Add(Property);
}

bool UStruct::ContainsObjectReference() const
{
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (It->ContainsObjectReference()) return true;
	}
	return false;
}

void UStruct::AddReferencedObjects(void* Instance, FReferenceCollector& Collector) const
{
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (It->ContainsObjectReference()) It->AddReferencedObjects(It->ContainerPtrToValuePtr(Instance), Collector);
	}
}

// Dest must be raw memory of at least Size bytes: live values in it would be overwritten without
// being destroyed. Zeroing comes first so that bytes no property covers are defined too.
// DestroyStruct is the counterpart and does not free the memory.
void UStruct::InitializeStruct(void* Dest) const
{
	std::memset(Dest, 0, size_t(Size));
	for (TFieldIterator<FProperty> It(this); It; ++It) It->InitializeValue(It->ContainerPtrToValuePtr(Dest));
}

void UStruct::DestroyStruct(void* Dest) const
{
	for (TFieldIterator<FProperty> It(this); It; ++It) It->DestroyValue(It->ContainerPtrToValuePtr(Dest));
}

FProperty* UFunction::GetReturnProperty() const
{
	for (FProperty* Parm : GetOwnProperties())
	{
		if (Parm->HasAnyPropertyFlags(CPF_ReturnParm)) return Parm;
	}
	return nullptr;
}

void UFunction::Invoke(UObject* Context, void* Parms) const
{
	checkf(Func, "A delegate signature has no native code");
	// A static function may run with a null Context; any other needs an object of the owning class
	// or one derived from it.
	checkf(HasAnyFunctionFlags(FUNC_Static) || (Context && Context->IsA(Owner)), "A member function runs on an object of its class");
	Func(Context, Parms);
}

// Only reflected properties count, so a difference in any other member goes unseen, and a struct
// without properties is always equal.
bool UScriptStruct::CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const
{
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (!It->Identical(It->ContainerPtrToValuePtr(A), It->ContainerPtrToValuePtr(B), PortFlags)) return false;
	}
	return true;
}

// Appends to ValueStr in the form ImportText reads, for example "(X=1,Y=2)"; a struct without
// properties gives "()".
void UScriptStruct::ExportText(FString& ValueStr, const void* Value, const void*, UObject*, int32 PortFlags, UObject*) const
{
	ValueStr += u'(';
	bool bFirst = true;
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (!bFirst) ValueStr += u',';
		bFirst = false;
		ValueStr += It->GetName();
		ValueStr += u'=';
		It->ExportTextItem(ValueStr, It->ContainerPtrToValuePtr(Value), PortFlags | PPF_Delimited);
	}
	ValueStr += u')';
}

// Returns the position just after the text it read, or null on failure. Properties read before a
// failure stay written, and those the text does not name keep their values, so Value must be
// initialised beforehand.
const TCHAR* UScriptStruct::ImportText(const TCHAR* Buffer, void* Value, UObject*, int32 PortFlags, FOutputDevice*, const FString&) const
{
	using namespace UE::PropertyText;
	Buffer = SkipSpaces(Buffer);
	// A GUID is also written as its 32 hexadecimal digits, as the engine's own import reads it.
	if (*Buffer != u'(' && GetPathName() == TEXT("/Script/CoreUObject.Guid"))
	{
		// Counting stops at the terminator, so a shorter text is refused without reading past its
		// end.
		int32 Length = 0;
		while (Length < 32 && Buffer[Length]) ++Length;
		if (Length < 32 || !FGuid::Parse(FString(Length, Buffer), *static_cast<FGuid*>(Value))) return nullptr;
		return Buffer + 32;
	}
	if (*Buffer != u'(') return nullptr;
	Buffer = SkipSpaces(Buffer + 1);
	// For "(X=1, Y=2)" the name runs up to "=", the property reads "1" and returns at the comma,
	// and the next round starts at Y. "()" and a comma before the closing bracket are accepted.
	while (*Buffer != u')')
	{
		const TCHAR* NameStart = Buffer;
		while (*Buffer && *Buffer != u'=' && *Buffer != u',' && *Buffer != u')') ++Buffer;
		// Also ends the loop on text that stops before its closing bracket.
		if (*Buffer != u'=') return nullptr;
		FProperty* Property = FindPropertyByName(FName(*FString(int32(Buffer - NameStart), NameStart).TrimStartAndEnd()));
		if (!Property) return nullptr;
		Buffer = Property->ImportTextItem(SkipSpaces(Buffer + 1), Property->ContainerPtrToValuePtr(Value), PortFlags | PPF_Delimited);
		if (!Buffer) return nullptr;
		Buffer = SkipSpaces(Buffer);
		if (*Buffer == u',') Buffer = SkipSpaces(Buffer + 1);
		else if (*Buffer != u')') return nullptr;
	}
	return Buffer + 1;
}

// Makes the object on first request and keeps it. A class without a constructor function gives
// null unless the object was already set.
UObject* UClass::GetDefaultObject(bool bCreateIfNeeded)
{
	if (!ClassDefaultObject && bCreateIfNeeded && ClassConstructor)
	{
		FStaticConstructObjectParameters Params(this);
		Params.Outer = GetOuterUPackage();
		Params.Name = FName(*(TEXT("Default__") + GetName()));
		Params.SetFlags = RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject;
		ClassDefaultObject = StaticConstructObject_Internal(Params);
		// Runs after the pointer is stored, so a request for the default object during loading
		// gets this one instead of making a second.
		ClassDefaultObject->LoadConfig();
	}
	return ClassDefaultObject;
}

UPackage* UClass::GetOuterUPackage() const
{
	return ScriptPackage(GetPackageName());
}

// Searches the super classes and, through IsChildOf, the parents of each interface, so an
// inherited or extended interface counts too.
bool UClass::ImplementsInterface(const UClass* SomeInterface) const
{
	for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
	{
		for (const UClass* Interface : Class->Interfaces)
		{
			if (Interface->IsChildOf(SomeInterface)) return true;
		}
	}
	return false;
}

// Starts at this class, so its own function hides one of the same name in a super class. Without
// the super flag the walk ends after one class.
UFunction* UClass::FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper) const
{
	for (const UClass* Class = this; Class; Class = IncludeSuper == EIncludeSuperFlag::IncludeSuper ? Class->GetSuperClass() : nullptr)
	{
		for (UFunction* Function : Class->Functions)
		{
			if (Function->GetFName() == InName) return Function;
		}
	}
	return nullptr;
}

void UEnum::SetEnumeratorMetaData(int32 Index, const FName& Key, const FString& Value)
{
	EnumeratorMetaData.Add(EnumeratorKey(Index, *Key.ToString()), Value);
}

FName UEnum::GetNameByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Key : FName();
}

// For a namespaced or class enum "EColor::Red" gives "Red"; a regular enum returns its name
// unchanged.
FString UEnum::GetNameStringByIndex(int32 Index) const
{
	if (!Names.IsValidIndex(Index)) return FString();
	const FString Full = Names[Index].Key.ToString();
	FString Short;
	return CppForm != ECppForm::Regular && Full.Split(TEXT("::"), nullptr, &Short) ? Short : Full;
}

// A bad index gives -1, the same as an enumerator with that value, so test the index where the two
// must be told apart.
int64 UEnum::GetValueByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Value : INDEX_NONE;
}

// Where enumerators share a value, the first one in the list wins, which also decides the name
// that GetNameByValue returns.
int32 UEnum::GetIndexByValue(int64 Value) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Value == Value) return Index;
	}
	return INDEX_NONE;
}

// Accepts the stored name or the short one, so "EColor::Red" and "Red" find the same entry.
int32 UEnum::GetIndexByName(const FName& Name) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Key == Name || FName(GetNameStringByIndex(Index)) == Name) return Index;
	}
	return INDEX_NONE;
}

FName UEnum::GetNameByValue(int64 Value) const
{
	// An unknown value needs no test here: its index is INDEX_NONE, which GetNameByIndex turns
	// into the empty name.
	return GetNameByIndex(GetIndexByValue(Value));
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
	return GetNameStringByIndex(GetIndexByValue(Value));
}

int64 UEnum::GetValueByName(const FName& Name) const
{
	const int32 Index = GetIndexByName(Name);
	return Index == INDEX_NONE ? INDEX_NONE : Names[Index].Value;
}

int64 UEnum::GetMaxEnumValue() const
{
	// Starting at 0 means that an enum with no entries, or only negative ones, gives 0.
	int64 Max = 0;
	for (const auto& Pair : Names) Max = FMath::Max(Max, Pair.Value);
	return Max;
}

FText UEnum::GetDisplayNameTextByIndex(int32 Index) const
{
	if (HasMetaData(TEXT("DisplayName"), Index)) return FText::FromString(GetMetaData(TEXT("DisplayName"), Index));
	return FText::FromString(GetNameStringByIndex(Index));
}

FText UEnum::GetToolTipTextByIndex(int32 Index) const
{
	return FText::FromString(GetMetaData(TEXT("ToolTip"), Index));
}

// INDEX_NONE asks for the metadata of the enum itself, any other index for that of one enumerator;
// HasMetaData follows the same rule.
const FString& UEnum::GetMetaData(const TCHAR* Key, int32 Index) const
{
	if (Index == INDEX_NONE) return UField::GetMetaData(Key);
	const FString* Value = EnumeratorMetaData.Find(EnumeratorKey(Index, Key));
	return Value ? *Value : EmptyString;
}

bool UEnum::HasMetaData(const TCHAR* Key, int32 Index) const
{
	if (Index == INDEX_NONE) return UField::HasMetaData(Key);
	return EnumeratorMetaData.Contains(EnumeratorKey(Index, Key));
}
