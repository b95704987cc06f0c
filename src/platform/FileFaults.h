// A test switch in the file services: the n-th open, read, write, close, rename, fsync (or
// start of a file's writeback) or sync of a whole file system from now on fails with a
// chosen error, so that tests can make every step of a run fail in turn and check that no
// user text is lost. Off unless a test turns it on.
#pragma once

#include <string>

namespace tolmar {

enum class FileOperation { Open, Read, Write, Close, Rename, Fsync, SyncFs };
constexpr int FileOperationKinds = 7;

// Counts the operations of every kind from zero and makes the n-th (1-based) operation of
// kind fail with error (an errno value such as EIO or ENOSPC); n = 0 injects nothing.
void InjectFileFault(FileOperation kind, int n, int error);
// Counts from zero again, injecting nothing.
void ResetFileFaults();
// The operations of kind since the last inject or reset.
int FileOperationCount(FileOperation kind);
// The name the injected failure hit ("" before it happened).
std::string InjectedFaultName();

// For the file services, before each operation of kind on name: true when this one must
// fail; errno then holds the chosen error.
bool FileFaultDue(FileOperation kind, const std::string& name);

}  // namespace tolmar
