// The reflected types: UStruct (fields in declaration order and metadata), UScriptStruct,
// UFunction, UClass and UEnum. They are objects, as in the engine: the generated code registers
// each under "/Script/<Module>.<Name>" (a function inside its class), rooted and never collected.
#pragma once

#include "UObject/Object.h"
#include "UObject/TopLevelAssetPath.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "Class.generated.h"

class FProperty;
class FReferenceCollector;

UCLASS(Abstract)
class COREUOBJECT_API UField : public UObject
{
	GENERATED_BODY()

public:
	UField(const TCHAR* InPackageName, const TCHAR* InName) : UObject(EInternal::Field), PackageName(InPackageName), Name(InName) {}

	FName GetFName() const { return Name; }
	FString GetName() const { return Name.ToString(); }
	// "/Script/Module.Name".
	FString GetPathName() const { return PackageName + TEXT(".") + Name.ToString(); }
	const FString& GetPackageName() const { return PackageName; }

	const FString& GetMetaData(const FName& Key) const;
	bool HasMetaData(const FName& Key) const { return MetaData.Contains(Key); }
	void SetMetaData(const FName& Key, const FString& Value) { MetaData.Add(Key, Value); }
	const TMap<FName, FString>& GetMetaDataMap() const { return MetaData; }
	FText GetToolTipText() const { return FText::FromString(GetMetaData(TEXT("ToolTip"))); }

private:
	FString PackageName;
	FName Name;
	TMap<FName, FString> MetaData;
};

UCLASS(Abstract)
class COREUOBJECT_API UStruct : public UField
{
	GENERATED_BODY()

public:
	UStruct(const TCHAR* InPackageName, const TCHAR* InName, const TCHAR* InCppName, UStruct* InSuper, int32 InSize)
		: UField(InPackageName, InName), CppName(InCppName), SuperStruct(InSuper), Size(InSize) {}
	~UStruct() override;

	// The C++ name ("FLensProfileSettings", "UTexture2D").
	const FString& GetCppName() const { return CppName; }
	UStruct* GetSuperStruct() const { return SuperStruct; }
	bool IsChildOf(const UStruct* Base) const;
	int32 GetStructureSize() const { return Size; }
	// Own properties in declaration order (TFieldIterator adds the super struct's).
	const TArray<FProperty*>& GetOwnProperties() const { return Properties; }
	FProperty* FindPropertyByName(const FName& Name) const;
	void AddProperty(FProperty* Property);
	bool ContainsObjectReference() const;
	// Reports every object the properties of this instance hold.
	void AddReferencedObjects(void* Instance, FReferenceCollector& Collector) const;
	// Default-constructs, and destroys, an instance in memory of GetStructureSize bytes.
	virtual void InitializeStruct(void* Dest) const;
	virtual void DestroyStruct(void* Dest) const;

private:
	FString CppName;
	UStruct* SuperStruct;
	int32 Size;
	TArray<FProperty*> Properties;
};

UCLASS()
class COREUOBJECT_API UScriptStruct : public UStruct
{
	GENERATED_BODY()

public:
	// What the generated code knows of the C++ type.
	struct ICppStructOps
	{
		virtual ~ICppStructOps() = default;
		virtual void Construct(void* Dest) const = 0;
		virtual void Destruct(void* Dest) const = 0;
		virtual void Copy(void* Dest, const void* Src) const = 0;
	};

	// A derived struct's fields are its own, then its super struct's.
	UScriptStruct(const TCHAR* InPackageName, const TCHAR* InName, const TCHAR* InCppName, UScriptStruct* InSuper, int32 InSize, ICppStructOps* InOps)
		: UStruct(InPackageName, InName, InCppName, InSuper, InSize), Ops(InOps) {}
	~UScriptStruct() override { delete Ops; }

	void InitializeStruct(void* Dest) const override { Ops->Construct(Dest); }
	void DestroyStruct(void* Dest) const override { Ops->Destruct(Dest); }
	void CopyScriptStruct(void* Dest, const void* Src) const { Ops->Copy(Dest, Src); }
	bool CompareScriptStruct(const void* A, const void* B, uint32 PortFlags = 0) const;

	// "(Field=Value,...)" with every field; strings and names quoted.
	void ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject, int32 PortFlags, UObject* ExportRootScope) const;
	// Reads the export form; fields may come in any order and missing ones keep their value.
	// Returns the end of what was read, or nullptr on a malformed text or an unknown field.
	const TCHAR* ImportText(const TCHAR* Buffer, void* Value, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText, const FString& StructName) const;

private:
	ICppStructOps* Ops;
};

