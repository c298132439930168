#include "run/folder_owner.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "run/cleanup.h"

namespace {

const char OWNER_FILE[] = "owner";
const char PENDING_OWNER_FILE[] = "owner.new";

// Up to `size` bytes of a small file, given its folder; false, with errno
// set, when it cannot be read.
bool readSmall(int folder, const char* name, size_t size, std::string& text) {
  const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  text.assign(size, '\0');
  ssize_t got;
  while ((got = read(fd, &text[0], size)) < 0 && errno == EINTR) {}
  const int saved = errno;
  close(fd);
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  errno = saved;
  return got >= 0;
}

enum START { START_FOUND, START_NO_PROCESS, START_UNKNOWN };

// The start time of process `pid` ("self" for us): field 22 of its stat, in
// clock ticks since boot. Only a process that is not there is
// START_NO_PROCESS; a /proc that cannot be read (no descriptor left, say)
// tells nothing.
START startTime(const std::string& pid, std::string& start) {
  std::string stat;
  if (!readSmall(AT_FDCWD, ("/proc/" + pid + "/stat").c_str(), 1024, stat))
    return errno == ENOENT || errno == ESRCH ? START_NO_PROCESS : START_UNKNOWN;
  // The name in parentheses may hold blanks; the fields count from its end.
  size_t at = stat.rfind(')');
  for (int field = 2; at != std::string::npos && field < 22; ++field) at = stat.find(' ', at + 1);
  if (at == std::string::npos) return START_UNKNOWN;
  start = stat.substr(at + 1, stat.find(' ', at + 1) - at - 1);
  return start.empty() ? START_UNKNOWN : START_FOUND;
}

// Our pid namespace, when the /proc we see is that namespace's own (a pid
// namespace made without a /proc of its own sees its parent's, where our
// pids name other processes); "" otherwise.
std::string pidNamespace() {
  char link[64];
  ssize_t got = readlink("/proc/self", link, sizeof link);
  if (got <= 0 || std::string(link, static_cast<size_t>(got)) != std::to_string(getpid())) return "";
  got = readlink("/proc/self/ns/pid", link, sizeof link);
  return got > 0 ? std::string(link, static_cast<size_t>(got)) : "";
}

// "PID START NAMESPACE": this process, and no other; "" when that cannot
// be known, and then no later run is to judge the folder.
std::string ownerText() {
  std::string start;
  const std::string space = pidNamespace();
  if (space.empty() || startTime("self", start) != START_FOUND) return "";
  return std::to_string(getpid()) + " " + start + " " + space + "\n";
}

// True only when the owner named in `text` (the owner file) is known to be
// gone: no process of its pid, or one with another start time. Split by
// hand: a stream's checks can misfire where the process may open no more
// files, which is where an abandoned folder is often met.
bool ownerGone(const std::string& text) {
  const size_t afterPid = text.find(' ');
  const size_t afterStart = afterPid == std::string::npos ? afterPid : text.find(' ', afterPid + 1);
  if (afterStart == std::string::npos) return false;
  const std::string pid = text.substr(0, afterPid);
  const std::string recorded = text.substr(afterPid + 1, afterStart - afterPid - 1);
  std::string space = text.substr(afterStart + 1);
  if (!space.empty() && space.back() == '\n') space.pop_back();
  if (pid.empty() || recorded.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return false;
  if (space.empty() || space != pidNamespace()) return false;
  std::string start;
  const START found = startTime(pid, start);
  return found == START_NO_PROCESS || (found == START_FOUND && start != recorded);
}

// The folder `name` in `parent`, when it is ours and its owner is gone,
// goes with what is in it.
void removeIfAbandoned(int parent, const char* name) {
  const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return;
  struct stat st;
  const bool ours = fstat(folder, &st) == 0 && st.st_uid == geteuid() && (st.st_mode & 07777) == 0700;
  std::string owner;
  if (ours && readSmall(folder, OWNER_FILE, 256, owner) && ownerGone(owner)) {
    EmptyRunFolder(folder);
    unlinkat(parent, name, AT_REMOVEDIR);
  }
  close(folder);
}

}  // namespace

bool ClaimRunFolder(const std::string& folder) {
  const std::string text = ownerText();
  if (text.empty()) return false;
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return false;
  // Complete before it has the name that later runs look for.
  const int fd = openat(dir, PENDING_OWNER_FILE, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  // A file cut short names no owner that a later run could judge gone.
  if (fd >= 0) WriteSignalSafe(fd, text.data(), text.size());
  bool claimed = fd >= 0 && close(fd) == 0;
  claimed = claimed && renameat(dir, PENDING_OWNER_FILE, dir, OWNER_FILE) == 0;
  const int saved = errno;
  if (!claimed && fd >= 0) unlinkat(dir, PENDING_OWNER_FILE, 0);
  close(dir);
  errno = saved;
  return claimed;
}

void RemoveAbandonedRunFolders(const char* parent, const char* prefix) {
  const int dir = open(parent, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  DIR* listing = fdopendir(dir);
  if (!listing) {
    close(dir);
    return;
  }
  const size_t prefixLength = strlen(prefix);
  std::vector<std::string> candidates;
  while (const dirent* entry = readdir(listing)) {
    const bool folder = entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN;
    if (folder && strlen(entry->d_name) == prefixLength + 6 && strncmp(entry->d_name, prefix, prefixLength) == 0)
      candidates.push_back(entry->d_name);
  }
  // Removed after the listing, which a removal could make skip a name.
  for (const std::string& name : candidates) removeIfAbandoned(dir, name.c_str());
  closedir(listing);
}
