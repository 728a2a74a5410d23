// What the test program does when run with LeaveTheEditorRunningFlag: it starts a headless editor
// with the core and the runtime behaviour, runs frames and returns without shutting anything
// down, as a test that stops halfway leaves them.
#pragma once

inline constexpr const char* LeaveTheEditorRunningFlag = "--leave-the-editor-running";

int LeaveTheEditorRunning();
