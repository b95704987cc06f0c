// Names looked up ahead, all at once, so that the kernel's name cache holds them. The first
// lookup of a name in a folder searches the folder's blocks with the folder locked for
// reading; a rename into that folder must wait for every such reader. A parallel batch's
// workers look up each source's backup name (most of them missing) while the batch renames
// into the same folder: looked up before the batch begins, those lookups find the cache's
// answer (a missing name is kept as missing too) and leave the folder's lock alone.
#pragma once

#include <string>
#include <vector>

namespace tolmar {

// Looks up every name once (as lstat does), on up to threads threads at once, and returns
// when all are done: its threads have ended then, so a fork after it is safe. What the
// lookups find is not kept: only the kernel's cache changes.
void WarmNameCache(const std::vector<std::string>& names, int threads);

}  // namespace tolmar
