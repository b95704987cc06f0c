// What happens when the program is stopped from outside: no half-written temporary file is
// left behind, and a write past the file-size limit is a write error like a full disk.
#pragma once

#include <signal.h>

#include <string>

namespace tolmar {

// Ignores SIGXFSZ, so that a write past the file-size limit fails with a result code
// instead of killing the program, and makes SIGINT, SIGTERM and SIGHUP remove every
// registered temporary file and end the program with exit code 1 ("ExitCode 1" on the
// console). Part of program start-up.
void InstallStopSignalHandlers();

// Registers a temporary file for removal when a stop signal arrives; returns its slot, or
// -1 when every slot is taken (the file is then not removed by a signal). Safe to call
// from several threads.
int RegisterTemporaryFile(const std::string& name);
// Holds the stop signals back for its lifetime (they arrive when it ends): a file created
// and registered inside it is never left unregistered by a signal between the two. Holds
// nest: one inside another changes nothing, and the outermost lets the signals through.
class StopSignalsHeld {
 public:
  StopSignalsHeld();
  ~StopSignalsHeld();
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  bool outermost_;
  sigset_t previous_;  // the signal mask before the outermost hold
};

// Forgets a registered file (once it is renamed, removed, or kept on purpose); -1 is
// ignored.
void UnregisterTemporaryFile(int slot);

// Registers a helper process (a batch worker) that a stop signal lets end by itself: the
// handler closes channel, the helper's sign to end, and waits for pid before the program
// ends, so that the helper has removed its own temporary files by then. A helper that ended
// otherwise (it crashed or was killed) removed nothing: the handler removes its temporary
// files in folder (a descriptor; -1: none), its own folder there too. Returns its slot, or
// -1 when every slot is taken. Safe to call from several threads.
int RegisterHelperProcess(int pid, int channel, int folder = -1);
// A helper the program has waited for that did not end by its own normal exit: a stop
// signal no longer waits for it but removes its temporary files in its folder. Its slot
// stays taken until UnregisterHelperProcess. -1 is ignored.
void NoteHelperLost(int slot);
// Forgets a helper (before its channel is closed by the program itself); -1 is ignored.
void UnregisterHelperProcess(int slot);

// For a helper process: the stop signals are ignored; it ends when its channel closes
// (the program's handler closes it), after removing what it wrote.
void IgnoreStopSignals();

}  // namespace tolmar
