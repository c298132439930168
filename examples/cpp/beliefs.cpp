// An agent's beliefs as an update: what it held first, then what it
// observed. Each answer set is printed with the older rules that a newer
// one overrode.
#include <vorn/vorn.h>

#include <iostream>

int main() {
  vorn::Update beliefs;
  beliefs.add(vorn::ProgramFromText("open(shop) :- weekday.\nweekday.\n", "beliefs"));
  beliefs.add(vorn::ProgramFromText("-open(shop) :- holiday.\nholiday.\n", "news"));

  vorn::Options options;      // vorn-eval, every answer set
  options.rejections = true;  // which older rule instances were overridden
  const vorn::Result result = vorn::solve(beliefs, options, [](const vorn::AnswerSet& set) {
    for (const vorn::Atom& atom : set.atoms) std::cout << atom.text() << (atom.negative ? " (negated)" : "") << '\n';
    for (const vorn::Rejection& rejection : set.rejections)
      std::cout << "  " << rejection.rejected.rule << " (" << rejection.rejected.file << ':'
                << rejection.rejected.line << ") is overridden by " << rejection.by.at(0).rule << '\n';
    return true;  // false would stop the run here
  });
  if (result.status != vorn::Status::Complete) {
    std::cerr << result.error.message;
    return 1;
  }
  return 0;
}
