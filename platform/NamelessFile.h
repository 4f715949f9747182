#pragma once
// Files that have no name: they go with their last descriptor, however the program ends (a crash,
// a kill, an end that does not wait for a thread still writing), and nothing is left in the folder.

namespace corvane {

// Opens a new empty file in the folder of the descriptor dir, for reading and writing, closed on
// exec, with no name (O_TMPFILE). On a file system without such files it is made under a fresh
// name (prefix, the process's id and a random part; O_EXCL, so no one else's file is taken) and
// unnamed at once. The descriptor, or -1 with errno set to the system's reason.
int openNamelessFile(int dir, const char* prefix);

} // namespace corvane
