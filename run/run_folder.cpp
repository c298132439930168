#include "run/run_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "run/cleanup.h"

namespace {

std::string Folder;
// The same path without its "/", for a signal handler; set once.
char FolderPath[PATH_MAX];

const char* const FOLDER_TEMPLATES[] = {"/tmp/temp-vorn-XXXXXX", "temp-vorn-XXXXXX"};

// Removes what the folder holds: its files, links and empty folders (vorn
// puts nothing deeper there). Entries removed while a listing is read may
// make it skip others, so it lists again until nothing is left to remove.
void emptyFolder(int folder) {
  alignas(8) char listing[4096];
  for (int pass = 0; pass < 64; ++pass) {
    bool removed = false;
    lseek(folder, 0, SEEK_SET);
    ssize_t got;
    while ((got = getdents64(folder, listing, sizeof listing)) > 0) {
      for (ssize_t at = 0; at < got;) {
        const struct dirent64* entry = reinterpret_cast<const struct dirent64*>(listing + at);
        at += entry->d_reclen;
        const char* name = entry->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
        if (unlinkat(folder, name, 0) == 0 || unlinkat(folder, name, AT_REMOVEDIR) == 0) removed = true;
      }
    }
    if (!removed) return;
  }
}

}  // namespace

const std::string& RunFolder() {
  for (const char* pattern : FOLDER_TEMPLATES) {
    if (!Folder.empty()) break;
    char path[32];
    strcpy(path, pattern);
    // Made and recorded as one step, so that no end of the run misses it.
    HoldEndSignals(true);
    const bool made = mkdtemp(path) != nullptr;
    const int saved = errno;
    if (made) strcpy(FolderPath, path);
    HoldEndSignals(false);
    errno = saved;
    if (made) Folder = std::string(path) + "/";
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

int OpenToWrite(const std::string& name, WRITE_KIND kind) {
  const bool own = kind == WRITE_OWN_FILE;
  const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (own ? O_NOFOLLOW : 0);
  int fd = open(name.c_str(), flags, own ? 0600 : 0664);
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

void RemoveRunFolder() {
  if (!FolderPath[0]) return;
  int saved = errno;
  int folder = open(FolderPath, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder >= 0) {
    emptyFolder(folder);
    close(folder);
  }
  if (rmdir(FolderPath) == 0) FolderPath[0] = 0;
  errno = saved;
}
