#include "run/shared_folders.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

namespace {

// As the kernel allows before ELOOP.
const int MAX_LINKS = 40;

// The names of `path` in order; "." and empty names say nothing.
void pushNames(const std::string& path, std::deque<std::string>& names) {
  std::deque<std::string> found;
  for (size_t at = 0; at <= path.size();) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    std::string name = path.substr(at, end - at);
    if (!name.empty() && name != ".") found.push_back(name);
    at = end + 1;
  }
  names.insert(names.begin(), found.begin(), found.end());
}

bool fail(PATH_END& end, int number) {
  if (end.folder >= 0) close(end.folder);
  end.folder = -1;
  errno = number;
  return false;
}

// Makes `fd`, a folder just opened, the one the walk stands in.
bool enter(PATH_END& end, int fd, const std::string& path) {
  if (fd < 0) return fail(end, errno);
  if (end.folder >= 0) close(end.folder);
  end.folder = fd;
  end.folderPath = path;
  if (fstat(fd, &end.folderStat) != 0) return fail(end, errno);
  return true;
}

bool enterRoot(PATH_END& end) { return enter(end, open("/", O_PATH | O_DIRECTORY | O_CLOEXEC), "/"); }

// The link `name` in the walk's folder, if the rule lets it be followed:
// its target's names go in front of those still to walk. The link is
// opened first, so that what is checked is what is read.
bool followLink(PATH_END& end, const std::string& name, std::deque<std::string>& names) {
  int link = openat(end.folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (link < 0) return fail(end, errno);
  struct stat st;
  // A name that stopped being a link since it was looked at is refused too.
  int refusal = fstat(link, &st) != 0 ? errno : S_ISLNK(st.st_mode) && TrustedIn(end.folderStat, st) ? 0 : EACCES;
  char target[PATH_MAX];
  const ssize_t length = refusal ? -1 : readlinkat(link, "", target, sizeof target - 1);
  if (!refusal && length <= 0) refusal = length == 0 ? ENOENT : errno;
  // A target that fills the buffer may have been cut.
  if (!refusal && length >= static_cast<ssize_t>(sizeof target - 1)) refusal = ENAMETOOLONG;
  close(link);
  if (refusal) return fail(end, refusal);
  const std::string text(target, static_cast<size_t>(length));
  pushNames(text, names);
  return text[0] != '/' || enterRoot(end);
}

}  // namespace

bool IsSharedFolder(const struct stat& folder) {
  return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
}

bool TrustedIn(const struct stat& folder, const struct stat& entry) {
  return !IsSharedFolder(folder) || entry.st_uid == geteuid() || entry.st_uid == folder.st_uid;
}

bool FollowPath(const std::string& path, PATH_END& end) {
  end = PATH_END();
  if (path.empty()) return fail(end, ENOENT);
  // "name/" names a folder, which is no file to write.
  if (path.back() == '/') return fail(end, EISDIR);
  if (path[0] == '/' ? !enterRoot(end) : !enter(end, open(".", O_PATH | O_DIRECTORY | O_CLOEXEC), "")) return false;
  std::deque<std::string> names;
  pushNames(path, names);
  if (names.empty()) return fail(end, EISDIR);
  for (int links = 0; !names.empty();) {
    const std::string name = names.front();
    names.pop_front();
    struct stat st;
    if (fstatat(end.folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT || !names.empty()) return fail(end, errno);
      end.name = name;
      return true;
    }
    if (S_ISLNK(st.st_mode)) {
      if (++links > MAX_LINKS) return fail(end, ELOOP);
      if (!followLink(end, name, names)) return false;
      continue;
    }
    if (names.empty()) {
      if (S_ISDIR(st.st_mode)) return fail(end, EISDIR);
      end.name = name;
      end.exists = true;
      end.fileStat = st;
      return true;
    }
    if (!S_ISDIR(st.st_mode)) return fail(end, ENOTDIR);
    const int next = openat(end.folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (!enter(end, next, end.folderPath + name + "/")) return false;
  }
  // The path ended in a link to "/": no file to write.
  return fail(end, EISDIR);
}
