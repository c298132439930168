#include "run/run_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "run/cleanup.h"
#include "run/folder_owner.h"
#include "run/shared_folders.h"

namespace {

// Process-wide: one private folder a process, made once; the end-signal
// handler empties and removes it (run/cleanup holds its path for that).
std::string Folder;

const char* const FOLDER_TEMPLATES[] = {"/tmp/temp-vorn-XXXXXX", "temp-vorn-XXXXXX"};

}  // namespace

std::string MakeOwnRunFolder() {
  for (const char* pattern : FOLDER_TEMPLATES) {
    char path[32];
    strcpy(path, pattern);
    if (!mkdtemp(path)) continue;
    ClaimRunFolder(path);
    return std::string(path) + "/";
  }
  return "";
}

void RemoveOwnRunFolder(const std::string& folder) {
  if (folder.empty()) return;
  RemoveRunFilesIn(folder);
  const int saved = errno;
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    EmptyRunFolder(fd);
    close(fd);
  }
  rmdir(folder.c_str());
  errno = saved;
}

const std::string& RunFolder() {
  for (const char* pattern : FOLDER_TEMPLATES) {
    if (!Folder.empty()) break;
    char path[32];
    strcpy(path, pattern);
    // Made, claimed and recorded as one step, so that no end of the run
    // misses it.
    HoldEndSignals(true);
    const bool made = mkdtemp(path) != nullptr;
    const int saved = errno;
    if (made) ClaimRunFolder(path), RegisterRunFolder(path);
    HoldEndSignals(false);
    errno = saved;
    if (made) Folder = std::string(path) + "/";
    // What runs killed outright left in /tmp goes now.
    if (made && path[0] == '/') RemoveAbandonedRunFolders("/tmp", "temp-vorn-");
  }
  return Folder;
}

bool CreateRunFile(const std::string& name) {
  HoldEndSignals(true);
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd >= 0) RegisterRunFile(name);
  const int saved = errno;
  HoldEndSignals(false);
  if (fd >= 0) close(fd);
  errno = saved;
  return fd >= 0;
}

namespace {

// The name's file, found as run/shared_folders.h allows, opened without
// following a link and checked again once open: a name someone put there
// since it was looked at is no name of theirs to write.
int openUsersFile(const std::string& name) {
  PATH_END end;
  if (!FollowPath(name, end)) return -1;
  int fd = openat(end.folder, end.name.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0664);
  const int saved = errno;
  struct stat st;
  const bool fits = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && TrustedIn(end.folderStat, st);
  close(end.folder);
  if (fits) return fd;
  if (fd >= 0) close(fd);
  errno = fd >= 0 ? EPERM : saved;
  return -1;
}

}  // namespace

int OpenToWrite(const std::string& name, WRITE_KIND kind) {
  const bool own = kind == WRITE_OWN_FILE;
  int fd = own ? open(name.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0600)
               : openUsersFile(name);
  if (fd < 0) return -1;
  // A file that someone else owns, or reaches by a second link, could be
  // read or changed by them while the evaluator has yet to read it.
  struct stat st;
  const bool fits = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    (!own || (st.st_uid == geteuid() && st.st_nlink == 1));
  if (fits && ftruncate(fd, 0) == 0) return fd;
  const int saved = fits ? errno : EPERM;
  close(fd);
  errno = saved;
  return -1;
}
