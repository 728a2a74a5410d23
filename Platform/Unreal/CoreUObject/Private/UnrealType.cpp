/*
 * Writes property values held in raw memory as text and reads such text back. ImportText_Direct
 * parses into a scratch copy, while the ImportTextItem methods write into whatever memory they are
 * given. Importers return the position after the text they consumed, or null on failure, so
 * containers can run their elements' importers one after another over the same buffer. Containers
 * hand their elements to inner properties and add PPF_Delimited, so that a comma inside a string
 * does not end the element. The metadata getters reuse the number parser.
 */
#include "UObject/UnrealType.h"
#include "UObject/UObjectGlobals.h"
#include "PropertyText.h"

#include <charconv>
#include <cstring>
#include <string>

using namespace UE::PropertyText;

namespace
{
	// GetMetaData returns a reference, so its fallback for a missing key has to outlive the call.
	const FString EmptyString;

	// std::to_chars writes the shortest text that reads back as the same value, whatever the
	// locale, and 64 characters are ample for every type used here. 1.0f comes out as "1" and
	// becomes "1.0"; "2.5", "1e+20", "inf" and "nan" already hold one of the searched characters
	// and stay as they are.
	template <typename T>
	FString FormatNumber(T Value)
	{
		char Buffer[64];
		const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
		std::string Text(Buffer, Result.ptr);
		if constexpr (std::is_floating_point_v<T>)
		{
			// Always a decimal point, as the engine writes floats ("1.0").
			if (Text.find_first_of(".einn") == std::string::npos) Text += ".0";
		}
		return FString(Text.c_str());
	}

	// Succeeds only when the whole token is one number that fits T: "12px" is refused for its
	// tail, and "300" for a uint8 because it is out of range. Out keeps its old value when no
	// number is found or the number does not fit, but with a bad tail from_chars has already
	// stored the 12.
	template <typename T>
	const TCHAR* ParseNumber(const TCHAR* Buffer, T& Out, bool bDelimited)
	{
		FString Token;
		const TCHAR* End = ReadToken(Buffer, Token, bDelimited);
		std::string Narrow = FTCHARToANSI(*Token).Get();
		// std::from_chars does not accept a leading plus sign, so "+5" is cut to "5" first.
		if (!Narrow.empty() && Narrow[0] == '+') Narrow.erase(0, 1);
		if (Narrow.empty()) return nullptr;
		const auto Result = std::from_chars(Narrow.data(), Narrow.data() + Narrow.size(), Out);
		if (Result.ec != std::errc() || Result.ptr != Narrow.data() + Narrow.size()) return nullptr;
		return End;
	}

	// Null is written as a bare None even with PPF_Delimited; only real paths get quotes.
	void ExportObjectPath(FString& Out, const UObject* Object, int32 PortFlags)
	{
		if (!Object)
		{
			Out += TEXT("None");
			return;
		}
		if (PortFlags & PPF_Delimited) AppendQuoted(Out, Object->GetPathName());
		else Out += Object->GetPathName();
	}

	// "None" is null; otherwise a path to an existing object of the property's class.
	const TCHAR* ImportObjectPath(const TCHAR* Buffer, UObject*& Out, const UClass* Class, int32 PortFlags)
	{
		// The returned position, not Out, tells success from failure: a None that was read stores
		// null and returns a position, while a path naming no object of Class returns null and
		// leaves Out alone.
		FString Path;
		const TCHAR* End = ReadString(Buffer, Path, (PortFlags & PPF_Delimited) != 0);
		if (!End) return nullptr;
		if (Path.IsEmpty() || Path == TEXT("None"))
		{
			Out = nullptr;
			return End;
		}
		// The engine also writes "Class'/Path'".
		int32 Quote;
		// Keeps what stands between the first quote and the closing one. For "Texture'/A.B'", 13
		// characters with the first quote at 7, Mid(8, 4) gives "/A.B". The comparison with Len()
		// - 1 makes sure the quote found is not the closing one itself.
		if (Path.EndsWith(TEXT("'")) && Path.FindChar(u'\'', Quote) && Quote < Path.Len() - 1) Path = Path.Mid(Quote + 1, Path.Len() - Quote - 2);
		// An object of another package is loaded with it, as a package's imports are.
		UObject* Object = StaticFindObject(Class, nullptr, *Path);
		if (!Object) Object = StaticLoadObject(Class, nullptr, *Path);
		if (!Object) return nullptr;
		Out = Object;
		return End;
	}

