// Solves a file through the library, every atom of every answer set looked
// at in the callback; prints how many atoms it saw.
#include <vorn/vorn.h>

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  vorn::Update update;
  update.add(vorn::ProgramFromFile(argv[1]));
  vorn::Options options;
  options.evaluator = argv[2];
  size_t atoms = 0, bytes = 0;
  const vorn::Result result = vorn::solve(update, options, [&](const vorn::AnswerSet& set) {
    for (const vorn::Atom& atom : set.atoms) bytes += atom.name.size(), ++atoms;
    return true;
  });
  std::cout << atoms << ' ' << bytes << '\n';
  return result.status == vorn::Status::Complete ? 0 : 1;
}
