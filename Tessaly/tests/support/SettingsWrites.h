#pragma once

namespace TessalyTest
{

// The settings files are written by the core's writer thread, and their callbacks fire in a frame
// after the write. Runs frames, as a host does, until the writer has written or failed every state
// the stores hold and the frames have fired the callbacks of the written ones. False after a while.
bool FramesUntilSettingsWritten();

}
