// The kinds of file operation the fault sweeps make fail, each with the error it fails with
// and its name for the trace of a failing case.
#pragma once

#include <vector>

#include "platform/FileFaults.h"

namespace tolmar::test {

struct FileFaultKind {
  FileOperation operation;
  const char* name;
  int error;  // errno
};

// Every kind of FileOperation that writing one file goes through, in its order (the sync of
// a whole file system, which only a batch with workers does, has tests of its own).
const std::vector<FileFaultKind>& FileFaultKinds();

}  // namespace tolmar::test