	// Leading spaces are allowed. Null means another character or the end of the text; callers
	// assign the result to their Buffer and must test it before reading on.
	const TCHAR* ExpectChar(const TCHAR* Buffer, TCHAR Character)
	{
		Buffer = SkipSpaces(Buffer);
		return *Buffer == Character ? Buffer + 1 : nullptr;
	}

	// NSLOCTEXT("Namespace", "Key", "Source"), LOCTEXT("Key", "Source") or INVTEXT("Source").
	const TCHAR* ImportTextMacro(const TCHAR* Buffer, FText& Out)
	{
		// Serves only for the prefix tests; Buffer itself then moves on by the prefix's length, 10
		// characters for "NSLOCTEXT(" and 8 for the other two. Out is assigned only after the
		// closing bracket is found, so when this returns null the caller can still parse the same
		// text in another way.
		const FString Rest(Buffer);
		TArray<FString> Arguments;
		int32 Count;
		if (Rest.StartsWith(TEXT("NSLOCTEXT("), ESearchCase::CaseSensitive)) { Buffer += 10; Count = 3; }
		else if (Rest.StartsWith(TEXT("LOCTEXT("), ESearchCase::CaseSensitive)) { Buffer += 8; Count = 2; }
		else if (Rest.StartsWith(TEXT("INVTEXT("), ESearchCase::CaseSensitive)) { Buffer += 8; Count = 1; }
		else return nullptr;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// The first argument has no comma before it.
			if (Index > 0 && !(Buffer = ExpectChar(Buffer, u','))) return nullptr;
			FString Argument;
			if (!(Buffer = ReadQuoted(SkipSpaces(Buffer), Argument))) return nullptr;
			Arguments.Add(Argument);
		}
		if (!(Buffer = ExpectChar(Buffer, u')'))) return nullptr;
		if (Count == 3) Out = FText::AsLocalizable_Advanced(*Arguments[0], *Arguments[1], *Arguments[2]);
		else if (Count == 2) Out = FText::AsLocalizable_Advanced(TEXT(""), *Arguments[0], *Arguments[1]);
		else Out = FText::AsCultureInvariant(Arguments[0]);
		return Buffer;
	}
}

const FString& FProperty::GetMetaData(const FName& Key) const
{
	const FString* Value = MetaData.Find(Key);
	return Value ? *Value : EmptyString;
}

// The parser's verdict is ignored: a text without a number leaves the 0 set here.
float FProperty::GetFloatMetaData(const FName& Key) const
{
	float Value = 0.0f;
	ParseNumber(*GetMetaData(Key), Value, false);
	return Value;
}

// Works like GetFloatMetaData. A number too large for int32 also leaves 0, and "2.5" gives 2, the
// part read before the point.
int32 FProperty::GetIntMetaData(const FName& Key) const
{
	int32 Value = 0;
	ParseNumber(*GetMetaData(Key), Value, false);
	return Value;
}

// An explicit DisplayName wins. Otherwise the name is split into words, and the flag for bool
// properties drops their b prefix, so bIsOpen reads "Is Open".
FText FProperty::GetDisplayNameText() const
{
	if (HasMetaData(TEXT("DisplayName"))) return FText::FromString(GetMetaData(TEXT("DisplayName")));
	return FText::FromString(FName::NameToDisplayString(GetName(), CastField<FBoolProperty>(this) != nullptr));
}

const TCHAR* FProperty::ImportText_Direct(const TCHAR* Buffer, void* Value, UObject*, int32 PortFlags, FOutputDevice*) const
{
	// A failed import leaves the value as it was.
	TArray<uint8> Scratch;
	// The bytes must become a real value before the copy, since assigning a string or an array
	// over raw memory would treat those bytes as a live object. Starting from the current value
	// lets an importer that sets only part of it keep the rest.
	Scratch.SetNumZeroed(GetElementSize());
	InitializeValue(Scratch.GetData());
	CopyCompleteValue(Scratch.GetData(), Value);
	const TCHAR* End = ImportTextItem(Buffer, Scratch.GetData(), PortFlags);
	if (End) CopyCompleteValue(Value, Scratch.GetData());
	// The byte array knows nothing of the value living in it, so the value is destroyed by hand on
	// success and failure alike; otherwise what it owns would leak.
	DestroyValue(Scratch.GetData());
	return End;
}

