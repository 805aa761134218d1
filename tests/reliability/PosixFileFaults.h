#pragma once

#include "SampleFileFaults.h"

namespace reliability {

// Faults of 1.ima that only a POSIX system makes: special files, links, another process's
// write, the file's permissions.
Held Fifo();                       // a named pipe nobody writes
Held ListeningSocket();            // a Unix socket, listening
Held Symlink(const char* Target);  // a symbolic link to Target
Held HeldOpenForWriting();         // a full file another process has open for writing
Held Unreadable();                 // a full file without read permission

}  // namespace reliability
