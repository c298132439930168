// Which run a run's private folder belongs to, so that the folder of a run
// that was killed outright (SIGKILL, a crash, a power cut while /tmp
// lived on) is removed by a later run instead of staying for good.
//
// The folder holds a file "owner": the owner's pid, the start time of its
// process and its pid namespace. The owner is gone when no process of that
// pid has that start time, so a pid that the system gave to someone else
// does not pass for it; a folder of another pid namespace (a container
// sharing /tmp) is never judged. The file appears under its name only
// once it is complete.
#pragma once

#include <string>

// Puts the locked "owner" file into `folder` (no "/" at its end), which
// this process has just made. False, with errno set, when it cannot; the
// folder then works as before, only no later run would remove it.
bool ClaimRunFolder(const std::string& folder);

// Removes every folder in `parent` whose name is `prefix` and six more
// characters, that belongs to this user, holds an "owner" file and whose
// owner is gone, with what is in it. Folders without an owner file (made
// by a vorn that did not write one) are left alone.
void RemoveAbandonedRunFolders(const char* parent, const char* prefix);
