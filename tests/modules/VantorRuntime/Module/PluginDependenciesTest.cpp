// The plug-in's declared engine plug-ins: an editor whose engine lacks one, or whose project
// disables one, refuses the plug-in before any of its modules loads, as the engine's plug-in
// manager does; with every one there, each module of the descriptor loads. The editor runs as a
// process of its own, so no module is loaded before the plug-in manager decides.
#include "ChildProcess.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace
{
	class FPluginDependencies : public testing::Test
	{
	protected:
		void SetUp() override
		{
			std::string Pattern = (std::filesystem::temp_directory_path() / "VantorPluginDependencies-XXXXXX").string();
			Root = mkdtemp(Pattern.data());
			std::filesystem::create_directories(Root / "project");
		}

		void TearDown() override
		{
			std::error_code Ignored;
			std::filesystem::remove_all(Root, Ignored);
		}

		// Runs the headless editor on the staged plug-in; its exit status, its lines in Output.
		int RunEditor(const std::vector<std::string>& Environment)
		{
			std::vector<std::string> Full = {"HOME=" + Root.string(), "APPDATA=" + Root.string(), "XDG_CONFIG_HOME=" + Root.string()};
			Full.insert(Full.end(), Environment.begin(), Environment.end());
			FChildProcess Editor({VANTOR_EDITOR_PROGRAM, "--project", (Root / "project").string(), "--plugins", VANTOR_PLUGIN_DIR, "--seconds", "1"}, Full);
			for (std::string Line; Editor.ReadLine(Line, 60.0);) Output.push_back(Line);
			return Editor.CloseAndWait(60.0);
		}

		std::vector<std::string> ErrorLines() const
		{
			std::vector<std::string> Errors;
			std::copy_if(Output.begin(), Output.end(), std::back_inserter(Errors), [](const std::string& Line) { return Line.find(": Error: ") != std::string::npos; });
			return Errors;
		}

		std::string Transcript() const
		{
			std::string Text;
			for (const std::string& Line : Output) Text += Line + "\n";
			return Text;
		}

		void ExpectRefusedOver(const std::string& Reason)
		{
			const std::vector<std::string> Errors = ErrorLines();
			ASSERT_EQ(Errors.size(), 1u) << Transcript();
			EXPECT_NE(Errors[0].find("plug-in Vantor"), std::string::npos) << Errors[0];
			EXPECT_NE(Errors[0].find("plug-in Composure"), std::string::npos) << Errors[0];
			EXPECT_NE(Errors[0].find(Reason), std::string::npos) << Errors[0];
			// The editor stops at the mount, before the first loading phase.
			EXPECT_NE(Transcript().find("Could not mount the plug-in"), std::string::npos) << Transcript();
			EXPECT_EQ(Transcript().find("[editor]"), std::string::npos) << Transcript();
		}

		std::filesystem::path Root;
		std::vector<std::string> Output;
	};
}

TEST_F(FPluginDependencies, AnEngineWithoutComposureRefusesThePluginBeforeAnyModuleLoads)
{
	// The engine's plug-ins but Composure.
	const std::filesystem::path Engine = Root / "engine";
	std::filesystem::create_directories(Engine);
	std::filesystem::copy(TCHAR_TO_UTF8(*FPaths::EnginePluginsDir()), Engine / "Plugins", std::filesystem::copy_options::recursive);
	ASSERT_TRUE(std::filesystem::remove_all(Engine / "Plugins" / "Composure"));

	EXPECT_NE(RunEditor({"UE_ENGINE_DIR=" + Engine.string() + "/"}), 0);
	ExpectRefusedOver("missing");
}

TEST_F(FPluginDependencies, AProjectThatDisablesComposureRefusesThePluginBeforeAnyModuleLoads)
{
	std::ofstream(Root / "project" / "Probe.uproject") << R"({"FileVersion": 3, "Plugins": [{"Name": "Composure", "Enabled": false}]})";

	EXPECT_NE(RunEditor({}), 0);
	ExpectRefusedOver("disabled by the project");
}

TEST_F(FPluginDependencies, WithEveryDeclaredPluginEveryModuleOfTheDescriptorLoads)
{
	EXPECT_EQ(RunEditor({}), 0) << Transcript();
	// The sync manager's start-up scan tries every card's timecode in turn; this machine has none,
	// so each card it reaches logs that it found no configuration.
	std::vector<std::string> Errors = ErrorLines();
	std::erase_if(Errors, [](const std::string& Line) { return Line.find("No valid configuration was for an") != std::string::npos; });
	EXPECT_TRUE(Errors.empty()) << Transcript();
	EXPECT_NE(Transcript().find("[editor] editor module loaded after the runtime module"), std::string::npos) << Transcript();
	EXPECT_NE(Transcript().find("[editor] rendering module loaded, material expressions VantorAnamorphicPreprocess and VantorLensDistortion registered"), std::string::npos)
		<< Transcript();
}
