// The floors of the source tree, read from its #include lines: a folder
// never includes one above it, vorn-eval's folder only the process runner's,
// and the files of the evaluation wing include each other without a loop,
// so that reading answer sets stays apart from what becomes of them; nor do
// those of any other folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first.
const std::vector<std::string> FLOORS = {"run", "representation", "input", "rewriting", "evaluation", "driver"};

struct INCLUDE {
  std::string folder;  // empty for a header of the including file's own folder, named without one
  std::string stem;    // the header's name without ".h"
};

std::vector<INCLUDE> includesOf(const fs::path& file) {
  std::vector<INCLUDE> found;
  std::ifstream in(file);
  const std::string mark = "#include \"";
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, mark.size(), mark) != 0) continue;
    const std::string name = line.substr(mark.size(), line.find('"', mark.size()) - mark.size());
    const size_t slash = name.rfind('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    found.push_back({slash == std::string::npos ? "" : name.substr(0, slash), base.substr(0, base.rfind('.'))});
  }
  return found;
}

std::vector<fs::path> sourcesIn(const std::string& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VORN_SOURCE_DIR) / folder)) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".h" || extension == ".cpp") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

size_t floorOf(const std::string& folder) {
  return static_cast<size_t>(std::find(FLOORS.begin(), FLOORS.end(), folder) - FLOORS.begin());
}

TEST(Layout, NoFolderIncludesOneAboveIt) {
  for (const std::string& folder : FLOORS) {
    for (const fs::path& file : sourcesIn(folder)) {
      for (const INCLUDE& include : includesOf(file)) {
        if (floorOf(include.folder) == FLOORS.size()) continue;
        EXPECT_LE(floorOf(include.folder), floorOf(folder))
            << file << " includes " << include.folder << "/" << include.stem;
      }
    }
  }
  for (const fs::path& file : sourcesIn("solver"))
    for (const INCLUDE& include : includesOf(file))
      EXPECT_TRUE(include.folder.empty() || include.folder == "run" || include.folder == "solver")
          << file << " includes " << include.folder << "/" << include.stem;
}

using GRAPH = std::map<std::string, std::set<std::string>>;

// A file and its header are one node, named by their stem.
GRAPH includeGraph(const std::string& folder) {
  GRAPH graph;
  for (const fs::path& file : sourcesIn(folder)) {
    const std::string stem = file.stem().string();
    graph[stem];
    for (const INCLUDE& include : includesOf(file))
      if (include.folder == folder && include.stem != stem) graph[stem].insert(include.stem);
  }
  return graph;
}

// One loop of the graph as "a -> b -> a", or "" when it has none.
std::string loopIn(const GRAPH& graph) {
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::string loop;
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    for (const std::string& next : graph.at(node)) {
      if (!loop.empty()) break;
      if (!graph.count(next)) continue;
      if (state[next] == 1) {
        for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at) loop += *at + " -> ";
        loop += next;
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[node] = 2;
  };
  for (const auto& [node, includes] : graph)
    if (loop.empty() && state[node] == 0) visit(node);
  return loop;
}

TEST(Layout, TheEvaluationFilesIncludeEachOtherWithoutALoop) {
  EXPECT_EQ(loopIn(includeGraph("evaluation")), "");
  // The check finds a loop where there is one.
  EXPECT_EQ(loopIn({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), "a -> b -> c -> a");
}

TEST(Layout, TheFilesOfEveryFolderIncludeEachOtherWithoutALoop) {
  for (const std::string& folder : FLOORS) EXPECT_EQ(loopIn(includeGraph(folder)), "") << folder;
}

}  // namespace
