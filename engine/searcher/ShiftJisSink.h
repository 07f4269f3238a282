#pragma once
// What a searcher reports from a log in another encoding reaches the run's sink in Shift-JIS: the
// post's bytes (a character may be cut between two pieces) and its shown lines.
#include <string>

#include "searcher/LogText.h"
#include "searcher/PostSink.h"

namespace logven::engine {

class ShiftJisSink : public PostSink {
 public:
  ShiftJisSink(PostSink& inner, const LogForm& form) : inner_(inner), form_(form) {}

  void PostBytes(const char* begin, const char* end) override {
    cut_.append(begin, end);
    text_.clear();
    cut_.erase(0, form_.ToShiftJis(cut_, text_, false));
    if (!text_.empty()) inner_.PostBytes(text_.data(), text_.data() + text_.size());
  }
  void EndPost(std::string_view shown, std::optional<std::string_view> alsoShown,
               std::optional<PostDate> date) override {
    if (!cut_.empty()) {
      text_.clear();
      form_.ToShiftJis(cut_, text_, true);
      cut_.clear();
      inner_.PostBytes(text_.data(), text_.data() + text_.size());
    }
    std::string first, second;
    form_.ToShiftJis(shown, first, true);
    if (alsoShown) form_.ToShiftJis(*alsoShown, second, true);
    inner_.EndPost(first, alsoShown ? std::optional<std::string_view>(second) : std::nullopt, date);
  }
  bool TakesDates() const override { return inner_.TakesDates(); }
  void BlockSeparator() override { inner_.BlockSeparator(); }

 private:
  PostSink& inner_;
  const LogForm& form_;
  std::string cut_;  // bytes of a character cut at the end of the last piece
  std::string text_;
};

}  // namespace logven::engine
