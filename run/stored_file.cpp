#include "run/stored_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "run/cleanup.h"
#include "run/shared_folders.h"

namespace {

// Six letters that nobody can guess, so that nobody can take the name first.
std::string randomLetters() {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6];
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long mixed = static_cast<unsigned long>(now.tv_nsec) * 2654435761u ^ static_cast<unsigned long>(getpid());
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(mixed >>= 5);
  }
  std::string text;
  for (unsigned char b : bytes) text += letters[b % 36];
  return text;
}

// A new file beside the stored one, "." NAME ".vorn-" and six letters; only
// we may open it until it is complete.
int makeTemporary(STORED_FILE& file) {
  const std::string stem = "." + file.name.substr(0, 200) + ".vorn-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = stem + randomLetters();
    int fd = openat(file.folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) {
      if (fd >= 0) file.temporary = name;
      return fd;
    }
  }
  return -1;
}

// The old file itself, emptied, where its folder takes no new file.
int openInPlace(const STORED_FILE& file, const struct stat& old) {
  int fd = openat(file.folder, file.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  const bool same = fstat(fd, &st) == 0 && st.st_dev == old.st_dev && st.st_ino == old.st_ino;
  if (same && ftruncate(fd, 0) == 0) return fd;
  const int saved = same ? errno : EAGAIN;
  close(fd);
  errno = saved;
  return -1;
}

mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0664 & ~mask;
}

bool refuse(STORED_FILE& file, int number) {
  if (file.folder >= 0) close(file.folder);
  file = STORED_FILE();
  errno = number;
  return false;
}

}  // namespace

bool OpenStoredFile(const std::string& path, STORED_FILE& file) {
  file = STORED_FILE();
  PATH_END end;
  if (!FollowPath(path, end)) return false;
  file.folder = end.folder;
  file.name = end.name;
  const struct stat& old = end.fileStat;
  if (end.exists && !S_ISREG(old.st_mode)) return refuse(file, EPERM);
  if (end.exists && !TrustedIn(end.folderStat, old)) return refuse(file, EACCES);
  // A file we may not write keeps its text, as it would if it were opened
  // for writing; the open changes nothing.
  if (end.exists) {
    const int probe = openat(file.folder, file.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) return refuse(file, errno);
    close(probe);
  }
  file.mode = end.exists ? old.st_mode & 0777 : newFileMode();
  if (end.exists && old.st_gid != getegid()) file.group = old.st_gid;
  // Someone else's file that we may write (the folder owner's in a shared
  // folder, a colleague's elsewhere) stays theirs: it is written in place.
  const bool ours = !end.exists || old.st_uid == geteuid();
  if (ours) file.fd = makeTemporary(file);
  if (file.fd >= 0) {
    file.registered = end.folderPath + file.temporary;
    RegisterRunFile(file.registered);
    return true;
  }
  // A folder we may not write in is no folder that others share.
  const bool noRoom = ours && (errno == EACCES || errno == EPERM) && !IsSharedFolder(end.folderStat);
  if (end.exists && (!ours || noRoom)) file.fd = openInPlace(file, old);
  return file.fd >= 0 || refuse(file, errno);
}

bool FinishStoredFile(STORED_FILE& file, bool written) {
  HoldEndSignals(true);
  bool done = written;
  int error = 0;
  if (file.temporary.empty()) {
    if (!done) ftruncate(file.fd, 0);  // a half-written program is worse than none
  } else if (done) {
    if (file.group != static_cast<gid_t>(-1)) {
      int ignored = fchown(file.fd, -1, file.group);  // only a member of the group may
      (void)ignored;
    }
    if (fchmod(file.fd, file.mode) != 0) done = false, error = errno;
  }
  if (close(file.fd) != 0 && done) done = false, error = errno;
  if (!file.temporary.empty()) {
    if (done && renameat(file.folder, file.temporary.c_str(), file.folder, file.name.c_str()) != 0)
      done = false, error = errno;
    if (!done) unlinkat(file.folder, file.temporary.c_str(), 0);
    KeepRunFile(file.registered);
  }
  close(file.folder);
  file = STORED_FILE();
  HoldEndSignals(false);
  errno = error;
  return done;
}
