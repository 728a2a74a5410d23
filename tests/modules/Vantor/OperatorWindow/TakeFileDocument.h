// A take's ".rec" file as the core last wrote it, read as an independent reader does: the JSON
// document that ends the file after its binary keyframe block. Also rewritten, for a take file
// written elsewhere (by another version or another tool) that the core then loads.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Paths.h"
#include "Records/VantorIdentifierStructs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace TakeFile
{
	// The project's "Recordings" folder, where the core of an editor on this project keeps its takes.
	inline std::filesystem::path ProjectRecordings() { return std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectDir())) / "Recordings"; }

	// "<id>_<take name>.rec" in the recordings folder; empty when there is none.
	inline std::filesystem::path PathOf(const FVantorIdentifier& Take, const std::filesystem::path& Folder = ProjectRecordings())
	{
		const std::string Prefix = std::to_string(Take.Identifier) + "_";
		std::error_code Error;
		for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Folder, Error))
		{
			const std::string Name = Entry.path().filename().string();
			if (Entry.path().extension() == ".rec" && Name.rfind(Prefix, 0) == 0) return Entry.path();
		}
		return {};
	}

	inline std::string ReadBytes(const std::filesystem::path& File)
	{
		std::ifstream Stream(File, std::ios::binary);
		std::stringstream Bytes;
		Bytes << Stream.rdbuf();
		return Bytes.str();
	}

	// Where the document starts: the first "{" from which the rest of the file is one JSON object.
	inline size_t DocumentStart(const std::string& Image)
	{
		for (size_t At = Image.find('{'); At != std::string::npos; At = Image.find('{', At + 1))
		{
			const nlohmann::json Document = nlohmann::json::parse(Image.begin() + At, Image.end(), nullptr, false);
			if (!Document.is_discarded() && Document.is_object() && Document.contains("ID")) return At;
		}
		return std::string::npos;
	}

	// The take's document; null when the file is missing or holds none.
	inline nlohmann::json Read(const FVantorIdentifier& Take, const std::filesystem::path& Folder = ProjectRecordings())
	{
		const std::filesystem::path File = PathOf(Take, Folder);
		if (File.empty())
		{
			ADD_FAILURE() << "no take file for take " << Take.Identifier;
			return nullptr;
		}
		const std::string Image = ReadBytes(File);
		const size_t Start = DocumentStart(Image);
		if (Start == std::string::npos)
		{
			ADD_FAILURE() << "no document in " << File;
			return nullptr;
		}
		return nlohmann::json::parse(Image.begin() + Start, Image.end());
	}

	// The take's file with its document replaced, the keyframe block kept.
	inline void Write(const FVantorIdentifier& Take, const nlohmann::json& Document, const std::filesystem::path& Folder = ProjectRecordings())
	{
		const std::filesystem::path File = PathOf(Take, Folder);
		ASSERT_FALSE(File.empty());
		const std::string Image = ReadBytes(File);
		const size_t Start = DocumentStart(Image);
		ASSERT_NE(Start, std::string::npos);
		std::ofstream(File, std::ios::binary | std::ios::trunc) << Image.substr(0, Start) << Document.dump(4);
	}

	// The take's custom property of that name in the document; null when there is none.
	inline nlohmann::json Property(const nlohmann::json& Document, const std::string& Name)
	{
		if (Document.contains("CustomProperties") && Document["CustomProperties"].is_array())
		{
			for (const nlohmann::json& Property : Document["CustomProperties"])
			{
				if (Property.value("Name", std::string()) == Name) return Property;
			}
		}
		return nullptr;
	}
}
