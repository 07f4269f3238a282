#pragma once
// Words the corpus is made of, already in Shift-JIS.
#include <string>
#include <string_view>
#include <vector>

namespace logven::bench {

struct Vocabulary {
  std::vector<std::string> japanese;  // fragments of forum prose; some end a sentence
  std::vector<std::string> starters;  // fragments that may open a body line
  std::vector<std::string> ascii;     // machine and software names, abbreviations
  std::vector<std::string> handles;   // nicknames shown in headers
  std::vector<std::string> subjects;  // post subjects
  std::vector<std::string> ids;       // three-letter member ID prefixes
};

// Built on first use; throws std::runtime_error when a word cannot be converted or could form one
// of the planted words by accident.
const Vocabulary& vocabulary();

// Throws std::runtime_error when an ASCII planted word is no rare word: not small letters and digits
// starting with a letter, or a word the vocabulary could form by accident.
void checkAsciiWord(std::string_view word);

// UTF-8 to Shift-JIS (code page 932); throws std::runtime_error on a character without a form.
std::string toShiftJis(std::string_view utf8);

}  // namespace logven::bench
