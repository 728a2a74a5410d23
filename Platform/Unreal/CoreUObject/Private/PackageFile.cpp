#include "UObject/Package.h"

#include "Containers/StringConv.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/PackageName.h"
#include "Serialization/Archive.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"
#include "UObject/UnrealType.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

DEFINE_LOG_CATEGORY_STATIC(LogPackageFile, Log, All);

namespace
{
	// The first line of every package file: the format and its version.
	const std::string PackageHeader = "VantorPackage 1";
	// "Versions <package version> <custom version guid>=<version>...": what the data was saved with.
	const std::string VersionsTag = "Versions ";
	const std::string ExportTag = "Export ";
	// An object inside a saved object: "Subobject <class path> <outer name>.<name>", the outer
	// path below the package, written after its outer.
	const std::string SubobjectTag = "Subobject ";
	const std::string EndTag = "End";

	std::string ToUTF8(const FString& Text)
	{
		return TCHAR_TO_UTF8(*Text);
	}

	FString FromUTF8(const std::string& Text)
	{
		return UTF8_TO_TCHAR(reinterpret_cast<const UTF8CHAR*>(Text.c_str()));
	}

	bool ReadLines(const FString& Filename, std::vector<std::string>& OutLines)
	{
		std::ifstream File(ToUTF8(Filename), std::ios::binary);
		std::string Line;
		if (!File || !std::getline(File, Line) || Line != PackageHeader) return false;
		while (std::getline(File, Line)) OutLines.push_back(Line);
		return true;
	}

