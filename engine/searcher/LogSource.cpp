#include "searcher/LogSource.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "shiftjis/JisForms.h"

namespace logven::engine {

namespace {

// The first bytes, read already for the guess, then the rest; a mark at the start is left out. Views
// of the inner source pass through.
class PrefixSource : public ByteSource {
 public:
  PrefixSource(std::unique_ptr<ByteSource> inner, std::string prefix, std::size_t skip)
      : inner_(std::move(inner)), prefix_(std::move(prefix)), pos_(skip), skip_(skip) {}

  std::int64_t Read(char* out, std::size_t n) override {
    if (pos_ < prefix_.size()) {
      const std::size_t k = std::min(n, prefix_.size() - pos_);
      std::memcpy(out, prefix_.data() + pos_, k);
      pos_ += k;
      if (pos_ == prefix_.size()) {
        std::string().swap(prefix_);  // not needed again: ReadAt reads the source itself
        pos_ = 0;
      }
      return static_cast<std::int64_t>(k);
    }
    return inner_->Read(out, n);
  }
  bool ReadAt(std::int64_t offset, char* out, std::size_t n) const override {
    return inner_->ReadAt(offset + static_cast<std::int64_t>(skip_), out, n);
  }
  // A source that shows its bytes in place shows them from the start whatever was read: the prefix
  // needs no copy then.
  InPlace View(std::int64_t offset, std::size_t n) override {
    return inner_->View(offset + static_cast<std::int64_t>(skip_), n);
  }
  ShownFile FileShown() const override {
    ShownFile shown = inner_->FileShown();
    shown.shift += static_cast<std::int64_t>(skip_);
    return shown;
  }

 private:
  std::unique_ptr<ByteSource> inner_;
  std::string prefix_;
  std::size_t pos_;
  const std::size_t skip_;
};

// Converts a log to Shift-JIS as it is read. ReadAt starts again at the nearest point noted on the
// way (every kStep bytes of input), with the escape state of that point.
class ConvertingSource : public ByteSource {
 public:
  ConvertingSource(std::unique_ptr<ByteSource> inner, LogEncoding encoding, const TextConverters& converters)
      : inner_(std::move(inner)), form_(encoding, converters), encoding_(encoding) {}

  std::int64_t Read(char* out, std::size_t n) override {
    while (pos_ >= out_.size()) {
      if (ended_) return 0;
      out_.clear();
      pos_ = 0;
      if (!Fill()) return -1;
    }
    const std::size_t k = std::min(n, out_.size() - pos_);
    std::memcpy(out, out_.data() + pos_, k);
    pos_ += k;
    return static_cast<std::int64_t>(k);
  }

  bool ReadAt(std::int64_t offset, char* out, std::size_t n) const override {
    auto mark =
        std::upper_bound(marks_.begin(), marks_.end(), offset, [](std::int64_t o, const Mark& m) { return o < m.out; });
    if (mark == marks_.begin()) return false;
    --mark;
    std::int64_t in = mark->in, produced = mark->out;
    text::Iso2022Reader iso(mark->mode);
    std::string raw, text;
    std::size_t carried = 0;
    while (n > 0) {
      const std::int64_t left = inRead_ - in;
      if (left <= 0 && carried == 0) return false;
      const auto want = static_cast<std::size_t>(std::min<std::int64_t>(left, kStep));
      raw.resize(carried + want);
      if (want > 0 && !inner_->ReadAt(in, raw.data() + carried, want)) return false;
      in += static_cast<std::int64_t>(want);
      text.clear();
      const bool last = in >= inRead_;
      const std::size_t used = Convert(iso, raw, text, last);
      raw.erase(0, used);
      carried = raw.size();
      // The part of text that lies at or after offset.
      const std::int64_t from = std::max<std::int64_t>(offset - produced, 0);
      if (from < static_cast<std::int64_t>(text.size())) {
        const std::size_t k = std::min(n, text.size() - static_cast<std::size_t>(from));
        std::memcpy(out, text.data() + from, k);
        out += k;
        n -= k;
        offset += static_cast<std::int64_t>(k);
      }
      produced += static_cast<std::int64_t>(text.size());
      if (last && n > 0) return false;
    }
    return true;
  }

 private:
  static constexpr std::size_t kStep = std::size_t{256} << 10;
  struct Mark {
    std::int64_t out, in;
    text::Iso2022Reader::Mode mode;
  };

