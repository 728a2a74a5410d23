/*
 * Drives an editor in a child process through lines of text: a command is written to it, then its
 * output is read until the expected answer or a timeout. Calls therefore block, and a test
 * advances the editor only by asking for frames.
 */
#include "MultiUserEditors.h"

#include <fstream>
#include <sstream>

FMultiUserEditor::FMultiUserEditor(const std::filesystem::path& Root, const std::string& Name, const std::string& Session, bool bOperator, int FrameRate, bool bConfigUnderHome,
	const std::vector<std::string>& Limits)
	: Project(Root / Name / "project"), UserFolder(bConfigUnderHome ? Root / Name / ".config" : Root / Name / "user")
{
	std::filesystem::create_directories(Project);
	std::filesystem::create_directories(UserFolder);
	std::vector<std::string> Arguments = {VANTOR_EDITOR_PROGRAM, "--project", Project.string(), "--script", "--rate", std::to_string(FrameRate)};
	if (!Session.empty()) Arguments.insert(Arguments.end(), {"--session", Session});
	if (bOperator) Arguments.push_back("--operator");
	const std::string Config = bConfigUnderHome ? std::string() : UserFolder.string();
	const std::vector<std::string> Environment = {"APPDATA=" + Config, "appdata=" + Config, "XDG_CONFIG_HOME=" + Config, "HOME=" + (Root / Name).string(),
		"UE_PROJECT_DIR=" + Project.string() + "/"};
	Process = std::make_unique<FChildProcess>(UnderLimits(Limits, Arguments), Environment);
	std::string Line;
	// The awaited line depends on whether a session was given; if it does not come within 60
	// seconds, IsReady stays false.
	bReady = Process->ReadUntil(Session.empty() ? "ready alone" : "ready joined", Line, 60.0);
}

void FMultiUserEditor::Frames(int Count)
{
	Command("frames " + std::to_string(Count), "frames done");
}

std::string FMultiUserEditor::Command(const std::string& Line, const std::string& AnswerPrefix)
{
	Process->WriteLine(Line);
	std::string Answer;
	// An empty string means that no answer came, which callers use to notice an editor that has
	// died.
	return Process->ReadUntil(AnswerPrefix, Answer, 60.0) ? Answer : std::string();
}

std::string FMultiUserEditor::State(const std::string& Field)
{
	std::istringstream Words(Command("state", "state "));
	std::string Word;
	// The word must begin with the field and "=", so "authority" finds "1" in "authority=1" but
	// does not match a longer field name.
	while (Words >> Word)
		if (Word.rfind(Field + "=", 0) == 0) return Word.substr(Field.size() + 1);
	return {};
}

bool FMultiUserEditor::Logged(const std::string& Text) const
{
	// Searches only lines already collected and reads nothing new, so run frames first.
	for (const std::string& Line : Process->Seen)
		if (Line.find(Text) != std::string::npos) return true;
	return false;
}

int FMultiUserEditor::Quit()
{
	Process->WriteLine("quit");
	return Process->CloseAndWait(60.0);
}

std::string ReadWholeFile(const std::filesystem::path& Path)
{
	std::ifstream File(Path, std::ios::binary);
	std::ostringstream Bytes;
	// A missing file and an empty one both give an empty string.
	Bytes << File.rdbuf();
	return Bytes.str();
}

void WriteWholeFile(const std::filesystem::path& Path, const std::string& Bytes)
{
	std::filesystem::create_directories(Path.parent_path());
	// The temporary stream closes at the end of this statement, so the bytes are written out
	// before the function returns.
	std::ofstream(Path, std::ios::binary | std::ios::trunc) << Bytes;
}
