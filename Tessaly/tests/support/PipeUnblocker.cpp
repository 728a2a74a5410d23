/*
 * Keeps a thread opening and closing the pipe's write end, without blocking, until the destructor
 * sets the flag and joins it.
 */
#include "support/PipeUnblocker.h"

#include <fcntl.h>
#include <unistd.h>

namespace TessalyTest
{

// The thread reads done as soon as it starts, so done must stay declared before it in the class.
PipeUnblocker::PipeUnblocker(const std::filesystem::path& pipe)
    : thread([this, pipe] {
          while (!done)
          {
              // Succeeds only while a reader has the pipe open.
              const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (writer >= 0)
                  ::close(writer);
              std::this_thread::yield();
          }
      })
{
}

PipeUnblocker::~PipeUnblocker()
{
    done = true;
    thread.join();
}

}
