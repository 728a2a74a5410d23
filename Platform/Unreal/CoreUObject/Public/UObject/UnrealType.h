// Properties: one per reflected field, with its name, offset, flags and metadata, the engine's
// text form (ExportText / ImportText) and the object references it holds for the collector.
#pragma once

#include "UObject/SoftObjectPath.h"

#include "UObject/Class.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

#include <concepts>
#include <functional>

// Describes reflected fields at run time, so that code holding only a void pointer can build,
// copy, compare, print, parse and trace a value. A caller turns a container pointer into a value
// pointer with the property's offset, then works on the value through virtual calls. Simple kinds
// get their value handling from a template on the C++ type, and containers from a table of
// function pointers. Struct and container properties hand work on to the struct or to the inner
// properties they own. The iterators at the end walk a struct and then its supers, and the lookup
// by name is built on them.
class FReferenceCollector;

// The virtual value functions take the address of the value itself, while the functions ending in
// InContainer take the object that holds it and add the offset. Both are plain void pointers, so
// the compiler does not notice when one is passed for the other.
class COREUOBJECT_API FProperty
{
public:
	FProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize)
		: Name(InName), PropertyFlags(InFlags), Offset(InOffset), ElementSize(InElementSize) {}
	// Must stay virtual: the container properties delete their inner properties through FProperty
	// pointers.
	virtual ~FProperty() = default;
	// A property may own others by raw pointer, as FArrayProperty owns Inner, so a copy would lead
	// to a second delete of the same object.
	FProperty(const FProperty&) = delete;
	FProperty& operator=(const FProperty&) = delete;

	FName GetFName() const { return Name; }
	FString GetName() const { return Name.ToString(); }
	EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
	// With flags 0101 on the property and 0110 asked for, this is true and HasAllPropertyFlags is
	// false. With no bits asked for it is the other way round: this is false and
	// HasAllPropertyFlags is true.
	bool HasAnyPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) != 0; }
	bool HasAllPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) == Flags; }
	int32 GetOffset_ForInternal() const { return Offset; }
	int32 GetElementSize() const { return ElementSize; }
	UStruct* GetOwnerStruct() const { return Owner; }
	void SetOwnerStruct(UStruct* InOwner) { Owner = InOwner; }

	const FString& GetMetaData(const FName& Key) const;
	bool HasMetaData(const FName& Key) const { return MetaData.Contains(Key); }
	// Only the word "true", in any letter case, counts. A key stored with an empty value or with
	// "1" gives false here although HasMetaData gives true.
	bool GetBoolMetaData(const FName& Key) const { return GetMetaData(Key).Equals(TEXT("true"), ESearchCase::IgnoreCase); }
	float GetFloatMetaData(const FName& Key) const;
	int32 GetIntMetaData(const FName& Key) const;
	void SetMetaData(const FName& Key, const FString& Value) { MetaData.Add(Key, Value); }
	const TMap<FName, FString>& GetMetaDataMap() const { return MetaData; }
	// The DisplayName metadata, or the name as the editor shows it ("bUseAdvanced" -> "Use Advanced").
	FText GetDisplayNameText() const;
	FText GetToolTipText() const { return FText::FromString(GetMetaData(TEXT("ToolTip"))); }

	// Offset counts bytes, hence the step through uint8*: a container at address 1000 with an
	// Offset of 16 gives 1016. ValueType is not checked against the property's real type.
	// Container must not be null, since adding the offset would hide the null from later checks.
	template <typename ValueType = void>
	ValueType* ContainerPtrToValuePtr(void* Container) const { return reinterpret_cast<ValueType*>(static_cast<uint8*>(Container) + Offset); }
	template <typename ValueType = void>
	const ValueType* ContainerPtrToValuePtr(const void* Container) const { return reinterpret_cast<const ValueType*>(static_cast<const uint8*>(Container) + Offset); }

	// The C++ type as written in a header ("float", "TMap<float,UTexture2D*>").
	virtual FString GetCPPType() const = 0;
	// Dest is memory with no live value in it. TProperty constructs in place, so calling this on a
	// live FString would lose its buffer without running the destructor. Pair each call with one
	// DestroyValue.
	virtual void InitializeValue(void* Dest) const = 0;
	virtual void DestroyValue(void* Dest) const = 0;
	// Dest must already hold an initialised value, because TProperty assigns to it and does not
	// construct it.
	virtual void CopyCompleteValue(void* Dest, const void* Src) const = 0;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const = 0;
	virtual void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const = 0;
	// Returns the end of what was read, or nullptr when the text does not hold a value.
	virtual const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const = 0;
	// Property kinds that hold objects override this together with AddReferencedObjects; the
	// containers answer for their inner properties. Keep the two in step when adding a kind.
	virtual bool ContainsObjectReference() const { return false; }
	virtual void AddReferencedObjects(void* /*Value*/, FReferenceCollector& /*Collector*/) const {}

	// Value is the address of the value, so no offset is added, unlike ExportText_InContainer.
	// Delta and Parent are ignored.
	void ExportText_Direct(FString& ValueStr, const void* Value, const void* /*Delta*/, UObject* /*Parent*/, int32 PortFlags) const
	{
		ExportTextItem(ValueStr, Value, PortFlags);
	}
	// The whole value, whatever the default: nothing is left out as unchanged.
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* /*DefaultValue*/, UObject* /*Parent*/, int32 PortFlags) const
	{
		ExportTextItem(ValueStr, PropertyValue, PortFlags);
	}
	const TCHAR* ImportText_Direct(const TCHAR* Buffer, void* Value, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText = nullptr) const;
	// Index is ignored: the value written is the one at Offset, whatever index is passed.
	void ExportText_InContainer(int32 /*Index*/, FString& ValueStr, const void* Container, const void* /*DefaultContainer*/, UObject* /*Parent*/, int32 PortFlags) const
	{
		ExportTextItem(ValueStr, ContainerPtrToValuePtr(Container), PortFlags);
	}
	// ErrorText keeps its null default on this route. A caller that wants the messages has to work
	// out the value's address and call ImportText_Direct itself.
	const TCHAR* ImportText_InContainer(const TCHAR* Buffer, void* Container, UObject* OwnerObject, int32 PortFlags) const
	{
		return ImportText_Direct(Buffer, ContainerPtrToValuePtr(Container), OwnerObject, PortFlags);
	}

