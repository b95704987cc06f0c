// How a batch shares its sources among worker processes. Workers reformat sources ahead
// into memory; the batch writes every result itself, in name order. A source may only be
// reformatted ahead when nothing the batch writes before its turn can change what its run
// reads: the batch therefore keeps to one worker where the program's own files are among
// the sources or where the style lets one run's spellings carry into the next, and a source
// that is the backup of an earlier source waits until every source before it is done.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/DirectorySearch.h"

namespace tolmar {

struct BatchWorkPlan {
  int Workers = 1;
  // Ascending: the sources no worker starts; each is reformatted at its turn by the batch
  // itself, after every source before it is done, and workers go on after it.
  std::vector<std::size_t> WaitPoints;
  // One per source when workers run: true where a worker may also write the source's
  // backup and replacement ahead, into temporary files the batch renames into place at the
  // source's turn. False for a wait point and where the backup is a file that an earlier
  // source or its backup names (then whether it exists, or what it holds, may change
  // before the source's turn).
  std::vector<bool> FilesPrepared;
};

// The plan for the sources names (as listed, in name order) of directory (as searched,
// ending with its separator or empty): all available processors unless oneWorker. matches,
// when given, are the search's records of names (one for each, in the same order): the files
// the sources are, as the search found them, are not asked for again.
BatchWorkPlan PlanBatchWork(const std::string& directory, const std::vector<std::string>& names,
                            bool oneWorker, const std::vector<SearchRecord>* matches = nullptr);

}  // namespace tolmar