void FBoolProperty::ExportTextItem(FString& ValueStr, const void* Value, int32) const
{
	ValueStr += *static_cast<const bool*>(Value) ? TEXT("True") : TEXT("False");
}

// Takes Yes, No, 1 and 0 besides the True and False that export writes. Another token fails and
// leaves the value untouched.
const TCHAR* FBoolProperty::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	FString Token;
	const TCHAR* End = ReadToken(Buffer, Token, (PortFlags & PPF_Delimited) != 0);
	if (Token == TEXT("True") || Token == TEXT("Yes") || Token == TEXT("1")) *static_cast<bool*>(Value) = true;
	else if (Token == TEXT("False") || Token == TEXT("No") || Token == TEXT("0")) *static_cast<bool*>(Value) = false;
	else return nullptr;
	return End;
}

// The last branch answers for whatever type is not listed, so a new T needs a branch of its own or
// it would call itself double.
template <typename T>
FString TNumericProperty<T>::GetCPPType() const
{
	if constexpr (std::is_same_v<T, uint8>) return TEXT("uint8");
	else if constexpr (std::is_same_v<T, int32>) return TEXT("int32");
	else if constexpr (std::is_same_v<T, uint32>) return TEXT("uint32");
	else if constexpr (std::is_same_v<T, int64>) return TEXT("int64");
	else if constexpr (std::is_same_v<T, uint64>) return TEXT("uint64");
	else if constexpr (std::is_same_v<T, float>) return TEXT("float");
	else return TEXT("double");
}

template <typename T>
void TNumericProperty<T>::ExportTextItem(FString& ValueStr, const void* Value, int32) const
{
	ValueStr += FormatNumber(*static_cast<const T*>(Value));
}

template <typename T>
const TCHAR* TNumericProperty<T>::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	return ParseNumber(Buffer, *static_cast<T*>(Value), (PortFlags & PPF_Delimited) != 0);
}

// The templates' members are defined in this source file, so other sources can link only to the
// types instantiated here. A new numeric type needs a line in this list.
template class TNumericProperty<uint8>;
template class TNumericProperty<int32>;
template class TNumericProperty<uint32>;
template class TNumericProperty<int64>;
template class TNumericProperty<uint64>;
template class TNumericProperty<float>;
template class TNumericProperty<double>;

// A value without a name in the enum is written as a number, so a 7 that has no entry becomes "7"
// instead of being lost.
void FByteProperty::ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const
{
	const uint8 Byte = *static_cast<const uint8*>(Value);
	if (Enum && Enum->IsValidEnumValue(Byte)) ValueStr += Enum->GetNameStringByValue(Byte);
	else TNumericProperty::ExportTextItem(ValueStr, Value, PortFlags);
}

// The enum's names are tried first. If the lookup gives INDEX_NONE, the same text is parsed again
// from Buffer as a number, which reads back what export writes for unnamed values.
const TCHAR* FByteProperty::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	if (Enum)
	{
		FString Token;
		const TCHAR* End = ReadToken(Buffer, Token, (PortFlags & PPF_Delimited) != 0);
		const int64 EnumValue = Enum->GetValueByNameString(Token);
		if (EnumValue != INDEX_NONE)
		{
			*static_cast<uint8*>(Value) = uint8(EnumValue);
			return End;
		}
	}
	return TNumericProperty::ImportTextItem(Buffer, Value, PortFlags);
}

void FStrProperty::ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const
{
	if (PortFlags & PPF_Delimited) AppendQuoted(ValueStr, *static_cast<const FString*>(Value));
	else ValueStr += *static_cast<const FString*>(Value);
}

// Without PPF_Delimited nothing marks where the string ends, so all the remaining text is the
// value and the returned position is its terminating null.
const TCHAR* FStrProperty::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	if (!(PortFlags & PPF_Delimited))
	{
		*static_cast<FString*>(Value) = Buffer;
		return Buffer + std::char_traits<TCHAR>::length(Buffer);
	}
	return ReadString(Buffer, *static_cast<FString*>(Value), true);
}

void FNameProperty::ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const
{
	const FString Text = static_cast<const FName*>(Value)->ToString();
	if (PortFlags & PPF_Delimited) AppendQuoted(ValueStr, Text);
	else ValueStr += Text;
}

