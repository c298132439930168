// The program file that the user names with "-f=". It may lie in a folder
// that other users share and be reached through links, so the path is
// followed by the rule of run/shared_folders.h, and an existing file there
// is taken only when it is ours or the folder owner's. The new text is
// written into a file of its own beside the old one and takes its name
// only when complete: a failed write or an end of the run leaves the old
// file as it was, and no file is ever written through a name that another
// user could have put there.
//
//   STORED_FILE stored;
//   HoldEndSignals(true);                        // run/cleanup.h
//   bool opened = OpenStoredFile(path, stored);  // "Could not open file" when not
//   HoldEndSignals(false);
//   ... write to stored.fd ...
//   if (!FinishStoredFile(stored, written)) ...  // "Could not write file"
#pragma once

#include <sys/types.h>

#include <string>

struct STORED_FILE {
  int fd = -1;             // the new text goes here
  int folder = -1;         // the folder of the file, opened O_PATH
  std::string name;        // the file's name there
  std::string temporary;   // the new text's name beside it; empty when written in place
  std::string registered;  // the new text's path, removed at any end of the run until it is in place
  mode_t mode = 0664;      // what the file's permission bits are to be
  gid_t group = -1;        // the old file's group, kept where we may; -1: ours
};

// Opens the new text for `path`, with the end signals held: a file made
// beside the one the path leads to (mode 0664 before the umask, or the old
// file's mode and group), registered for removal at any end of the run.
// The old file is emptied and written in place instead when it is someone
// else's that we may write (it stays theirs), or when its folder takes no
// new file (never a shared folder). False, errno set and nothing open,
// when the path is refused or nothing can be opened.
bool OpenStoredFile(const std::string& path, STORED_FILE& file);

// Closes the new text; with `written` it takes the file's place, else it
// goes and the old file stays (one written in place is emptied). True when
// it took the file's place; else nothing of it is left, and errno is set
// when it could not be closed or put in place.
bool FinishStoredFile(STORED_FILE& file, bool written);
