// The reflection markup and the flags it sets. The markup expands to nothing: the header tool
// reads it and writes each header's X.generated.h, whose GENERATED_BODY for the line declares
// StaticClass or StaticStruct.
#pragma once

#include "CoreMinimal.h"

#ifndef COREUOBJECT_API
#define COREUOBJECT_API DLLIMPORT
#endif

// Code the header tool reads but the compiler does not sits in "#if !CPP".
#define CPP 1

#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UMETA(...)
#define UPARAM(...)
#define UINTERFACE(...)

#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
#define GENERATED_USTRUCT_BODY(...) GENERATED_BODY()

#define STRUCT_OFFSET(Struct, Member) offsetof(Struct, Member)

class UEnum;
class UScriptStruct;

// The UEnum of a reflected enum; each generated header declares its enums' specializations.
template <typename EnumType>
UEnum* StaticEnum();

// The UScriptStruct of an engine core struct that cannot carry markup of its own (FVector, ...).
template <typename StructType>
struct TBaseStructure;

enum EPropertyFlags : uint64
{
	CPF_None = 0,
	CPF_Edit = 1ull << 0,
	CPF_ConstParm = 1ull << 1,
	CPF_BlueprintVisible = 1ull << 2,
	CPF_ExportObject = 1ull << 3,
	CPF_BlueprintReadOnly = 1ull << 4,
	CPF_Net = 1ull << 5,
	CPF_EditFixedSize = 1ull << 6,
	CPF_Parm = 1ull << 7,
	CPF_OutParm = 1ull << 8,
	CPF_ZeroConstructor = 1ull << 9,
	CPF_ReturnParm = 1ull << 10,
	CPF_DisableEditOnTemplate = 1ull << 11,
	CPF_Transient = 1ull << 13,
	CPF_Config = 1ull << 14,
	CPF_DisableEditOnInstance = 1ull << 16,
	CPF_EditConst = 1ull << 17,
	CPF_GlobalConfig = 1ull << 18,
	CPF_InstancedReference = 1ull << 19,
	CPF_DuplicateTransient = 1ull << 21,
	CPF_SaveGame = 1ull << 24,
	CPF_NoClear = 1ull << 25,
	CPF_ReferenceParm = 1ull << 27,
	CPF_BlueprintAssignable = 1ull << 28,
	CPF_Deprecated = 1ull << 29,
	CPF_RepSkip = 1ull << 31,
	CPF_Interp = 1ull << 33,
	CPF_NonTransactional = 1ull << 34,
	CPF_EditorOnly = 1ull << 35,
	CPF_AdvancedDisplay = 1ull << 43,
	CPF_SimpleDisplay = 1ull << 48,
	CPF_BlueprintCallable = 1ull << 52,
};

inline EPropertyFlags operator|(EPropertyFlags A, EPropertyFlags B) { return EPropertyFlags(uint64(A) | uint64(B)); }
inline EPropertyFlags operator&(EPropertyFlags A, EPropertyFlags B) { return EPropertyFlags(uint64(A) & uint64(B)); }

// How UObject::Rename treats what it renames.
typedef uint32 ERenameFlags;
#define REN_None (0x0000)
// The packages the object leaves and enters stay as dirty as they were.
#define REN_DoNotDirty (0x0004)

enum EObjectFlags : uint32
{
	RF_NoFlags = 0,
	RF_Public = 1u << 0,
	RF_Standalone = 1u << 1,
	RF_MarkAsNative = 1u << 2,
	RF_Transactional = 1u << 3,
	RF_ClassDefaultObject = 1u << 4,
	RF_ArchetypeObject = 1u << 5,
	RF_Transient = 1u << 6,
	RF_MarkAsRootSet = 1u << 7,
	RF_NeedInitialization = 1u << 9,
	RF_NeedLoad = 1u << 10,
	RF_BeginDestroyed = 1u << 15,
	RF_FinishDestroyed = 1u << 16,
	RF_NonPIEDuplicateTransient = 1u << 21,
	RF_WasLoaded = 1u << 23,
	RF_LoadCompleted = 1u << 25,
};