const TCHAR* FNameProperty::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	// Read into a local first, so the name changes only when the read succeeded.
	FString Text;
	const TCHAR* End = ReadString(Buffer, Text, (PortFlags & PPF_Delimited) != 0);
	if (End) *static_cast<FName*>(Value) = FName(Text);
	return End;
}

// A text with a namespace and a key is written with both, so its identity for localization
// survives the round trip. Other texts keep only their string. The parts are quoted whatever
// PortFlags says, since the macro forms need it.
void FTextProperty::ExportTextItem(FString& ValueStr, const void* Value, int32) const
{
	const FText& Text = *static_cast<const FText*>(Value);
	const TOptional<FString> Namespace = FTextInspector::GetNamespace(Text);
	const TOptional<FString> Key = FTextInspector::GetKey(Text);
	// Tests that both optionals are set, not that they hold characters, so a namespace that is set
	// but empty still takes this branch.
	if (Namespace && Key)
	{
		ValueStr += TEXT("NSLOCTEXT(");
		AppendQuoted(ValueStr, *Namespace);
		ValueStr += TEXT(", ");
		AppendQuoted(ValueStr, *Key);
		ValueStr += TEXT(", ");
		AppendQuoted(ValueStr, Text.ToString());
		ValueStr += u')';
	}
	else if (Text.IsEmpty())
	{
		ValueStr += TEXT("\"\"");
	}
	else
	{
		ValueStr += TEXT("INVTEXT(");
		AppendQuoted(ValueStr, Text.ToString());
		ValueStr += u')';
	}
}

// Tries a text macro, then a quoted string, then, only without PPF_Delimited, the plain rest of
// the buffer. Hello on its own is thus taken whole, as is a text that begins like a macro or
// quoted string but does not parse as one. Inside a container the plain form is not tried, because
// it would swallow the elements that follow.
const TCHAR* FTextProperty::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	Buffer = SkipSpaces(Buffer);
	FText& Text = *static_cast<FText*>(Value);
	if (const TCHAR* End = ImportTextMacro(Buffer, Text)) return End;
	FString Source;
	const TCHAR* End = (PortFlags & PPF_Delimited) || *Buffer == u'"' ? ReadString(Buffer, Source, true) : nullptr;
	if (!End && !(PortFlags & PPF_Delimited))
	{
		Source = Buffer;
		End = Buffer + Source.Len();
	}
	if (End) Text = Source.IsEmpty() ? FText::GetEmpty() : FText::FromString(Source);
	return End;
}

// A single byte is read as unsigned, so 0xFF gives 255, while two and four bytes are
// sign-extended, so an int16 of -1 stays -1. The default case reads eight bytes, so the element
// size must be 1, 2, 4 or 8.
int64 FEnumProperty::GetValue(const void* Value) const
{
	switch (GetElementSize())
	{
	case 1: return *static_cast<const uint8*>(Value);
	case 2: return *static_cast<const int16*>(Value);
	case 4: return *static_cast<const int32*>(Value);
	default: return *static_cast<const int64*>(Value);
	}
}

// Uses the same sizes as GetValue. The casts keep only the low bytes, so NewValue has to fit: 300
// stored in one byte would become 44.
void FEnumProperty::SetValue(void* Value, int64 NewValue) const
{
	switch (GetElementSize())
	{
	case 1: *static_cast<uint8*>(Value) = uint8(NewValue); break;
	case 2: *static_cast<int16*>(Value) = int16(NewValue); break;
	case 4: *static_cast<int32*>(Value) = int32(NewValue); break;
	default: *static_cast<int64*>(Value) = NewValue; break;
	}
}

// Enum must be set, unlike in FByteProperty, where it may be null. A value without an entry is
// written in decimal.
void FEnumProperty::ExportTextItem(FString& ValueStr, const void* Value, int32) const
{
	const int64 EnumValue = GetValue(Value);
	ValueStr += Enum->IsValidEnumValue(EnumValue) ? Enum->GetNameStringByValue(EnumValue) : FString::Printf(TEXT("%lld"), (long long)EnumValue);
}

const TCHAR* FEnumProperty::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	FString Token;
	const TCHAR* End = ReadToken(Buffer, Token, (PortFlags & PPF_Delimited) != 0);
	const int64 EnumValue = Enum->GetValueByNameString(Token);
	// Checked before SetValue, since INDEX_NONE is -1 and would otherwise be stored as a value.
	if (EnumValue == INDEX_NONE) return nullptr;
	SetValue(Value, EnumValue);
	return End;
}