private:
	FName Name;
	EPropertyFlags PropertyFlags;
	int32 Offset;
	int32 ElementSize;
	// Null until SetOwnerStruct is called. The container constructors do not set it on their inner
	// properties.
	UStruct* Owner = nullptr;
	TMap<FName, FString> MetaData;
};

// Value handling for a property of C++ type T.
template <typename T, typename Base = FProperty>
class TProperty : public Base
{
public:
	using TCppType = T;
	// The element size is sizeof(T), so T must have the same size and layout as the real field.
	// Arguments after the offset go on to Base.
	template <typename... Args>
	TProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, Args&&... Arguments)
		: Base(InName, InFlags, InOffset, int32(sizeof(T)), std::forward<Args>(Arguments)...) {}

	// The parentheses in T() matter: they value-initialise, so an int32 starts at 0, a bool at
	// false and an object pointer at null. A plain new T would leave those with whatever the
	// memory held.
	void InitializeValue(void* Dest) const override { new (Dest) T(); }
	// Ends the value's life but does not free the memory, which stays with whoever supplied it.
	void DestroyValue(void* Dest) const override { static_cast<T*>(Dest)->~T(); }
	void CopyCompleteValue(void* Dest, const void* Src) const override { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); }
	bool Identical(const void* A, const void* B, uint32) const override
	{
		// A type without a usable operator== still compiles, but its values then count as
		// different, even a value compared with itself. For floating-point types this is numeric
		// equality: 0.0 and -0.0 are identical, and a NaN is not identical to itself.
		if constexpr (std::equality_comparable<T>) return *static_cast<const T*>(A) == *static_cast<const T*>(B);
		else return false;
	}
	// Takes the address of the value and so needs no property object. The overloads below take the
	// container and add this property's offset. Each returns a reference to the field itself, not
	// a copy.
	static T& GetPropertyValue(void* Value) { return *static_cast<T*>(Value); }
	// Base is a template parameter, so this-> and the template keyword are needed for the compiler
	// to read ContainerPtrToValuePtr<T> as a call of a member template.
	T& GetPropertyValue_InContainer(void* Container) const { return *this->template ContainerPtrToValuePtr<T>(Container); }
	const T& GetPropertyValue_InContainer(const void* Container) const { return *this->template ContainerPtrToValuePtr<T>(Container); }
	void SetPropertyValue_InContainer(void* Container, const T& Value) const { *this->template ContainerPtrToValuePtr<T>(Container) = Value; }
};

