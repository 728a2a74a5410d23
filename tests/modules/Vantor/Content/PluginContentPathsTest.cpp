// Every content path the plug-in's modules name is content the staged plug-in holds: the paths
// are collected from the sources' string literals, so new content cannot go missing unnoticed.
#include "EditorModuleSession.h"
#include "Interfaces/IPluginManager.h"
#include "UObject/SoftObjectPath.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace
{
	const std::string ContentRoot = "/Vantor/";

	// The string literals beginning with the content root, comments and character literals skipped.
	void CollectContentLiterals(const std::string& Text, std::set<std::string>& Literals)
	{
		for (size_t At = 0; At < Text.size(); ++At)
		{
			if (Text.compare(At, 2, "//") == 0) At = Text.find('\n', At);
			else if (Text.compare(At, 2, "/*") == 0) At = Text.find("*/", At + 2) + 1;
			else if (Text[At] == '\'' || Text[At] == '"')
			{
				const char Quote = Text[At];
				std::string Literal;
				for (++At; At < Text.size() && Text[At] != Quote; ++At)
				{
					if (Text[At] == '\\') ++At;
					if (At < Text.size()) Literal += Text[At];
				}
				if (Quote == '"' && Literal.rfind(ContentRoot, 0) == 0) Literals.insert(Literal);
			}
			if (At == std::string::npos) return;
		}
	}

	std::set<std::string> ContentPathsNamedBySources()
	{
		std::set<std::string> Literals;
		for (const auto& Entry : std::filesystem::recursive_directory_iterator(VANTOR_SOURCE_DIR))
		{
			const std::string Extension = Entry.path().extension().string();
			if (!Entry.is_regular_file() || (Extension != ".cpp" && Extension != ".h")) continue;
			std::ifstream File(Entry.path());
			std::stringstream Text;
			Text << File.rdbuf();
			CollectContentLiterals(Text.str(), Literals);
		}
		return Literals;
	}

	// A package path names the asset of the package's own name, as the engine's finders take it.
	FString ObjectPath(const std::string& Literal)
	{
		const FString Path = UTF8_TO_TCHAR(Literal.c_str());
		if (Literal.find('.') != std::string::npos) return Path;
		return Path + TEXT(".") + UTF8_TO_TCHAR(Literal.substr(Literal.rfind('/') + 1).c_str());
	}

	TEST(PluginContentLiterals, AreTheStringLiteralsBeginningWithTheRootOnly)
	{
		std::set<std::string> Literals;
		CollectContentLiterals("// \"/Vantor/InAComment\"\n/* \"/Vantor/InABlock\" */ a = '\"'; b = TEXT(\"/Vantor/A\"); c = \"/Game/B\"; d = \"x\\\"/Vantor/C\";", Literals);
		EXPECT_EQ(Literals, (std::set<std::string>{"/Vantor/A"}));
	}

	class FPluginContentPaths : public FEditorModuleSession
	{
	};

	TEST_F(FPluginContentPaths, EveryContentPathTheModulesNameLoadsFromTheStagedPlugin)
	{
		ASSERT_TRUE(IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")));
		const std::set<std::string> Literals = ContentPathsNamedBySources();
		int32 Assets = 0;
		for (const std::string& Literal : Literals)
		{
			// The root itself, a folder, names no asset.
			if (Literal.back() == '/') continue;
			++Assets;
			EXPECT_NE(FSoftObjectPath(ObjectPath(Literal)).TryLoad(), nullptr) << Literal;
		}
		EXPECT_GT(Assets, 5) << "the sources name the plug-in's content";
		EXPECT_TRUE(Literals.count("/Vantor/Materials/Mat_VN_Checkerboard.Mat_VN_Checkerboard"));
		EXPECT_TRUE(Literals.count("/Vantor/Materials/LensDistortion/Mat_VN_AnamorphicDistortion.Mat_VN_AnamorphicDistortion"));
	}
}
