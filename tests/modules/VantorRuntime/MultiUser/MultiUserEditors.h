// Editors of one multi-user session, each a vantor-editor process in scripted mode with a
// project and per-user folder of its own, joined to a session server started for the test.
#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

class FMultiUserEditor
{
public:
	// Without a session address the editor runs alone. Its frames are 1 / FrameRate seconds.
	// Its per-user folder is named by APPDATA, or with bConfigUnderHome only by HOME (the
	// folder's ".config"), with APPDATA, appdata and XDG_CONFIG_HOME empty.
	// Limits are prlimit's options for the process ("--fsize=4194304").
	FMultiUserEditor(const std::filesystem::path& Root, const std::string& Name, const std::string& Session, bool bOperator, int FrameRate = 30,
		bool bConfigUnderHome = false, const std::vector<std::string>& Limits = {});
	bool IsReady() const { return bReady; }
	// Runs frames and waits for them.
	void Frames(int Count);
	// The answer line of a command.
	std::string Command(const std::string& Line, const std::string& AnswerPrefix);
	// A field of the state line ("authority", "camera" ...).
	std::string State(const std::string& Field);
	// Whether the editor logged a line containing Text so far.
	bool Logged(const std::string& Text) const;
	// Its exit status; -1 when it was killed.
	int Quit();

	std::filesystem::path Project;
	std::filesystem::path UserFolder;
	// The core's per-user settings file under this editor's per-user folder.
	std::filesystem::path GlobalSettings() const { return UserFolder / "Corvel" / "Vantor" / "GlobalSettings.cfg"; }

private:
	std::unique_ptr<FChildProcess> Process;
	bool bReady = false;
};

// Runs frames on every editor until Done holds or twenty seconds pass.
template <typename... Editors>
bool FramesUntil(const std::function<bool()>& Done, Editors&... AllEditors)
{
	for (int Round = 0; Round < 400; ++Round)
	{
		if (Done()) return true;
		(AllEditors.Frames(3), ...);
	}
	return Done();
}

std::string ReadWholeFile(const std::filesystem::path& Path);
void WriteWholeFile(const std::filesystem::path& Path, const std::string& Bytes);
