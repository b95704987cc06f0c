// Errors a real file system gives for each kind of operation.
#include "FileFaultKinds.h"

#include <cerrno>

namespace tolmar::test {

const std::vector<FileFaultKind>& FileFaultKinds() {
  static const std::vector<FileFaultKind> kinds = {
      {FileOperation::Open, "open", EACCES},    {FileOperation::Read, "read", EIO},
      {FileOperation::Write, "write", ENOSPC},  {FileOperation::Close, "close", EIO},
      {FileOperation::Rename, "rename", EXDEV}, {FileOperation::Fsync, "fsync", EIO},
  };
  return kinds;
}

}  // namespace tolmar::test