	// "<tag><class path> <object path>".
	bool ParseObjectLine(const std::string& Line, const std::string& Tag, UE::StandIn::FPackageExport& OutExport, FString* OutPath = nullptr)
	{
		if (Line.rfind(Tag, 0) != 0) return false;
		const std::string Rest = Line.substr(Tag.size());
		const size_t Space = Rest.find(' ');
		if (Space == std::string::npos || Space == 0 || Space + 1 >= Rest.size()) return false;
		OutExport.ClassPath = FromUTF8(Rest.substr(0, Space));
		const FString Path = FromUTF8(Rest.substr(Space + 1));
		FString Name = Path;
		Path.Split(TEXT("."), nullptr, &Name, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		OutExport.ObjectName = FName(Name);
		if (OutPath) *OutPath = Path;
		return true;
	}

	bool ParseExport(const std::string& Line, UE::StandIn::FPackageExport& OutExport)
	{
		return ParseObjectLine(Line, ExportTag, OutExport);
	}

	// Packages whose load skipped lines, with the file they were read from: saving over that file
	// would lose what was skipped.
	TMap<FName, FString>& PartlyReadPackages()
	{
		static TMap<FName, FString> Packages;
		return Packages;
	}

	// Each package load may load the packages its objects reference: a bound on that nesting
	// keeps a long chain of references from overflowing the stack.
	constexpr int32 MaxNestedPackageLoads = 256;
	thread_local int32 NestedPackageLoads = 0;

	struct FNestedPackageLoad
	{
		FNestedPackageLoad() { ++NestedPackageLoads; }
		~FNestedPackageLoad() { --NestedPackageLoads; }
		FNestedPackageLoad(const FNestedPackageLoad&) = delete;
		FNestedPackageLoad& operator=(const FNestedPackageLoad&) = delete;
	};

	bool ReadWhole(const std::filesystem::path& Path, std::string& OutText)
	{
		std::ifstream File(Path, std::ios::binary);
		if (!File) return false;
		OutText.assign(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
		return !File.bad();
	}

	// Written whole beside the file and renamed into place, so a crash never leaves half a file.
	bool WriteWhole(const std::filesystem::path& Target, const std::string& Text)
	{
		const std::filesystem::path Temporary = Target.string() + ".tmp";
		std::error_code Error;
		std::filesystem::create_directories(Target.parent_path(), Error);
		bool bWritten = false;
		{
			std::ofstream File(Temporary, std::ios::binary | std::ios::trunc);
			File << Text;
			bWritten = static_cast<bool>(File.flush());
		}
		if (bWritten)
		{
			std::filesystem::rename(Temporary, Target, Error);
			bWritten = !Error;
		}
		// A file that cannot be replaced (immutable, a folder in its place) keeps no copy beside it.
		if (!bWritten) std::filesystem::remove(Temporary, Error);
		return bWritten;
	}

	// The versions a package is saved with while a test asks for older ones.
	struct FSaveVersionOverride
	{
		bool bActive = false;
		int32 UEVersion = VER_UE4_AUTOMATIC_VERSION;
		FCustomVersionContainer CustomVersions;
	};

	FSaveVersionOverride& SaveVersionOverride()
	{
		static FSaveVersionOverride Override;
		return Override;
	}

	bool ParseVersions(const std::string& Line, FArchive& Ar)
	{
		if (Line.rfind(VersionsTag, 0) != 0) return false;
		std::istringstream Fields(Line.substr(VersionsTag.size()));
		int32 UEVersion = 0;
		if (!(Fields >> UEVersion)) return false;
		Ar.SetUEVer(FPackageFileVersion::CreateUE4Version(UEVersion));
		std::string Pair;
		while (Fields >> Pair)
		{
			const size_t Equals = Pair.find('=');
			FGuid Key;
			if (Equals == std::string::npos || !FGuid::Parse(FromUTF8(Pair.substr(0, Equals)), Key)) return false;
			Ar.SetCustomVersion(Key, std::atoi(Pair.c_str() + Equals + 1));
		}
		return true;
	}

	std::string VersionsLine(int32 UEVersion, const FCustomVersionContainer& CustomVersions)
	{
		std::string Line = VersionsTag + std::to_string(UEVersion);
		for (const auto& Version : CustomVersions)
		{
			Line += ' ' + ToUTF8(Version.Key.ToString()) + '=' + std::to_string(Version.Value);
		}
		return Line;
	}

	// Writes the object's block, then those of the objects inside it, leaving out transient ones.
	void WriteObject(std::ostringstream& Out, UObject* Object, const std::string& Tag, const std::string& Path, FArchive& Ar)
	{
		Object->Serialize(Ar);
		Out << Tag << ToUTF8(Object->GetClass()->GetPathName()) << ' ' << Path << '\n';
		for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
		{
			// A property a derived class hides under its own name is the derived one's when read.
			if (It->HasAnyPropertyFlags(CPF_Transient) || Object->GetClass()->FindPropertyByName(It->GetFName()) != *It) continue;
			FString Value;
			// Delimited, so that text with line breaks stays on its line.
			It->ExportText_InContainer(0, Value, Object, nullptr, Object, PPF_Delimited);
			Out << ToUTF8(It->GetName()) << '=' << ToUTF8(Value) << '\n';
		}
		Out << EndTag << '\n';
		TArray<UObject*> Inner;
		GetObjectsWithOuter(Object, Inner, false);
		for (UObject* Subobject : Inner)
		{
			if (Subobject->HasAnyFlags(RF_Transient)) continue;
			WriteObject(Out, Subobject, SubobjectTag, Path + '.' + ToUTF8(Subobject->GetName()), Ar);
		}
	}

	struct FLoadedObject
	{
		UObject* Object = nullptr;
		size_t FirstLine = 0;
		size_t EndLine = 0;
	};

	// Makes the object of the block starting at Index (null when it cannot be made) and moves
	// Index past the block.
	FLoadedObject MakeObject(UPackage* Package, const std::vector<std::string>& Lines, size_t& Index, const FString& Filename)
	{
		FLoadedObject Loaded;
		UE::StandIn::FPackageExport Export;
		FString Path;
		UObject* Outer = Package;
		const std::string& Head = Lines[Index++];
		const bool bExport = ParseObjectLine(Head, ExportTag, Export, &Path);
		const bool bSubobject = !bExport && ParseObjectLine(Head, SubobjectTag, Export, &Path);
		Loaded.FirstLine = Index;
		while (Index < Lines.size() && Lines[Index] != EndTag) ++Index;
		Loaded.EndLine = Index++;
		if (!bExport && !bSubobject)
		{
			UE_LOG(LogPackageFile, Warning, TEXT("%s: the line \"%s\" is outside every object and skipped"), *Filename, *FromUTF8(Head));
			Index = Loaded.FirstLine;
			return FLoadedObject{};
		}
		if (bSubobject)
		{
			// Walked name by name: an inner object may bear its outer's name.
			FString OuterPath;
			Path.Split(TEXT("."), &OuterPath, nullptr, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
			TArray<FString> Names;
			OuterPath.ParseIntoArray(Names, TEXT("."));
			for (const FString& Name : Names)
			{
				if (Outer) Outer = StaticFindObjectFast(nullptr, Outer, FName(Name));
			}
		}
		// The path may name an enum or a struct: only a class makes objects.
		UField* Field = FindReflectedField(Export.ClassPath);
		UClass* Class = Cast<UClass>(Field);
		if (!Outer)
		{
			UE_LOG(LogPackageFile, Warning, TEXT("%s: the object %s is inside an object that was not loaded; it is not loaded"), *Filename, *Path);
		}
		else if (Field && !Class)
		{
			UE_LOG(LogPackageFile, Warning, TEXT("%s: %s is no class; the object %s is not loaded"), *Filename, *Export.ClassPath, *Path);
		}
		else if (!Class || !Class->IsChildOf(UObject::StaticClass()) || !Class->GetConstructor())
		{
			UE_LOG(LogPackageFile, Warning, TEXT("%s: unknown class %s; the object %s is not loaded"), *Filename, *Export.ClassPath, *Path);
		}
		else if (Class->HasAnyClassFlags(CLASS_Abstract))
		{
			UE_LOG(LogPackageFile, Warning, TEXT("%s: the class %s is abstract; the object %s is not loaded"), *Filename, *Export.ClassPath, *Path);
		}
		else if (UObject* Existing = StaticFindObjectFast(nullptr, Outer, Export.ObjectName))
		{
			// An inner object its outer made when it was constructed (a default subobject) takes
			// the saved state.
			if (bSubobject && Existing->GetClass() == Class && !Existing->HasAnyFlags(RF_WasLoaded) && Outer->HasAnyFlags(RF_WasLoaded)) Loaded.Object = Existing;
			else UE_LOG(LogPackageFile, Warning, TEXT("%s: the object %s is there twice; the second is not loaded"), *Filename, *Path);
		}
		else
		{
			const EObjectFlags Flags = bExport ? RF_Public | RF_Standalone | RF_WasLoaded | RF_LoadCompleted : RF_WasLoaded | RF_LoadCompleted;
			Loaded.Object = NewObject<UObject>(Outer, Class, Export.ObjectName, Flags);
		}
		return Loaded;
	}

	// Whether every line was understood.
	bool ReadProperties(const FLoadedObject& Loaded, const std::vector<std::string>& Lines, const FString& Filename)
	{
		bool bReadWhole = true;
		UObject* Object = Loaded.Object;
		for (size_t Index = Loaded.FirstLine; Index < Loaded.EndLine; ++Index)
		{
			const std::string& Line = Lines[Index];
			const size_t Equals = Line.find('=');
			FProperty* Property = Equals == std::string::npos ? nullptr : Object->GetClass()->FindPropertyByName(FName(FromUTF8(Line.substr(0, Equals))));
			const FString Value = Equals == std::string::npos ? FString() : FromUTF8(Line.substr(Equals + 1));
			if (!Property || !Property->ImportText_InContainer(*Value, Object, Object, PPF_Delimited))
			{
				UE_LOG(LogPackageFile, Warning, TEXT("%s: the line \"%s\" of %s is not understood and skipped"), *Filename, *FromUTF8(Line), *Object->GetName());
				bReadWhole = false;
			}
		}
		return bReadWhole;
	}
}

UE::StandIn::FScopedSavePackageVersions::FScopedSavePackageVersions(int32 UEVersion, const TMap<FGuid, int32>& CustomVersions)
{
	FSaveVersionOverride& Override = SaveVersionOverride();
	Override.bActive = true;
	Override.UEVersion = UEVersion;
	Override.CustomVersions = CustomVersions;
}

UE::StandIn::FScopedSavePackageVersions::~FScopedSavePackageVersions()
{
	SaveVersionOverride() = FSaveVersionOverride{};
}

namespace
{
	int32 ProceduralSaveScopes = 0;
}

UE::StandIn::FScopedProceduralSaves::FScopedProceduralSaves()
{
	++ProceduralSaveScopes;
}

UE::StandIn::FScopedProceduralSaves::~FScopedProceduralSaves()
{
	--ProceduralSaveScopes;
}

bool UPackage::SavePackage(UPackage* InOuter, UObject*, const TCHAR* Filename, const FSavePackageArgs& SaveArgs)
{
	if (!InOuter) return false;
	FObjectSaveContextData SaveContext(InOuter, SaveArgs.TargetPlatform, Filename, SaveArgs.SaveFlags);
	SaveContext.bProceduralSave |= ProceduralSaveScopes > 0;
	PreSavePackageWithContextEvent.Broadcast(InOuter, FObjectPreSaveContext(SaveContext));
	FArchive Ar;
	Ar.SetIsSaving(true);
	std::ostringstream Body;
	TArray<UObject*> Objects;
	GetObjectsWithOuter(InOuter, Objects, false);
	for (UObject* Object : Objects)
	{
		if (!Object->HasAnyFlags(SaveArgs.TopLevelFlags) || Object->HasAnyFlags(RF_Transient)) continue;
		WriteObject(Body, Object, ExportTag, ToUTF8(Object->GetName()), Ar);
	}
	std::ostringstream Out;
	const FSaveVersionOverride& Override = SaveVersionOverride();
	Out << PackageHeader << '\n'
		<< (Override.bActive ? VersionsLine(Override.UEVersion, Override.CustomVersions) : VersionsLine(Ar.UEVer().FileVersionUE4, Ar.GetCustomVersions())) << '\n'
		<< Body.str();
	// As the engine, a read-only package file is never written over.
	if (FPlatformFileManager::Get().GetPlatformFile().IsReadOnly(Filename))
	{
		UE_LOG(LogPackageFile, Error, TEXT("Could not write the package %s: %s is read-only"), *InOuter->GetName(), Filename);
		return false;
	}
	const std::filesystem::path Target(ToUTF8(Filename));
	const FString* PartlyReadFrom = PartlyReadPackages().Find(InOuter->GetFName());
	const bool bPartlyRead = PartlyReadFrom && std::filesystem::path(ToUTF8(*PartlyReadFrom)) == Target;
	// A file deleted since the partial read holds nothing more to keep.
	std::error_code Missing;
	const bool bKeepPartlyRead = bPartlyRead && std::filesystem::exists(Target, Missing);
	if (bKeepPartlyRead)
	{
		// What the load skipped is only in the old file: it is kept before the fresh one replaces it.
		const std::filesystem::path Kept = Target.string() + ".unreadable";
		std::string Old;
		if (!ReadWhole(Target, Old) || !WriteWhole(Kept, Old))
		{
			UE_LOG(LogPackageFile, Error, TEXT("Could not keep the partly read package file %s; the package %s is not saved over it"), Filename, *InOuter->GetName());
			return false;
		}
		UE_LOG(LogPackageFile, Warning, TEXT("The package %s was not read whole; its file is kept as %s beside the one saved now"), *InOuter->GetName(), *FromUTF8(Kept.string()));
	}
	if (!WriteWhole(Target, Out.str()))
	{
		UE_LOG(LogPackageFile, Error, TEXT("Could not write the package %s to %s"), *InOuter->GetName(), Filename);
		return false;
	}
	if (bPartlyRead) PartlyReadPackages().Remove(InOuter->GetFName());
	InOuter->SetDirtyFlag(false);
	PackageSavedWithContextEvent.Broadcast(FString(Filename), InOuter, FObjectPostSaveContext(SaveContext));
	return true;
}

bool UE::StandIn::ReadPackageExports(const FString& Filename, TArray<FPackageExport>& OutExports)
{
	std::vector<std::string> Lines;
	if (!ReadLines(Filename, Lines)) return false;
	for (const std::string& Line : Lines)
	{
		FPackageExport Export;
		if (ParseExport(Line, Export)) OutExports.Add(Export);
	}
	return true;
}

namespace
{
	std::atomic<int64> PackageFileLookups{0};
}

int64 UE::StandIn::GetPackageFileLookups()
{
	return PackageFileLookups.load();
}

UPackage* LoadPackage(UPackage*, const TCHAR* InLongPackageName, uint32)
{
	const FString PackageName(InLongPackageName);
	if (UObject* Loaded = StaticFindObjectFast(UPackage::StaticClass(), nullptr, FName(PackageName)))
	{
		return static_cast<UPackage*>(Loaded);
	}
	FString Filename;
	if (!FPackageName::TryConvertLongPackageNameToFilename(PackageName, Filename, FPackageName::GetAssetPackageExtension())) return nullptr;
	++PackageFileLookups;
	std::vector<std::string> Lines;
	std::error_code Error;
	if (!std::filesystem::exists(ToUTF8(Filename), Error)) return nullptr;
	if (NestedPackageLoads >= MaxNestedPackageLoads)
	{
		UE_LOG(LogPackageFile, Error, TEXT("%s is not loaded: packages referencing one another are loaded %d deep at most"), *PackageName, MaxNestedPackageLoads);
		return nullptr;
	}
	const FNestedPackageLoad Nested;
	if (!ReadLines(Filename, Lines))
	{
		UE_LOG(LogPackageFile, Error, TEXT("%s is not a package file; %s is not loaded"), *Filename, *PackageName);
		return nullptr;
	}
	UPackage* Package = CreatePackage(*PackageName);
	bool bReadWhole = true;
	// Packages written before versions were recorded were written at the current ones.
	FArchive Ar;
	Ar.SetIsLoading(true);
	for (const auto& Version : FCurrentCustomVersions::GetAll()) Ar.SetCustomVersion(Version.Key, Version.Value);
	size_t Index = 0;
	if (!Lines.empty() && Lines[0].rfind(VersionsTag, 0) == 0)
	{
		FArchive Versions;
		Versions.SetIsLoading(true);
		if (ParseVersions(Lines[0], Versions)) Ar = Versions;
		else
		{
			UE_LOG(LogPackageFile, Warning, TEXT("%s: the versions line \"%s\" is not understood; the data is read as current"), *Filename, *FromUTF8(Lines[0]));
			bReadWhole = false;
		}
		Index = 1;
	}
	// Every object first, so that references between them resolve; then their properties; then
	// each object's own serialization, in file order.
	std::vector<FLoadedObject> Loaded;
	while (Index < Lines.size())
	{
		const FLoadedObject Object = MakeObject(Package, Lines, Index, Filename);
		if (Object.Object) Loaded.push_back(Object);
		else bReadWhole = false;
	}
	for (const FLoadedObject& Object : Loaded) bReadWhole = ReadProperties(Object, Lines, Filename) && bReadWhole;
	for (const FLoadedObject& Object : Loaded) Object.Object->Serialize(Ar);
	bReadWhole = bReadWhole && !Ar.IsError();
	if (bReadWhole) PartlyReadPackages().Remove(Package->GetFName());
	else PartlyReadPackages().Add(Package->GetFName(), Filename);
	Package->SetDirtyFlag(false);
	return Package;
}

UObject* StaticLoadObject(const UClass* Class, UObject* InOuter, const TCHAR* Name)
{
	if (!Name || !*Name) return nullptr;
	if (UObject* Found = StaticFindObject(Class, InOuter, Name)) return Found;
	if (InOuter) return nullptr;
	FString PackageName;
	if (!FString(Name).Split(TEXT("."), &PackageName, nullptr, ESearchCase::CaseSensitive))
	{
		// A package name alone stands for the package's main asset, named as the package.
		return StaticLoadObject(Class, nullptr, *(FString(Name) + TEXT(".") + FPackageName::GetShortName(Name)));
	}
	if (!LoadPackage(nullptr, *PackageName)) return nullptr;
	return StaticFindObject(Class, nullptr, Name);
}

UObject* FSoftObjectPath::TryLoad() const
{
	if (IsNull()) return nullptr;
	if (AssetPath.Contains(TEXT("."), ESearchCase::CaseSensitive)) return StaticLoadObject(UObject::StaticClass(), nullptr, *AssetPath);
	return StaticLoadObject(UObject::StaticClass(), nullptr, *(AssetPath + TEXT(".") + FPackageName::GetShortName(AssetPath)));
}