class COREUOBJECT_API FBoolProperty : public TProperty<bool>
{
public:
	using TProperty::TProperty;
	FString GetCPPType() const override { return TEXT("bool"); }
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
};

// Integers and floating-point numbers; floats are written with the fewest digits that read back
// the same value, always with a decimal point.
template <typename T>
class COREUOBJECT_API TNumericProperty : public TProperty<T>
{
public:
	using TProperty<T>::TProperty;
	FString GetCPPType() const override;
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
};

// CastField goes by dynamic type, so an int32 field has to be described by an FIntProperty object;
// a bare TNumericProperty<int32> would not match CastField<FIntProperty>. The same holds for the
// classes that follow.
class COREUOBJECT_API FIntProperty : public TNumericProperty<int32> { public: using TNumericProperty::TNumericProperty; };
class COREUOBJECT_API FInt64Property : public TNumericProperty<int64> { public: using TNumericProperty::TNumericProperty; };
class COREUOBJECT_API FUInt32Property : public TNumericProperty<uint32> { public: using TNumericProperty::TNumericProperty; };
class COREUOBJECT_API FUInt64Property : public TNumericProperty<uint64> { public: using TNumericProperty::TNumericProperty; };
class COREUOBJECT_API FFloatProperty : public TNumericProperty<float> { public: using TNumericProperty::TNumericProperty; };
class COREUOBJECT_API FDoubleProperty : public TNumericProperty<double> { public: using TNumericProperty::TNumericProperty; };

// uint8, optionally the storage of an enum (TEnumAsByte).
class COREUOBJECT_API FByteProperty : public TNumericProperty<uint8>
{
public:
	FByteProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, UEnum* InEnum = nullptr)
		: TNumericProperty(InName, InFlags, InOffset), Enum(InEnum) {}
	// Null for a plain number, so check it before use. A byte that stores an enum is still an
	// FByteProperty, not an FEnumProperty.
	UEnum* Enum;
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
};

class COREUOBJECT_API FStrProperty : public TProperty<FString>
{
public:
	using TProperty::TProperty;
	FString GetCPPType() const override { return TEXT("FString"); }
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
};

class COREUOBJECT_API FNameProperty : public TProperty<FName>
{
public:
	using TProperty::TProperty;
	FString GetCPPType() const override { return TEXT("FName"); }
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
};

// Localized texts are written NSLOCTEXT("Namespace", "Key", "Source"), others INVTEXT("Source").
class COREUOBJECT_API FTextProperty : public TProperty<FText>
{
public:
	using TProperty::TProperty;
	FString GetCPPType() const override { return TEXT("FText"); }
	bool Identical(const void* A, const void* B, uint32) const override { return static_cast<const FText*>(A)->IdenticalTo(*static_cast<const FText*>(B)); }
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
};

