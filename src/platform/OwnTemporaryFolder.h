// A folder of a process's own for the temporary files it writes for targets in one
// directory (a batch worker's, in the sources' folder). Making a file takes its folder's
// lock for writing, as does a rename into that folder: where many workers made their files
// beside their targets, the batch's renames into place waited for the workers' makes. In a
// folder of its own, inside the targets' folder (so on the same file system, which a rename
// needs), a worker's makes keep out of the way of the renames into the targets' folder.
#pragma once

#include <string>

namespace tolmar {

// Makes this process's own folder in directory (a name ending in '/', or empty for the
// current one): ".tolmar-<pid>", open to this user only. Only the first call of a process
// tries; false when there is none (it could not be made: a folder that may not be written,
// a full disk, the name taken). From then on BeginReplacement makes the temporary files of
// targets in that directory in it.
bool MakeOwnTemporaryFolder(const std::string& directory);

// The directory in which a temporary file of a target in directory (a name ending in '/',
// or empty) is made: this process's own folder where it has one in that directory, however
// named, else directory itself.
std::string TemporaryFolderFor(const std::string& directory);

// True when name is that of a file in this process's own folder (as TemporaryFolderFor
// gave it): only this process makes files there.
bool InOwnTemporaryFolder(const std::string& name);

// Removes this process's own folder with the temporary files of this process still in it
// (the files the batch did not rename into place); a folder that holds anything else stays.
// The removed folder is let go of (its block given back) only as the process exits. A later
// MakeOwnTemporaryFolder tries again.
void RemoveOwnTemporaryFolder();

}  // namespace tolmar
