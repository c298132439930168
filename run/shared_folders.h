// Following a path that the user names, in folders that other users share
// (sticky and world-writable, as /tmp): there anyone may plant a link or a
// file under a name that someone else is about to write. The kernel's
// fs.protected_symlinks and fs.protected_regular refuse those, but they may
// be off; this walks the path itself and applies the same rule either way.
#pragma once

#include <sys/stat.h>

#include <string>

// True for a folder that other users share: sticky and world-writable.
bool IsSharedFolder(const struct stat& folder);

// True when a link or file in `folder` may be trusted: the folder is not
// shared, or the entry is ours, or it belongs to the folder's owner.
bool TrustedIn(const struct stat& folder, const struct stat& entry);

// Where a path ends, every link on the way followed.
struct PATH_END {
  int folder = -1;          // the last folder, opened O_PATH; the caller closes it
  struct stat folderStat = {};
  std::string folderPath;   // a path to that folder: "" or ending in "/"
  std::string name;         // the last name, in that folder
  bool exists = false;      // `name` is there (never a link: links are followed)
  struct stat fileStat = {};
};

// Follows `path` one name at a time, without letting the kernel follow a
// link. A link in a shared folder is followed only when TrustedIn allows
// it; one that it does not allow ends the walk with EACCES. A missing last
// name is no failure: it is the file to be made; a folder there is EISDIR.
// False, with errno set and nothing left open, when the path cannot be
// followed.
bool FollowPath(const std::string& path, PATH_END& end);