// An enum class over an integer; written as the enumerator's short name.
class COREUOBJECT_API FEnumProperty : public FProperty
{
public:
	// The size is passed in because an enum class may sit on integers of different widths. InEnum
	// must not be null, as GetCPPType dereferences it unchecked.
	FEnumProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, int32 InSize, UEnum* InEnum)
		: FProperty(InName, InFlags, InOffset, InSize), Enum(InEnum) {}
	UEnum* GetEnum() const { return Enum; }
	// Initialising, copying and comparing go through GetValue and SetValue as int64, so those
	// operations need not know the width of the stored integer.
	int64 GetValue(const void* Value) const;
	void SetValue(void* Value, int64 NewValue) const;
	FString GetCPPType() const override { return Enum->GetName(); }
	// A fresh value is the integer 0 even if the enum has no enumerator 0: with enumerators 1 and
	// 2 it matches neither until it is set.
	void InitializeValue(void* Dest) const override { SetValue(Dest, 0); }
	void DestroyValue(void*) const override {}
	void CopyCompleteValue(void* Dest, const void* Src) const override { SetValue(Dest, GetValue(Src)); }
	bool Identical(const void* A, const void* B, uint32) const override { return GetValue(A) == GetValue(B); }
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;

private:
	UEnum* Enum;
};

class COREUOBJECT_API FStructProperty : public FProperty
{
public:
	// The struct's size is read once, here. InStruct must therefore be non-null and already have
	// its final size when a property of that type is made.
	FStructProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, UScriptStruct* InStruct)
		: FProperty(InName, InFlags, InOffset, InStruct->GetStructureSize()), Struct(InStruct) {}
	UScriptStruct* Struct;
	FString GetCPPType() const override { return Struct->GetCppName(); }
	void InitializeValue(void* Dest) const override { Struct->InitializeStruct(Dest); }
	void DestroyValue(void* Dest) const override { Struct->DestroyStruct(Dest); }
	void CopyCompleteValue(void* Dest, const void* Src) const override { Struct->CopyScriptStruct(Dest, Src); }
	bool Identical(const void* A, const void* B, uint32 PortFlags) const override { return Struct->CompareScriptStruct(A, B, PortFlags); }
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
	bool ContainsObjectReference() const override { return Struct->ContainsObjectReference(); }
	void AddReferencedObjects(void* Value, FReferenceCollector& Collector) const override { Struct->AddReferencedObjects(Value, Collector); }
};

// A raw object pointer; written as the object's path name, or None.
class COREUOBJECT_API FObjectProperty : public TProperty<UObject*>
{
public:
	// The field is handled as a UObject* whatever pointer type it was declared with, so
	// PropertyClass is the record of the declared class. SetPropertyValue_InContainer does not
	// consult it: a caller that writes a pointer that way must check the object's class first.
	FObjectProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, UClass* InClass)
		: TProperty(InName, InFlags, InOffset), PropertyClass(InClass) {}
	UClass* PropertyClass;
	FString GetCPPType() const override;
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
	bool ContainsObjectReference() const override { return true; }
	void AddReferencedObjects(void* Value, FReferenceCollector& Collector) const override;
};

// A UClass* or TSubclassOf<MetaClass>: the class's path ("/Script/Module.Name") as text; a class
// that does not derive from MetaClass does not read.
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
public:
	// The value is itself an object, a UClass, so PropertyClass is UClass and MetaClass holds the
	// limit on which classes fit. For a TSubclassOf<AActor> field, PropertyClass is UClass and
	// MetaClass is AActor. Export and reference tracing come from FObjectProperty, so the class
	// object is reported to the collector like any other.
	FClassProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, UClass* InMetaClass, bool bInSubclassOf)
		: FObjectProperty(InName, InFlags, InOffset, UClass::StaticClass()), MetaClass(InMetaClass), bSubclassOf(bInSubclassOf) {}
	UClass* MetaClass;
	FString GetCPPType() const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;

private:
	bool bSubclassOf;
};