  std::size_t Convert(text::Iso2022Reader& iso, std::string_view raw, std::string& text, bool last) const {
    if (encoding_ == LogEncoding::Iso2022Jp) return iso.Read(raw, text, last);
    return form_.ToShiftJis(raw, text, last);
  }

  bool Fill() {
    marks_.push_back({produced_, inRead_ - static_cast<std::int64_t>(raw_.size()), iso_.mode()});
    const std::size_t had = raw_.size();
    raw_.resize(had + kStep);
    const std::int64_t got = inner_->Read(raw_.data() + had, kStep);
    if (got < 0) return false;
    raw_.resize(had + static_cast<std::size_t>(got));
    inRead_ += got;
    const bool last = got == 0;
    const std::size_t used = Convert(iso_, raw_, out_, last);
    raw_.erase(0, used);
    produced_ += static_cast<std::int64_t>(out_.size());
    if (last) ended_ = true;
    return true;
  }

  std::unique_ptr<ByteSource> inner_;
  LogForm form_;
  const LogEncoding encoding_;
  text::Iso2022Reader iso_;
  std::string raw_;  // input read but not converted (a character cut at the end of a read)
  std::string out_;  // converted, not handed out yet from pos_
  std::size_t pos_ = 0;
  std::int64_t inRead_ = 0;    // input bytes read
  std::int64_t produced_ = 0;  // output bytes made
  bool ended_ = false;
  std::vector<Mark> marks_;
};

bool AllAscii(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

OpenedLog OpenLog(std::unique_ptr<ByteSource> inner, const TextConverters& converters, bool inPlace) {
  OpenedLog log;
  if (!inner) {
    log.failure = OpenedLog::Failure::Read;
    return log;
  }
  // The first bytes: kGuessBytes, or for text that is ASCII so far, up to kGuessBytes past its first
  // other byte (at most kGuessMaxBytes).
  std::string prefix;
  std::size_t firstHigh = std::string::npos;
  while (true) {
    const std::size_t target = firstHigh == std::string::npos
                                   ? text::kGuessBytes
                                   : std::min(firstHigh + text::kGuessBytes, text::kGuessMaxBytes);
    if (prefix.size() >= target) {
      if (firstHigh != std::string::npos || prefix.size() >= text::kGuessMaxBytes) break;
    }
    const std::size_t want = std::max<std::size_t>(target > prefix.size() ? target - prefix.size() : 0, 4096);
    const std::size_t had = prefix.size();
    prefix.resize(had + want);
    const std::int64_t got = inner->Read(prefix.data() + had, want);
    if (got < 0) {
      log.failure = OpenedLog::Failure::Read;
      return log;
    }
    prefix.resize(had + static_cast<std::size_t>(got));
    if (firstHigh == std::string::npos && !AllAscii(std::string_view(prefix).substr(had)))
      for (std::size_t i = had; i < prefix.size(); ++i)
        if (static_cast<unsigned char>(prefix[i]) >= 0x80) {
          firstHigh = i;
          break;
        }
    if (got == 0) break;
  }
  const auto guess = text::GuessLogEncoding(prefix);
  if (!guess) {
    log.failure = OpenedLog::Failure::NoEncoding;
    return log;
  }
  log.found = *guess;
  if (*guess == LogEncoding::Utf8 && !converters.usable()) {
    log.failure = OpenedLog::Failure::NoConverter;
    return log;
  }
  const std::size_t skip = *guess == LogEncoding::Utf8 && prefix.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  auto source = std::make_unique<PrefixSource>(std::move(inner), std::move(prefix), skip);
  const bool convert = *guess == LogEncoding::Iso2022Jp || (!inPlace && *guess != LogEncoding::ShiftJis);
  if (convert) {
    log.source = std::make_unique<ConvertingSource>(std::move(source), *guess, converters);
    log.encoding = LogEncoding::ShiftJis;
  } else {
    log.source = std::move(source);
    log.encoding = *guess;
  }
  return log;
}

std::string OpenedLogFailureText(OpenedLog::Failure failure) {
  switch (failure) {
    case OpenedLog::Failure::NoEncoding:
      return "Shift-JIS、UTF-8、EUC-JP、ISO-2022-JP のどの文字コードとしても読めません";
    case OpenedLog::Failure::NoConverter:
      return "UTF-8 のログを Shift-JIS に変換できません";
    default:
      return {};
  }
}

}  // namespace logven::engine
