#include "UObject/Package.h"

#include "Containers/StringConv.h"
#include "Misc/PackageName.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"
#include "UObject/UnrealType.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

DEFINE_LOG_CATEGORY_STATIC(LogPackageFile, Log, All);

namespace
{
	// The first line of every package file: the format and its version.
	const std::string PackageHeader = "VantorPackage 1";
	const std::string ExportTag = "Export ";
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

	// "Export <class path> <object name>".
	bool ParseExport(const std::string& Line, UE::StandIn::FPackageExport& OutExport)
	{
		if (Line.rfind(ExportTag, 0) != 0) return false;
		const std::string Rest = Line.substr(ExportTag.size());
		const size_t Space = Rest.find(' ');
		if (Space == std::string::npos || Space == 0 || Space + 1 >= Rest.size()) return false;
		OutExport.ClassPath = FromUTF8(Rest.substr(0, Space));
		OutExport.ObjectName = FName(FromUTF8(Rest.substr(Space + 1)));
		return true;
	}

	UObject* LoadExport(UPackage* Package, const UE::StandIn::FPackageExport& Export, const std::vector<std::string>& Lines, size_t& Index, const FString& Filename)
	{
		UClass* Class = static_cast<UClass*>(FindReflectedField(Export.ClassPath));
		UObject* Object = nullptr;
		if (!Class || !Class->IsChildOf(UObject::StaticClass()) || !Class->GetConstructor())
		{
			UE_LOG(LogPackageFile, Warning, TEXT("%s: unknown class %s; the object %s is not loaded"), *Filename, *Export.ClassPath, *Export.ObjectName.ToString());
		}
		else if (StaticFindObjectFast(nullptr, Package, Export.ObjectName))
		{
			UE_LOG(LogPackageFile, Warning, TEXT("%s: the object %s is there twice; the second is not loaded"), *Filename, *Export.ObjectName.ToString());
		}
		else
		{
			Object = NewObject<UObject>(Package, Class, Export.ObjectName, RF_Public | RF_Standalone | RF_WasLoaded | RF_LoadCompleted);
		}
		for (; Index < Lines.size() && Lines[Index] != EndTag; ++Index)
		{
			if (!Object) continue;
			const std::string& Line = Lines[Index];
			const size_t Equals = Line.find('=');
			FProperty* Property = Equals == std::string::npos ? nullptr : Class->FindPropertyByName(FName(FromUTF8(Line.substr(0, Equals))));
			for (UStruct* Super = Class->GetSuperStruct(); !Property && Super && Equals != std::string::npos; Super = Super->GetSuperStruct())
			{
				Property = Super->FindPropertyByName(FName(FromUTF8(Line.substr(0, Equals))));
			}
			const FString Value = Equals == std::string::npos ? FString() : FromUTF8(Line.substr(Equals + 1));
			if (!Property || !Property->ImportText_InContainer(*Value, Object, Object, 0))
			{
				UE_LOG(LogPackageFile, Warning, TEXT("%s: the line \"%s\" of %s is not understood and skipped"), *Filename, *FromUTF8(Line), *Export.ObjectName.ToString());
			}
		}
		++Index;
		return Object;
	}
}

bool UPackage::SavePackage(UPackage* InOuter, UObject*, const TCHAR* Filename, const FSavePackageArgs& SaveArgs)
{
	if (!InOuter) return false;
	std::ostringstream Out;
	Out << PackageHeader << '\n';
	TArray<UObject*> Objects;
	GetObjectsWithOuter(InOuter, Objects, false);
	for (UObject* Object : Objects)
	{
		if (!Object->HasAnyFlags(SaveArgs.TopLevelFlags) || Object->HasAnyFlags(RF_Transient)) continue;
		Out << ExportTag << ToUTF8(Object->GetClass()->GetPathName()) << ' ' << ToUTF8(Object->GetName()) << '\n';
		for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
		{
			if (It->HasAnyPropertyFlags(CPF_Transient)) continue;
			FString Value;
			It->ExportText_InContainer(0, Value, Object, nullptr, Object, 0);
			Out << ToUTF8(It->GetName()) << '=' << ToUTF8(Value) << '\n';
		}
		Out << EndTag << '\n';
	}
	// Written whole beside the file and renamed into place, so a crash never leaves half a package.
	const std::filesystem::path Target(ToUTF8(Filename));
	const std::filesystem::path Temporary = Target.string() + ".tmp";
	std::error_code Error;
	std::filesystem::create_directories(Target.parent_path(), Error);
	{
		std::ofstream File(Temporary, std::ios::binary | std::ios::trunc);
		File << Out.str();
		if (!File.flush())
		{
			UE_LOG(LogPackageFile, Error, TEXT("Could not write the package %s to %s"), *InOuter->GetName(), Filename);
			return false;
		}
	}
	std::filesystem::rename(Temporary, Target, Error);
	if (Error)
	{
		UE_LOG(LogPackageFile, Error, TEXT("Could not write the package %s to %s"), *InOuter->GetName(), Filename);
		return false;
	}
	InOuter->SetDirtyFlag(false);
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

UPackage* LoadPackage(UPackage*, const TCHAR* InLongPackageName, uint32)
{
	const FString PackageName(InLongPackageName);
	if (UObject* Loaded = StaticFindObjectFast(UPackage::StaticClass(), nullptr, FName(PackageName)))
	{
		return static_cast<UPackage*>(Loaded);
	}
	FString Filename;
	if (!FPackageName::TryConvertLongPackageNameToFilename(PackageName, Filename, FPackageName::GetAssetPackageExtension())) return nullptr;
	std::vector<std::string> Lines;
	std::error_code Error;
	if (!std::filesystem::exists(ToUTF8(Filename), Error)) return nullptr;
	if (!ReadLines(Filename, Lines))
	{
		UE_LOG(LogPackageFile, Error, TEXT("%s is not a package file; %s is not loaded"), *Filename, *PackageName);
		return nullptr;
	}
	UPackage* Package = CreatePackage(*PackageName);
	for (size_t Index = 0; Index < Lines.size();)
	{
		UE::StandIn::FPackageExport Export;
		if (!ParseExport(Lines[Index++], Export))
		{
			UE_LOG(LogPackageFile, Warning, TEXT("%s: the line \"%s\" is outside every object and skipped"), *Filename, *FromUTF8(Lines[Index - 1]));
			continue;
		}
		LoadExport(Package, Export, Lines, Index, Filename);
	}
	Package->SetDirtyFlag(false);
	return Package;
}

UObject* StaticLoadObject(const UClass* Class, UObject* InOuter, const TCHAR* Name)
{
	if (!Name || !*Name) return nullptr;
	if (UObject* Found = StaticFindObject(Class, InOuter, Name)) return Found;
	if (InOuter) return nullptr;
	FString PackageName;
	if (!FString(Name).Split(TEXT("."), &PackageName, nullptr, ESearchCase::CaseSensitive) || !LoadPackage(nullptr, *PackageName)) return nullptr;
	return StaticFindObject(Class, nullptr, Name);
}

UObject* FSoftObjectPath::TryLoad() const
{
	if (IsNull()) return nullptr;
	if (AssetPath.Contains(TEXT("."), ESearchCase::CaseSensitive)) return StaticLoadObject(UObject::StaticClass(), nullptr, *AssetPath);
	return StaticLoadObject(UObject::StaticClass(), nullptr, *(AssetPath + TEXT(".") + FPackageName::GetShortName(AssetPath)));
}
