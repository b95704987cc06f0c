// The pending result code of the file services and the abort of a failed operation.
#include "platform/FileResult.h"

#include <cerrno>

#include "core/Abort.h"
#include "platform/FileNames.h"

namespace tolmar {
namespace {

struct FileResultState {
  int pendingResult = 0;
};

// One per thread: a file written on a thread of its own (WrittenAhead) has the results of its
// own steps and never sees or leaves one of the program's.
FileResultState& State() {
  thread_local FileResultState state;
  return state;
}

}  // namespace

int IOResult() {
  const int result = State().pendingResult;
  State().pendingResult = 0;
  return result;
}

void SetIOResult(int code) {
  if (State().pendingResult == 0) State().pendingResult = code;
}

int DosResultFromErrno(int error) {
  switch (error) {
    case 0:
      return DosOK;
    case ENOENT:
      return DosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DosPathNotFound;
    case EMFILE:
    case ENFILE:
      return DosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
    case EBUSY:
      return DosAccessDenied;
    case EBADF:
      return DosFileNotOpen;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return DosWriteError;
    default:
      return DosReadError;
  }
}

int OpenResult(int error, const std::string& name) {
  if (error == ENOENT) {
    const std::string directory = DirectoryPart(name);
    if (!directory.empty() && !IsDirectoryName(directory)) return DosPathNotFound;
  }
  return DosResultFromErrno(error);
}

int ReadResult(int error) {
  const int code = DosResultFromErrno(error);
  return code == DosAccessDenied || code == DosFileNotFound ? code : DosReadError;
}

int WriteResult(int error) {
  const int code = DosResultFromErrno(error);
  return code == DosAccessDenied ? code : DosWriteError;
}

bool CheckIOResult(const std::string& operation) {
  const int result = IOResult();
  if (result == 0) return false;
  AbortRun(AbortCode::File_Err, operation + " -- IOResult = " + std::to_string(result));
  return true;
}

}  // namespace tolmar