// A weak object pointer: written like an object pointer, never keeps its object alive.
class COREUOBJECT_API FWeakObjectProperty : public TProperty<FWeakObjectPtr>
{
public:
	// The base versions of ContainsObjectReference and AddReferencedObjects are left in place,
	// which is what keeps this pointer out of the collector's sight. The class does not derive
	// from FObjectProperty, so CastField<FObjectProperty> gives null for it.
	FWeakObjectProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, UClass* InClass)
		: TProperty(InName, InFlags, InOffset), PropertyClass(InClass) {}
	UClass* PropertyClass;
	FString GetCPPType() const override;
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
};

// A soft reference (FSoftObjectPath, TSoftClassPtr<T>): written as the bare path, or empty.
class COREUOBJECT_API FSoftObjectProperty : public TProperty<FSoftObjectPath>
{
public:
	FSoftObjectProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, UClass* InClass)
		: TProperty(InName, InFlags, InOffset), PropertyClass(InClass) {}
	// The class the referenced object must be of; null for any.
	UClass* PropertyClass;
	// With a PropertyClass whose C++ name is UTexture2D this gives "TSoftObjectPtr<UTexture2D>";
	// with none it gives "FSoftObjectPath".
	FString GetCPPType() const override { return PropertyClass ? TEXT("TSoftObjectPtr<") + PropertyClass->GetCppName() + TEXT(">") : FString(TEXT("FSoftObjectPath")); }
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
};

class COREUOBJECT_API FSoftClassProperty : public FSoftObjectProperty
{
public:
	// PropertyClass stays null here and the limit is in MetaClass, which must be set because
	// GetCPPType dereferences it. This class also matches CastField<FSoftObjectProperty>, so code
	// that treats the two differently has to test for this one first.
	FSoftClassProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, UClass* InMetaClass)
		: FSoftObjectProperty(InName, InFlags, InOffset, nullptr), MetaClass(InMetaClass) {}
	UClass* MetaClass;
	FString GetCPPType() const override { return TEXT("TSoftClassPtr<") + MetaClass->GetCppName() + TEXT(">"); }
};

// A single-cast dynamic delegate of the signature SignatureFunction; written as
// "Object.Function" (or None), never read from text.
class COREUOBJECT_API FDelegateProperty : public TProperty<FScriptDelegate>
{
public:
	FDelegateProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, UFunction* InSignature)
		: TProperty(InName, InFlags, InOffset), SignatureFunction(InSignature) {}
	UFunction* SignatureFunction;
	FString GetCPPType() const override;
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR*, void*, int32) const override { return nullptr; }
};

// A multicast dynamic delegate (a BlueprintAssignable event) of the signature SignatureFunction.
class COREUOBJECT_API FMulticastDelegateProperty : public TProperty<FMulticastScriptDelegate>
{
public:
	FMulticastDelegateProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, UFunction* InSignature)
		: TProperty(InName, InFlags, InOffset), SignatureFunction(InSignature) {}
	UFunction* SignatureFunction;
	// Adds the binding once to the delegate in Parent, or at PropertyValue when given.
	void AddDelegate(FScriptDelegate ScriptDelegate, UObject* Parent = nullptr, void* PropertyValue = nullptr) const
	{
		// PropertyValue wins when both are given. Both default to null, so a caller must supply at
		// least one; otherwise the offset would be added to a null container. Parent must be an
		// object of the class this property belongs to, since the offset means nothing in another.
		void* Value = PropertyValue ? PropertyValue : ContainerPtrToValuePtr(Parent);
		static_cast<FMulticastScriptDelegate*>(Value)->AddUnique(ScriptDelegate);
	}
	FString GetCPPType() const override;
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	// Bindings cannot be read from text: nullptr is the result for a failed read, and the value is
	// left untouched.
	const TCHAR* ImportTextItem(const TCHAR*, void*, int32) const override { return nullptr; }
};

// How a container property reaches the C++ container; the generated code supplies it.
struct FScriptArrayOps
{
	// The functions take the container as void* because the property does not know the element's
	// C++ type. They are called without a null check, so the table must be filled completely.
	void (*Construct)(void* Array);
	void (*Destruct)(void* Array);
	void (*Copy)(void* Dest, const void* Src);
	int32 (*Num)(const void* Array);
	// Index must be in range; FScriptArrayHelper::GetRawPtr checks it before calling. The pointer
	// leads into the array's own storage, so fetch it again after anything that grows or empties
	// the array.
	void* (*GetElement)(void* Array, int32 Index);
	// Appends a default element and returns it.
	void* (*AddDefault)(void* Array);
	void (*Empty)(void* Array);
};

