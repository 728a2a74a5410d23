#pragma once

#include <cstddef>

// Full keyframe blocks for the frame's thread, written through once by a thread of their own: the
// first write to fresh memory faults its pages in, and on a virtual machine a fault now and then
// waits for the host to back a whole batch of them, hundreds of microseconds on the frame.
namespace Tessaly
{

constexpr size_t KeyFrameBlockBytes = size_t{64} << 10;

// Starts the reserve's thread, where a pause does not matter; the first block taken would
// otherwise start it.
void PrepareKeyFrameBlocks();

// KeyFrameBlockBytes of memory, freed with ::operator delete: a block written through when one is
// ready, else a fresh one. Never waits on the reserve's thread.
void* TakeKeyFrameBlock();

}
