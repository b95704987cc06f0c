// The pending result of file operations: DOS-style result codes mapped from errno, kept
// until IOResult fetches them, and turned into an abort of the run by CheckIOResult. Each
// thread has its own pending result.
#pragma once

#include <string>

namespace tolmar {

// DOS result codes, mapped from errno.
enum DosResult : int {
  DosOK = 0,
  DosFileNotFound = 2,
  DosPathNotFound = 3,
  DosTooManyOpenFiles = 4,
  DosAccessDenied = 5,
  DosReadError = 100,
  DosWriteError = 101,
  DosFileNotOpen = 103,
};

// Fetches and clears the pending result of the last failed file operation (0 when none).
int IOResult();
// Records a result; a pending failure is kept until fetched (a later one does not hide it).
void SetIOResult(int code);
int DosResultFromErrno(int error);

// The results of a failed open of name, a failed read and a failed write. File not found
// and path not found are one errno here; DOS tells them apart by the directory.
int OpenResult(int error, const std::string& name);
int ReadResult(int error);
int WriteResult(int error);

// Fetches and clears the pending result of the last file operation. On failure aborts
// with File_Err and "<operation> -- IOResult = <code>" and returns true.
bool CheckIOResult(const std::string& operation);

}  // namespace tolmar
