// The names of the temporary files a replacement writes beside its target (or in a folder of
// its process's own there). Each carries the process id of the process that made it, so
// that the files a batch worker was writing when it was lost (it crashed or was killed, and
// removed nothing) can be found and removed by the program that ran it, and only those.
#pragma once

#include <string>

namespace tolmar {

// The mkstemp pattern of a temporary file this process makes in directory (a name ending
// in '/', or empty for the current one): ".tolmar-<pid>-XXXXXX". It is short, whatever the
// target's length: a name near the file system's limit of 255 bytes must still have a
// temporary file beside it. It begins with '.', so that directory searches pass over it.
std::string TemporaryNamePattern(const std::string& directory);

// The name of the folder of process pid's own in a directory (OwnTemporaryFolder):
// ".tolmar-<pid>", apart from every temporary file's name (those end in "-XXXXXX").
std::string OwnTemporaryFolderName(int pid);

// Removes, in the folder open as the descriptor folder, every regular file named as a
// temporary file of process pid, and process pid's own folder there with every such file
// in it (a folder that holds anything else stays), and nothing else. Safe in a signal
// handler: system calls only, no allocation.
void RemoveTemporaryFilesOf(int folder, int pid);
// Only the second part of that: process pid's own folder in folder, with its temporary
// files in it.
void RemoveOwnTemporaryFolderOf(int folder, int pid);

}  // namespace tolmar
