/*
 * Builds a shell command line from quoted arguments, runs it through popen and reads its output to
 * the end before collecting the exit code.
 */
#include "ToolRun.h"

#include <sys/wait.h>

#include <cstdio>

namespace
{
	std::string QuotedForShell(const std::string& Argument)
	{
		std::string Quoted = "'";
		// A single quote ends the quoted text, adds an escaped quote and opens it again: it's
		// becomes 'it'\''s'.
		for (const char Char : Argument) Quoted += Char == '\'' ? std::string("'\\''") : std::string(1, Char);
		return Quoted + "'";
	}
}

FToolRun RunTool(const std::vector<std::string>& Arguments)
{
	std::string Command;
	for (const std::string& Argument : Arguments) Command += QuotedForShell(Argument) + " ";
	Command += "2>&1";
	FToolRun Run;
	FILE* Pipe = popen(Command.c_str(), "r");
	if (!Pipe) return Run;
	char Buffer[4096];
	size_t Read = 0;
	while ((Read = fread(Buffer, 1, sizeof(Buffer), Pipe)) > 0) Run.Output.append(Buffer, Read);
	const int Status = pclose(Pipe);
	Run.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
	return Run;
}