inline EObjectFlags operator|(EObjectFlags A, EObjectFlags B) { return EObjectFlags(uint32(A) | uint32(B)); }
inline EObjectFlags operator&(EObjectFlags A, EObjectFlags B) { return EObjectFlags(uint32(A) & uint32(B)); }
inline EObjectFlags operator~(EObjectFlags A) { return EObjectFlags(~uint32(A)); }

// The flags an object passes on to the sub-objects it makes.
inline constexpr EObjectFlags RF_PropagateToSubObjects = EObjectFlags(uint32(RF_Public) | uint32(RF_ArchetypeObject) | uint32(RF_Transactional) | uint32(RF_Transient));

enum EClassFlags : uint32
{
	CLASS_None = 0,
	CLASS_Abstract = 1u << 0,
	CLASS_DefaultConfig = 1u << 1,
	CLASS_Config = 1u << 2,
	CLASS_Transient = 1u << 3,
	CLASS_Native = 1u << 7,
	CLASS_NotPlaceable = 1u << 9,
	CLASS_PerObjectConfig = 1u << 10,
	CLASS_EditInlineNew = 1u << 12,
	CLASS_CollapseCategories = 1u << 13,
	CLASS_Interface = 1u << 14,
	CLASS_CompiledFromBlueprint = 1u << 18,
	CLASS_MinimalAPI = 1u << 19,
	CLASS_DefaultToInstanced = 1u << 21,
	CLASS_Hidden = 1u << 24,
	CLASS_Deprecated = 1u << 25,
	CLASS_HideDropDown = 1u << 26,
	CLASS_GlobalUserConfig = 1u << 27,
	CLASS_NewerVersionExists = 1u << 31,
};

inline EClassFlags operator|(EClassFlags A, EClassFlags B) { return EClassFlags(uint32(A) | uint32(B)); }
inline EClassFlags operator&(EClassFlags A, EClassFlags B) { return EClassFlags(uint32(A) & uint32(B)); }

// What a class takes from its super class.
#define CLASS_Inherit (CLASS_Transient | CLASS_Config | CLASS_PerObjectConfig | CLASS_NotPlaceable | CLASS_Deprecated | CLASS_DefaultToInstanced | CLASS_GlobalUserConfig)

enum EFunctionFlags : uint32
{
	FUNC_None = 0,
	FUNC_Final = 1u << 0,
	FUNC_Exec = 1u << 9,
	FUNC_Native = 1u << 10,
	FUNC_Event = 1u << 11,
	FUNC_Static = 1u << 13,
	FUNC_MulticastDelegate = 1u << 16,
	FUNC_Public = 1u << 17,
	FUNC_Private = 1u << 18,
	FUNC_Protected = 1u << 19,
	FUNC_Delegate = 1u << 20,
	FUNC_HasOutParms = 1u << 22,
	FUNC_HasDefaults = 1u << 23,
	FUNC_BlueprintCallable = 1u << 26,
	FUNC_BlueprintEvent = 1u << 27,
	FUNC_BlueprintPure = 1u << 28,
	FUNC_EditorOnly = 1u << 29,
	FUNC_Const = 1u << 30,
};

inline EFunctionFlags operator|(EFunctionFlags A, EFunctionFlags B) { return EFunctionFlags(uint32(A) | uint32(B)); }
inline EFunctionFlags operator&(EFunctionFlags A, EFunctionFlags B) { return EFunctionFlags(uint32(A) & uint32(B)); }

// Export and import flags of ExportText and ImportText.
enum EPropertyPortFlags : uint32
{
	PPF_None = 0,
	// Strings and names quoted, as inside a struct or container.
	PPF_Delimited = 1u << 1,
	PPF_Copy = 1u << 2,
	PPF_ExternalEditor = 1u << 11,
};