// A reflected function: its parameters (then the return value, "ReturnValue") are the
// properties of a struct of ParmsSize bytes, and its native thunk runs it on such a struct.
UCLASS()
class COREUOBJECT_API UFunction : public UStruct
{
	GENERATED_BODY()

public:
	using FNativeFuncPtr = void (*)(UObject* Context, void* Parms);

	UFunction(const TCHAR* InPackageName, const TCHAR* InName, UClass* InOwner, EFunctionFlags InFlags, int32 InParmsSize, FNativeFuncPtr InFunc)
		: UStruct(InPackageName, InName, InName, nullptr, InParmsSize), FunctionFlags(InFlags), ParmsSize(uint16(InParmsSize)), Owner(InOwner), Func(InFunc) {}

	EFunctionFlags FunctionFlags;
	uint8 NumParms = 0;
	uint16 ParmsSize;
	// MAX_uint16 without a return value.
	uint16 ReturnValueOffset = MAX_uint16;

	bool HasAnyFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) != 0; }
	bool HasAllFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) == Flags; }
	// The class that declares it; null for a delegate signature.
	UClass* GetOuterUClass() const { return Owner; }
	FProperty* GetReturnProperty() const;
	FNativeFuncPtr GetNativeFunc() const { return Func; }
	// Runs the function on Parms; a member function needs an object of its class.
	void Invoke(UObject* Context, void* Parms) const;

private:
	UClass* Owner;
	FNativeFuncPtr Func;
};

namespace EIncludeSuperFlag
{
	enum Type { ExcludeSuper, IncludeSuper };
}

UCLASS()
class COREUOBJECT_API UClass : public UStruct
{
	GENERATED_BODY()

public:
	using FConstructor = UObject* (*)(const FObjectInitializer&);

	// The class takes the inherited flags and the config file of its super class.
	UClass(const TCHAR* InPackageName, const TCHAR* InName, const TCHAR* InCppName, UClass* InSuper, int32 InSize, FConstructor InConstructor, EClassFlags InFlags)
		: UStruct(InPackageName, InName, InCppName, InSuper, InSize), ClassConfigName(InSuper ? InSuper->ClassConfigName : FName()), ClassConstructor(InConstructor),
		  ClassFlags(InSuper ? InFlags | (InSuper->ClassFlags & CLASS_Inherit) : InFlags) {}

	UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }
	bool HasAnyClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) != 0; }
	EClassFlags GetClassFlags() const { return ClassFlags; }
	// The constructor of the C++ class, or null for one that cannot be made.
	FConstructor GetConstructor() const { return ClassConstructor; }
	FName ClassConfigName;

	// The interfaces the class declares it implements (its super classes may add more).
	TArray<UClass*> Interfaces;
	bool ImplementsInterface(const UClass* SomeInterface) const;

	UObject* GetDefaultObject(bool bCreateIfNeeded = true);
	template <typename T>
	T* GetDefaultObject() { return static_cast<T*>(GetDefaultObject()); }
	// The script package objects of this class's module live in.
	UPackage* GetOuterUPackage() const;
	// "/Script/Module.Name" as an asset path.
	FTopLevelAssetPath GetClassPathName() const { return FTopLevelAssetPath(FName(GetPackageName()), GetFName()); }

	// Functions by name, ignoring case as names do; own functions first.
	UFunction* FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper = EIncludeSuperFlag::IncludeSuper) const;
	void AddFunction(UFunction* Function) { Functions.Add(Function); }
	const TArray<UFunction*>& GetOwnFunctions() const { return Functions; }

private:
	TArray<UFunction*> Functions;
	FConstructor ClassConstructor;
	EClassFlags ClassFlags;
	UObject* ClassDefaultObject = nullptr;
};

UCLASS()
class COREUOBJECT_API UEnum : public UField
{
	GENERATED_BODY()

public:
	enum class ECppForm : uint8 { Regular, Namespaced, EnumClass };

	UEnum(const TCHAR* InPackageName, const TCHAR* InName, ECppForm InForm) : UField(InPackageName, InName), CppForm(InForm) {}

	// Names are "EName::Value" for enum classes; the generated code adds "EName_MAX" last.
	void AddEnumerator(const TCHAR* FullName, int64 Value) { Names.Add(TPair<FName, int64>(FName(FullName), Value)); }
	void SetEnumeratorMetaData(int32 Index, const FName& Key, const FString& Value);

