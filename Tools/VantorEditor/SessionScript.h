// The editor program's scripted mode for multi-user runs: it joins a session and then follows
// commands on standard input, one a line, answering each with one line:
//   frames <n>          runs n editor frames        -> "frames done"
//   serve               answers "serving", then runs frames as an editor left alone does (one
//                       as soon as other editors' events are queued, else one a tenth of a
//                       second) until the next line comes (which is then followed as a command)
//   until <Node> <Text> runs frames as serve does until the library node returns Text, at most
//                       twenty seconds
//                                                    -> "until met" or "until timeout"
//   join <host:port>    joins that session          -> "join joined" or "join refused"
//   node <Name>         runs a library node          -> "node <Name> <return value as text>"
//   tracker <x> <y> <z> moves the Custom tracker      -> "tracker moved"
//   state               prints what tests compare    -> "state authority=<0|1> ... camera=<x>,<y>,<z> ..."
//   leave               leaves the session           -> "left"
//   quit                ends the run
#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct FSessionScriptOptions
{
	std::string Session;
	bool bOperator = false;
	bool bSyncViewport = false;
	double FrameDelta = 1.0 / 30.0;
};

// Frame runs one editor frame with the editor module's duties.
// Describe writes the multi-user integration's state.
int RunSessionScript(const FSessionScriptOptions& Options, const std::function<void()>& Frame, void (*Describe)(char*, std::size_t));