struct FScriptMapOps
{
	void (*Construct)(void* Map);
	void (*Destruct)(void* Map);
	void (*Copy)(void* Dest, const void* Src);
	int32 (*Num)(const void* Map);
	// Visit gets a writable Key, but a key must not be changed in place: the map finds a pair by
	// its key's hash and would no longer find it. Changing Value is fine. Visit returns nothing,
	// so it has no way to end the walk early.
	void (*ForEach)(void* Map, const std::function<void(void* Key, void* Value)>& Visit);
	// Builds a default pair, lets Fill set it, and adds it when Fill returns true.
	bool (*AddPair)(void* Map, const std::function<bool(void* Key, void* Value)>& Fill);
	void (*Empty)(void* Map);
};

struct FScriptSetOps
{
	void (*Construct)(void* Set);
	void (*Destruct)(void* Set);
	void (*Copy)(void* Dest, const void* Src);
	int32 (*Num)(const void* Set);
	// As with map keys, Visit must not change an element in a way that alters its hash or
	// equality.
	void (*ForEach)(void* Set, const std::function<void(void* Element)>& Visit);
	// Builds a default element, lets Fill set it, and adds it when Fill returns true.
	bool (*AddElement)(void* Set, const std::function<bool(void* Element)>& Fill);
	void (*Empty)(void* Set);
};

// The value of a container property lives and is copied through its script operations.
template <typename OpsType>
class TScriptContainerProperty : public FProperty
{
public:
	// InSize is the size of the container object in the field, not of its elements. InOps is
	// copied, so the caller's table need not outlive the property.
	TScriptContainerProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, int32 InSize, const OpsType& InOps)
		: FProperty(InName, InFlags, InOffset, InSize), Ops(InOps) {}
	const OpsType& GetOps() const { return Ops; }
	void InitializeValue(void* Dest) const override { Ops.Construct(Dest); }
	void DestroyValue(void* Dest) const override { Ops.Destruct(Dest); }
	void CopyCompleteValue(void* Dest, const void* Src) const override { Ops.Copy(Dest, Src); }

protected:
	OpsType Ops;
};

class COREUOBJECT_API FArrayProperty : public TScriptContainerProperty<FScriptArrayOps>
{
public:
	FArrayProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, int32 InSize, const FScriptArrayOps& InOps, FProperty* InInner)
		: TScriptContainerProperty(InName, InFlags, InOffset, InSize, InOps), Inner(InInner) {}
	// The property owns Inner from construction on, so InInner must come from new and belong to no
	// other property.
	~FArrayProperty() override { delete Inner; }
	FProperty* Inner;
	FString GetCPPType() const override { return TEXT("TArray<") + Inner->GetCPPType() + TEXT(">"); }
	bool Identical(const void* A, const void* B, uint32 PortFlags) const override;
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
	bool ContainsObjectReference() const override { return Inner->ContainsObjectReference(); }
	void AddReferencedObjects(void* Value, FReferenceCollector& Collector) const override;
};