void FStructProperty::ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const
{
	Struct->ExportText(ValueStr, Value, nullptr, nullptr, PortFlags, nullptr);
}

// The struct's own parser does the work, and its result, null included, is passed on unchanged.
const TCHAR* FStructProperty::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	return Struct->ImportText(Buffer, Value, nullptr, PortFlags, nullptr, Struct->GetName());
}

FString FObjectProperty::GetCPPType() const
{
	return PropertyClass->GetCppName() + TEXT("*");
}

void FObjectProperty::ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const
{
	ExportObjectPath(ValueStr, *static_cast<UObject* const*>(Value), PortFlags);
}

const TCHAR* FObjectProperty::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	return ImportObjectPath(Buffer, *static_cast<UObject**>(Value), PropertyClass, PortFlags);
}

// Reports the object this value points at. Arrays, maps and sets come here through their inner
// properties, so objects held in containers are reported too.
void FObjectProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector) const
{
	Collector.AddReferencedObject(*static_cast<UObject**>(Value));
}

FString FClassProperty::GetCPPType() const
{
	return bSubclassOf ? TEXT("TSubclassOf<") + MetaClass->GetCppName() + TEXT(">") : FString(TEXT("UClass*"));
}

// PropertyClass must be UClass or a class below it for the cast to hold; it makes sure that a
// class was found, and MetaClass then limits which one. The result waits in a local until that
// check has passed. None skips the check and stores null.
const TCHAR* FClassProperty::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	UObject* Class = nullptr;
	const TCHAR* End = ImportObjectPath(Buffer, Class, PropertyClass, PortFlags);
	if (!End || (Class && !static_cast<UClass*>(Class)->IsChildOf(MetaClass))) return nullptr;
	*static_cast<UObject**>(Value) = Class;
	return End;
}

FString FWeakObjectProperty::GetCPPType() const
{
	return TEXT("TWeakObjectPtr<") + PropertyClass->GetCppName() + TEXT(">");
}

// When the weak pointer no longer gives its object, Get returns null and the text is None.
void FWeakObjectProperty::ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const
{
	ExportObjectPath(ValueStr, static_cast<const FWeakObjectPtr*>(Value)->Get(), PortFlags);
}

const TCHAR* FWeakObjectProperty::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	// A weak pointer does not store a plain UObject*, so the object is found into a local and then
	// assigned, which lets FWeakObjectPtr build its own form.
	UObject* Object = nullptr;
	const TCHAR* End = ImportObjectPath(Buffer, Object, PropertyClass, PortFlags);
	if (End) *static_cast<FWeakObjectPtr*>(Value) = Object;
	return End;
}

// The counts are compared first, so each index is valid in both arrays. The const_casts only suit
// the signature of Ops.GetElement; the elements are read, not changed.
bool FArrayProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const int32 Count = Ops.Num(A);
	if (Count != Ops.Num(B)) return false;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		if (!Inner->Identical(Ops.GetElement(const_cast<void*>(A), Index), Ops.GetElement(const_cast<void*>(B), Index), PortFlags)) return false;
	}
	return true;
}

void FArrayProperty::ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const
{
	ValueStr += u'(';
	for (int32 Index = 0; Index < Ops.Num(Value); ++Index)
	{
		if (Index > 0) ValueStr += u',';
		// The flag puts quotes around strings: the elements a,b and c give ("a,b","c"), which
		// without quotes would read back as three elements.
		Inner->ExportTextItem(ValueStr, Ops.GetElement(const_cast<void*>(Value), Index), PortFlags | PPF_Delimited);
	}
	ValueStr += u')';
}

// The array is emptied before parsing, so a failure halfway leaves it partly filled; the scratch
// copy in ImportText_Direct keeps that from the caller's value. "(1, 2)" gives two elements and
// "()" none. "(1,)" gives one, since the closing bracket may directly follow a comma.
const TCHAR* FArrayProperty::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	if (!(Buffer = ExpectChar(Buffer, u'('))) return nullptr;
	Ops.Empty(Value);
	Buffer = SkipSpaces(Buffer);
	while (*Buffer != u')')
	{
		if (!(Buffer = Inner->ImportTextItem(Buffer, Ops.AddDefault(Value), PortFlags | PPF_Delimited))) return nullptr;
		Buffer = SkipSpaces(Buffer);
		// Only a comma or the closing bracket may follow an element, so text that stops early,
		// such as "(1", fails here instead of being read past its end.
		if (*Buffer == u',') Buffer = SkipSpaces(Buffer + 1);
		else if (*Buffer != u')') return nullptr;
	}
	return Buffer + 1;
}

void FArrayProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector) const
{
	for (int32 Index = 0; Index < Ops.Num(Value); ++Index) Inner->AddReferencedObjects(Ops.GetElement(Value, Index), Collector);
}

bool FMapProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	if (Ops.Num(A) != Ops.Num(B)) return false;
	// Same pairs in the same order.
	TArray<TPair<void*, void*>> Left;
	TArray<TPair<void*, void*>> Right;
	// ForEach walks one map at a time, so the addresses of the pairs are collected first and then
	// compared by index. They point into the maps, which must not change until the loop is done.
	Ops.ForEach(const_cast<void*>(A), [&Left](void* Key, void* Value) { Left.Add(TPair<void*, void*>(Key, Value)); });
	Ops.ForEach(const_cast<void*>(B), [&Right](void* Key, void* Value) { Right.Add(TPair<void*, void*>(Key, Value)); });
	for (int32 Index = 0; Index < Left.Num(); ++Index)
	{
		if (!KeyProp->Identical(Left[Index].Key, Right[Index].Key, PortFlags) || !ValueProp->Identical(Left[Index].Value, Right[Index].Value, PortFlags)) return false;
	}
	return true;
}

// A map from names to integers comes out as (("a", 1),("b", 2)), and an empty map as ().
void FMapProperty::ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const
{
	ValueStr += u'(';
	bool bFirst = true;
	Ops.ForEach(const_cast<void*>(Value), [&](void* Key, void* Item) {
		ValueStr += bFirst ? TEXT("(") : TEXT(",(");
		bFirst = false;
		KeyProp->ExportTextItem(ValueStr, Key, PortFlags | PPF_Delimited);
		ValueStr += TEXT(", ");
		ValueProp->ExportTextItem(ValueStr, Item, PortFlags | PPF_Delimited);
		ValueStr += u')';
	});
	ValueStr += u')';
}

const TCHAR* FMapProperty::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	if (!(Buffer = ExpectChar(Buffer, u'('))) return nullptr;
	Ops.Empty(Value);
	Buffer = SkipSpaces(Buffer);
	while (*Buffer != u')')
	{
		// The callback parses into the key and value that AddPair hands it, and moves the captured
		// Buffer along, so after a success the loop goes on right behind the pair's closing
		// bracket.
		const bool bAdded = Ops.AddPair(Value, [&](void* Key, void* Item) {
			if (!(Buffer = ExpectChar(Buffer, u'('))) return false;
			if (!(Buffer = KeyProp->ImportTextItem(SkipSpaces(Buffer), Key, PortFlags | PPF_Delimited))) return false;
			if (!(Buffer = ExpectChar(Buffer, u','))) return false;
			if (!(Buffer = ValueProp->ImportTextItem(SkipSpaces(Buffer), Item, PortFlags | PPF_Delimited))) return false;
			return (Buffer = ExpectChar(Buffer, u')')) != nullptr;
		});
		// A failed step in the callback has set Buffer to null, so this return must come before
		// SkipSpaces reads it.
		if (!bAdded) return nullptr;
		Buffer = SkipSpaces(Buffer);
		if (*Buffer == u',') Buffer = SkipSpaces(Buffer + 1);
		else if (*Buffer != u')') return nullptr;
	}
	return Buffer + 1;
}

// Keys are reported as well as values, since an object may be held by a key alone.
void FMapProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector) const
{
	Ops.ForEach(Value, [&](void* Key, void* Item) {
		KeyProp->AddReferencedObjects(Key, Collector);
		ValueProp->AddReferencedObjects(Item, Collector);
	});
}

bool FSetProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	if (Ops.Num(A) != Ops.Num(B)) return false;
	// Same elements in the same order.
	TArray<void*> Left;
	TArray<void*> Right;
	Ops.ForEach(const_cast<void*>(A), [&Left](void* Element) { Left.Add(Element); });
	Ops.ForEach(const_cast<void*>(B), [&Right](void* Element) { Right.Add(Element); });
	// The equal counts checked above let both lists share one index. {1, 2} and {2, 1}, walked in
	// those orders, are not identical.
	for (int32 Index = 0; Index < Left.Num(); ++Index)
	{
		if (!ElementProp->Identical(Left[Index], Right[Index], PortFlags)) return false;
	}
	return true;
}