	ECppForm GetCppForm() const { return CppForm; }
	int32 NumEnums() const { return Names.Num(); }
	FName GetNameByIndex(int32 Index) const;
	FString GetNameStringByIndex(int32 Index) const;
	int64 GetValueByIndex(int32 Index) const;
	int32 GetIndexByValue(int64 Value) const;
	int32 GetIndexByName(const FName& Name) const;
	FName GetNameByValue(int64 Value) const;
	FString GetNameStringByValue(int64 Value) const;
	// Accepts "Value" and "EName::Value"; INDEX_NONE when neither is known.
	int64 GetValueByName(const FName& Name) const;
	int64 GetValueByNameString(const FString& Name) const { return GetValueByName(FName(Name)); }
	bool IsValidEnumValue(int64 Value) const { return GetIndexByValue(Value) != INDEX_NONE; }
	int64 GetMaxEnumValue() const;
	// The DisplayName metadata, or the short name.
	FText GetDisplayNameTextByIndex(int32 Index) const;
	FText GetDisplayNameTextByValue(int64 Value) const { return GetDisplayNameTextByIndex(GetIndexByValue(Value)); }
	FText GetToolTipTextByIndex(int32 Index) const;

	using UField::GetMetaData;
	using UField::HasMetaData;
	// Metadata of the enum, or with an index of one enumerator.
	const FString& GetMetaData(const TCHAR* Key, int32 Index) const;
	bool HasMetaData(const TCHAR* Key, int32 Index) const;

private:
	ECppForm CppForm;
	TArray<TPair<FName, int64>> Names;
	TMap<FName, FString> EnumeratorMetaData;
};

template <typename T>
UScriptStruct* StaticStruct()
{
	return T::StaticStruct();
}

// Reflected types by path ("/Script/VantorRuntime.EUSpace"); null when unknown.
COREUOBJECT_API UField* FindReflectedField(const FString& PathName);

namespace UE::StandIn
{
	// A class made at run time (a Blueprint's generated class) becomes an object of ClassOfClass in
	// the package of its path, found and loaded by that path; it lives while something references
	// it, as its Blueprint or an object of the class does.
	COREUOBJECT_API void RegisterGeneratedClass(UClass* Class, UClass* ClassOfClass);
	// FindReflectedField for a thread other than the game thread: it knows only the types already
	// registered, since registering the pending ones makes objects.
	COREUOBJECT_API UField* FindRegisteredReflectedField(const FString& PathName);
}

template <typename T>
T* GetMutableDefault() { return static_cast<T*>(T::StaticClass()->GetDefaultObject()); }
template <typename T>
const T* GetDefault() { return GetMutableDefault<T>(); }

// An interface's I class is reached through the object's class's interfaces.
template <typename T>
T* Cast(UObject* Object)
{
	if constexpr (requires { typename T::UClassType; } && !std::is_base_of_v<UObject, T>)
		return Object && Object->GetClass()->ImplementsInterface(T::UClassType::StaticClass()) ? dynamic_cast<T*>(Object) : nullptr;
	else
		return Object && Object->IsA(T::StaticClass()) ? static_cast<T*>(Object) : nullptr;
}
template <typename T>
const T* Cast(const UObject* Object) { return Cast<T>(const_cast<UObject*>(Object)); }
template <typename T>
T* CastChecked(UObject* Object) { T* Result = Cast<T>(Object); check(Result); return Result; }

namespace UE::CodeGen
{
	// The parameter struct of a function over Types (parameters by value, references decayed,
	// then the return value), laid out as a C++ struct of those members in that order is, which is
	// what callers of ProcessEvent build by hand.
	template <typename... Types>
	struct TParmsLayout
	{
		static constexpr int32 Count = int32(sizeof...(Types));

	private:
		static constexpr std::array<int32, sizeof...(Types) + 1> Compute()
		{
			std::array<int32, sizeof...(Types) + 1> Result{};
			[[maybe_unused]] int32 Index = 0;
			int32 Offset = 0;
			int32 Align = 1;
			((Offset = (Offset + int32(alignof(Types)) - 1) / int32(alignof(Types)) * int32(alignof(Types)),
			  Result[Index++] = Offset, Offset += int32(sizeof(Types)), Align = std::max(Align, int32(alignof(Types)))), ...);
			Result[sizeof...(Types)] = (Offset + Align - 1) / Align * Align;
			return Result;
		}
		static constexpr std::array<int32, sizeof...(Types) + 1> Table = Compute();

	public:
		static constexpr int32 Offset(int32 Index) { return Table[Index]; }
		static constexpr int32 Size = Table[sizeof...(Types)];
		static constexpr size_t Alignment = std::max({size_t(1), alignof(Types)...});
	};

	template <typename Return, typename... Args>
	struct TParmsLayoutOf { using Type = TParmsLayout<std::decay_t<Args>..., std::decay_t<Return>>; };
	template <typename... Args>
	struct TParmsLayoutOf<void, Args...> { using Type = TParmsLayout<std::decay_t<Args>...>; };
}