class COREUOBJECT_API FMapProperty : public TScriptContainerProperty<FScriptMapOps>
{
public:
	FMapProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, int32 InSize, const FScriptMapOps& InOps, FProperty* InKey, FProperty* InValue)
		: TScriptContainerProperty(InName, InFlags, InOffset, InSize, InOps), KeyProp(InKey), ValueProp(InValue) {}
	// Both are owned and deleted here, so they must be two separate objects even when key and
	// value have the same type.
	~FMapProperty() override { delete KeyProp; delete ValueProp; }
	FProperty* KeyProp;
	FProperty* ValueProp;
	// The inner types are asked in turn, so nested types build up by themselves. There is no space
	// after the comma: an FName key and a bool value give "TMap<FName,bool>".
	FString GetCPPType() const override { return TEXT("TMap<") + KeyProp->GetCPPType() + TEXT(",") + ValueProp->GetCPPType() + TEXT(">"); }
	bool Identical(const void* A, const void* B, uint32 PortFlags) const override;
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
	// One side is enough: a map from names to object pointers still has to be traced.
	bool ContainsObjectReference() const override { return KeyProp->ContainsObjectReference() || ValueProp->ContainsObjectReference(); }
	void AddReferencedObjects(void* Value, FReferenceCollector& Collector) const override;
};

// Written as an array is: "(A,B)"; a repeated element is read once.
class COREUOBJECT_API FSetProperty : public TScriptContainerProperty<FScriptSetOps>
{
public:
	FSetProperty(const FName& InName, EPropertyFlags InFlags, int32 InOffset, int32 InSize, const FScriptSetOps& InOps, FProperty* InElement)
		: TScriptContainerProperty(InName, InFlags, InOffset, InSize, InOps), ElementProp(InElement) {}
	~FSetProperty() override { delete ElementProp; }
	FProperty* ElementProp;
	FString GetCPPType() const override { return TEXT("TSet<") + ElementProp->GetCPPType() + TEXT(">"); }
	bool Identical(const void* A, const void* B, uint32 PortFlags) const override;
	void ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const override;
	const TCHAR* ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const override;
	bool ContainsObjectReference() const override { return ElementProp->ContainsObjectReference(); }
	void AddReferencedObjects(void* Value, FReferenceCollector& Collector) const override;
};

namespace EPropertyChangeType
{
	// The values are separate bits (1, 2 and 16), so a test with & works. The bits worth 4 and 8
	// have no name here.
	enum Type : uint32 { Unspecified = 1 << 0, ArrayAdd = 1 << 1, ValueSet = 1 << 4 };
}

// What an edit in the editor changed; an event with no property stands for "something changed".
struct FPropertyChangedEvent
{
	// Property and MemberProperty start out the same and differ only if the caller assigns one of
	// them afterwards. With a null InProperty both name getters return NAME_None.
	explicit FPropertyChangedEvent(FProperty* InProperty, EPropertyChangeType::Type InChangeType = EPropertyChangeType::Unspecified)
		: Property(InProperty), MemberProperty(InProperty), ChangeType(InChangeType) {}
	FName GetPropertyName() const { return Property ? Property->GetFName() : NAME_None; }
	FName GetMemberPropertyName() const { return MemberProperty ? MemberProperty->GetFName() : NAME_None; }

	FProperty* Property;
	FProperty* MemberProperty;
	EPropertyChangeType::Type ChangeType;
};

// A null Property gives null. A derived kind matches its base: CastField<FObjectProperty> also
// accepts an FClassProperty, so test for the more derived kind first.
template <typename FieldType>
FieldType* CastField(FProperty* Property) { return dynamic_cast<FieldType*>(Property); }
template <typename FieldType>
const FieldType* CastField(const FProperty* Property) { return dynamic_cast<const FieldType*>(Property); }

// An array property's value reached as the engine's script code reaches it.
class FScriptArrayHelper
{
public:
	// InArray is the address of the array value, not of the object that holds it. Its const is
	// cast away so that one helper can read and write; do not call AddValue or EmptyValues on an
	// array that must not change.
	FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray)
		: Property(InProperty), Array(const_cast<void*>(InArray)) {}
	int32 Num() const { return Property->GetOps().Num(Array); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	// Gives nullptr for an index out of range, which includes the default index 0 on an empty
	// array.
	uint8* GetRawPtr(int32 Index = 0) { return IsValidIndex(Index) ? static_cast<uint8*>(Property->GetOps().GetElement(Array, Index)) : nullptr; }
	// Appends a default element; returns its index.
	int32 AddValue()
	{
		// An array of 3 elements has 4 after this, so the index returned is 3. Growing may move
		// the elements, so pointers taken from GetRawPtr earlier must be fetched again.
		Property->GetOps().AddDefault(Array);
		return Num() - 1;
	}
	void EmptyValues() { Property->GetOps().Empty(Array); }

private:
	const FArrayProperty* Property;
	void* Array;
};