void FSetProperty::ExportTextItem(FString& ValueStr, const void* Value, int32 PortFlags) const
{
	ValueStr += u'(';
	bool bFirst = true;
	Ops.ForEach(const_cast<void*>(Value), [&](void* Element) {
		if (!bFirst) ValueStr += u',';
		bFirst = false;
		ElementProp->ExportTextItem(ValueStr, Element, PortFlags | PPF_Delimited);
	});
	ValueStr += u')';
}

// Accepts the same list form as FArrayProperty, trailing comma included, and likewise empties the
// set before parsing.
const TCHAR* FSetProperty::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	if (!(Buffer = ExpectChar(Buffer, u'('))) return nullptr;
	Ops.Empty(Value);
	Buffer = SkipSpaces(Buffer);
	while (*Buffer != u')')
	{
		// The element is parsed inside the callback, in the memory AddElement provides. On failure
		// Buffer is null, so the loop returns before using it again.
		const bool bAdded = Ops.AddElement(Value, [&](void* Element) {
			return (Buffer = ElementProp->ImportTextItem(Buffer, Element, PortFlags | PPF_Delimited)) != nullptr;
		});
		if (!bAdded) return nullptr;
		Buffer = SkipSpaces(Buffer);
		if (*Buffer == u',') Buffer = SkipSpaces(Buffer + 1);
		else if (*Buffer != u')') return nullptr;
	}
	return Buffer + 1;
}

void FSetProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector) const
{
	Ops.ForEach(Value, [&](void* Element) { ElementProp->AddReferencedObjects(Element, Collector); });
}

void FSoftObjectProperty::ExportTextItem(FString& ValueStr, const void* Value, int32) const
{
	ValueStr += static_cast<const FSoftObjectPath*>(Value)->ToString();
}

// Stores only the path and looks up or loads no object, so a path that names nothing yet is
// accepted, unlike in ImportObjectPath. None is stored as an empty path.
const TCHAR* FSoftObjectProperty::ImportTextItem(const TCHAR* Buffer, void* Value, int32 PortFlags) const
{
	FString Path;
	const TCHAR* End = UE::PropertyText::ReadString(Buffer, Path, (PortFlags & PPF_Delimited) != 0);
	if (!End) return nullptr;
	static_cast<FSoftObjectPath*>(Value)->SetPath(Path == TEXT("None") ? FString() : Path);
	return End;
}

namespace
{
	// "FOnThing" of the signature "OnThing__DelegateSignature".
	FString DelegateTypeName(const UFunction* Signature)
	{
		// A signature name without this suffix is kept whole after the F.
		const FString Suffix = TEXT("__DelegateSignature");
		const FString Name = Signature->GetName();
		return TEXT("F") + (Name.EndsWith(Suffix) ? Name.LeftChop(Suffix.Len()) : Name);
	}

	void ExportBinding(FString& ValueStr, const FScriptDelegate& Delegate)
	{
		// The text holds the object's short name, not its path, as in "Door.OnOpen", so it does
		// not tell apart objects of the same name in different outers. Without an object it is
		// None.
		UObject* Object = Delegate.GetUObject();
		ValueStr += Object ? Object->GetName() + TEXT(".") + Delegate.GetFunctionName().ToString() : FString(TEXT("None"));
	}
}

FString FDelegateProperty::GetCPPType() const
{
	return DelegateTypeName(SignatureFunction);
}

void FDelegateProperty::ExportTextItem(FString& ValueStr, const void* Value, int32) const
{
	ExportBinding(ValueStr, *static_cast<const FScriptDelegate*>(Value));
}

// Takes its name from the signature alone, by the same rule as a single delegate.
FString FMulticastDelegateProperty::GetCPPType() const
{
	return DelegateTypeName(SignatureFunction);
}

// The value is not read, so events with and without bindings give the same text.
void FMulticastDelegateProperty::ExportTextItem(FString& ValueStr, const void*, int32) const
{
	// The engine writes no bindings of an event.
	ValueStr += TEXT("()");
}
