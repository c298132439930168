/*
 * Both PATH lookups walk the same folder list, read afresh from the environment on each call, and
 * keep what passes IsExecutable. OwnFolder uses neither and asks /proc instead.
 */
#include "run/path_programs.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// The PATH's folders in order; an empty entry is the working folder.
std::vector<std::string> pathFolders() {
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "";
  std::vector<std::string> list;
  // "/bin::/opt" gives "/bin", "." and "/opt"; an unset or empty PATH still gives one entry, ".".
  for (size_t start = 0;;) {
    const size_t end = folders.find(':', start);
    const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    list.push_back(folder.empty() ? "." : folder);
    if (end == std::string::npos) return list;
    start = end + 1;
  }
}

}  // namespace

bool IsExecutable(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a link to a program counts; the regular-file test is needed
  // because X_OK also succeeds on a folder that may be searched.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string ProgramOnPath(const std::string& name) {
  for (const std::string& folder : pathFolders())
    if (IsExecutable(folder + "/" + name)) return folder + "/" + name;
  return "";
}

std::set<std::string> ProgramsOnPath() {
  std::set<std::string> names;
  for (const std::string& folder : pathFolders()) {
    DIR* dir = opendir(folder.c_str());
    // A PATH entry that is missing or unreadable is skipped, not an error.
    if (!dir) continue;
    while (const dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.' && IsExecutable(folder + "/" + entry->d_name)) names.insert(entry->d_name);
    closedir(dir);
  }
  return names;
}

// By the kernel's link to the program, so that neither the working folder
// nor the invocation name can point elsewhere.
std::string OwnFolder() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return "";
  // readlink writes no terminating null, so the length must bound the string.
  const std::string self(buffer, static_cast<size_t>(length));
  const size_t slash = self.rfind('/');
  return slash == std::string::npos ? "" : self.substr(0, slash + 1);
}