enum class EFieldIteratorFlags { ExcludeSuper, IncludeSuper };

// The properties of a struct, its own first, then its super struct's.
template <typename FieldType>
class TFieldIterator
{
public:
	// Advance runs at once, so a new iterator already stands on the first match, or is false when
	// there is none. A null InStruct gives an empty walk.
	explicit TFieldIterator(const UStruct* InStruct, EFieldIteratorFlags InSuper = EFieldIteratorFlags::IncludeSuper)
		: Struct(InStruct), bIncludeSuper(InSuper == EFieldIteratorFlags::IncludeSuper) { Advance(); }
	explicit operator bool() const { return Struct != nullptr; }
	FieldType* operator*() const { return Current; }
	FieldType* operator->() const { return Current; }
	// Index has to move first: Advance begins by testing the entry at Index and would otherwise
	// stop at the same property again.
	TFieldIterator& operator++() { ++Index; Advance(); return *this; }

private:
	void Advance()
	{
		// Take a struct with an int and a string whose super has one int, walked for FIntProperty.
		// The first call stops at Index 0. The next starts at 1, passes the string, moves to the
		// super and stops at its Index 0. The one after finds nothing and leaves Struct null,
		// which ends the walk.
		while (Struct)
		{
			const TArray<FProperty*>& Properties = Struct->GetOwnProperties();
			for (; Index < Properties.Num(); ++Index)
			{
				if ((Current = CastField<FieldType>(Properties[Index]))) return;
			}
			Struct = bIncludeSuper ? Struct->GetSuperStruct() : nullptr;
			// Index counts within one struct, so it starts over for the super; keeping the old one
			// would skip the super's first properties.
			Index = 0;
		}
		Current = nullptr;
	}

	const UStruct* Struct;
	bool bIncludeSuper;
	int32 Index = 0;
	FieldType* Current = nullptr;
};

// The functions of a class, its own first in declaration order, then its super classes'; a
// struct that is not a class has none.
template <>
class TFieldIterator<UFunction>
{
public:
	explicit TFieldIterator(const UStruct* InStruct, EFieldIteratorFlags InSuper = EFieldIteratorFlags::IncludeSuper)
		: Class(dynamic_cast<const UClass*>(InStruct)), bIncludeSuper(InSuper == EFieldIteratorFlags::IncludeSuper) { Advance(); }
	explicit operator bool() const { return Class != nullptr; }
	// Test the iterator before using it: at the end Class is null and is dereferenced here,
	// whereas the property iterator returns a null Current.
	UFunction* operator*() const { return Class->GetOwnFunctions()[Index]; }
	UFunction* operator->() const { return **this; }
	TFieldIterator& operator++() { ++Index; Advance(); return *this; }

private:
	void Advance()
	{
		// A loop and not a single test, because several classes in a row may have no functions of
		// their own. On leaving it, either Index is valid in Class or Class is null.
		while (Class && Index >= Class->GetOwnFunctions().Num())
		{
			Class = bIncludeSuper ? Class->GetSuperClass() : nullptr;
			Index = 0;
		}
	}

	const UClass* Class;
	bool bIncludeSuper;
	int32 Index = 0;
};

// The property of that name of the struct or one of its super structs, when it is a T.
template <typename T>
T* FindFProperty(const UStruct* Owner, FName FieldName)
{
	for (TFieldIterator<FProperty> It(Owner); It; ++It)
	{
		// The walk covers every kind of property, and the first one with the name decides. If a
		// struct has a float Count and its super an int Count, FindFProperty<FIntProperty> returns
		// null and does not go on to the super's.
		if (It->GetFName() == FieldName) return CastField<T>(*It);
	}
	return nullptr;
}
