// The run's private folder, and the safe ways to open the files vorn writes.
//
// Every file that vorn names itself (the temporary program file, the test
// files of its candidates, a predicate file for the evaluator) lives in the
// run's private folder: made with mkdtemp, mode 0700, so that no other user
// can list it, plant a name in it or read a file in it, as anyone can in
// /tmp itself. To add a file of your own to a run:
//
//   const std::string& folder = RunFolder();      // "" when none could be made
//   std::string name = folder + "temp..._SIDE.vorn";
//   if (!CreateRunFile(name)) ...                 // "Could not open file NAME. Aborting."
//   int fd = OpenToWrite(name, WRITE_OWN_FILE);    // then write and close it
//   ...
//   RemoveRunFile(name);                          // run/cleanup.h, when done with it
//
// A file made by CreateRunFile is registered (RegisterRunFile, run/cleanup.h)
// and goes at every end of the run, a signal or an internal error included;
// the folder goes then too, with whatever is still in it.
#pragma once

#include <string>

// The folder's path with a "/" at its end: "/tmp/temp-vorn-XXXXXX/", made on
// the first call; in the working directory ("temp-vorn-XXXXXX/") when /tmp
// cannot take it; empty, with errno set, when neither can. Later calls
// return the first call's folder, or retry when it failed.
const std::string& RunFolder();

// Creates `name` exclusively, mode 0600 (a name already there, a link
// included, is never opened), and registers it for removal at every end.
// False, with errno set, when it cannot.
bool CreateRunFile(const std::string& name);

// A run that shares its process with others (a library caller's) has a
// private folder of its own, made and claimed as RunFolder's is but not
// the process's: the process's end signals do not remove it, the run does.
// Its path with a "/" at its end; empty, with errno set, when none can be
// made.
std::string MakeOwnRunFolder();
// Removes such a folder with whatever is still in it, its files' entries
// in the table of run files (run/cleanup.h) included.
void RemoveOwnRunFolder(const std::string& folder);

enum WRITE_KIND {
  WRITE_OWN_FILE,   // vorn's own: never through a link; mode 0600 when made here;
                    // refused unless a regular file of this user with one link
  WRITE_USERS_FILE  // a file the user names: links followed by the rule of
                    // run/shared_folders.h, mode 0664 when made here; refused
                    // unless a regular file, in a shared folder the user's or
                    // the folder owner's. The "-f=" program is written
                    // another way (run/stored_file.h).
};

// Opens `name` for writing, made when missing, and empties it once it has
// passed the checks of its kind; nothing that is not a regular file is ever
// emptied or waited on (no open blocks on a FIFO). -1, with errno set, when
// it cannot be opened or is refused.
int OpenToWrite(const std::string& name, WRITE_KIND kind);
