/*
 * Generates a set of log files in one layout and tallies, line by line, which planted words each
 * line holds, so the manifest can say what a correct search must report. writeCorpus drives one
 * PostWriter across all files, and each file gets its own FileWriter, which buffers the bytes and
 * hands every finished line's marks and length to that file's ResultTally. The PostWriter's clock,
 * running post number and NIFTY thread forest carry on from file to file, so dates and numbers
 * continue. A line must be built by begin() and then end(), in that order, or the length tallied
 * is wrong.
 */
#include "Corpus.h"

#include "Keywords.h"
#include "TextMaker.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace logven::bench {
namespace {

// A capture clock: posts come a few minutes apart.
class Clock {
 public:
  // Adds rng.below(5) minutes and carries into hour, day, month and year; February always has 28
  // days, and the year wraps modulo 100, so 99/12/31 23:59 plus 3 minutes gives 00/01/01 00:02.
  void advance(Rng& rng) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    minute_ += static_cast<int>(rng.below(5));
    while (minute_ >= 60) {
      minute_ -= 60;
      if (++hour_ == 24) {
        hour_ = 0;
        if (++day_ > kDays[month_ - 1]) {
          day_ = 1;
          if (++month_ > 12) {
            month_ = 1;
            year_ = (year_ + 1) % 100;
          }
        }
      }
    }
  }
  // "yy/mm/dd hh:mm", 14 bytes
  void append(std::string& out) const {
    char text[32];
    // Every field stays within two digits (the year through the modulo), so the text is always 14
    // bytes.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d", year_, month_, day_, hour_, minute_);
    out += text;
  }

 private:
  int year_ = 96, month_ = 4, day_ = 1, hour_ = 21, minute_ = 0;
};

// Buffers whole lines and writes them in blocks of about 4 MiB, throwing std::runtime_error when
// the file cannot be created or written; the destructor closes the file without checking only when
// close() was not reached.
class FileWriter {
 public:
  FileWriter(const std::string& path, LineEnd lineEnd, ResultTally& tally)
      : file_(std::fopen(path.c_str(), "wb")), path_(path), tally_(tally) {
    if (!file_) {
      throw std::runtime_error("cannot create " + path);
    }
    eol_ = lineEnd == LineEnd::CrLf ? "\r\n" : lineEnd == LineEnd::Lf ? "\n" : "\r";
    // The buffer is flushed only after a line ends past kFlushAt, so the extra 64 KiB lets the
    // last line run over without a reallocation.
    buffer_.reserve(kFlushAt + (1 << 16));
  }
  ~FileWriter() {
    if (file_) {
      std::fclose(file_);
    }
  }
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Lines are composed in place: take the buffer, append the line's bytes, then end it.
  std::string& begin() {
    lineStart_ = buffer_.size();
    return buffer_;
  }
  void end(std::uint8_t marks, bool startsPost = false, bool reportable = true) {
    // The tally gets the length before the line end is added, so a line's length is its text
    // alone; TwoLine blocks depend on it being 6 bytes or more.
    tally_.line(marks, buffer_.size() - lineStart_, startsPost, reportable);
    buffer_ += eol_;
    // Flushing only between lines keeps lineStart_ valid; clearing the buffer in mid-line would
    // make the measured length wrong.
    if (buffer_.size() >= kFlushAt) {
      flush();
    }
  }
  // Counts flushed and still buffered bytes, which writeCorpus compares with a file's target.
  std::uint64_t written() const { return written_ + buffer_.size(); }

  void close() {
    flush();
    const bool failed = std::fclose(file_) != 0;
    // Nulled so that the destructor does not close the file a second time.
    file_ = nullptr;
    if (failed) {
      throw std::runtime_error("cannot write " + path_);
    }
  }

 private:
  static constexpr std::size_t kFlushAt = 4 << 20;

  void flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      throw std::runtime_error("cannot write " + path_);
    }
    written_ += buffer_.size();
    buffer_.clear();
  }

  std::FILE* file_;
  std::string path_;
  ResultTally& tally_;
  std::string_view eol_;
  std::string buffer_;
  std::size_t lineStart_ = 0;
  std::uint64_t written_ = 0;
};

// Zero-pads to width; a wider value keeps all its digits, so 123456 at width 5 gives "123456".
void appendNumber(std::string& out, unsigned value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*u", width, value);
  out += text;
}

// Text longer than width is kept whole, pushing the later columns to the right.
void appendPadded(std::string& out, const std::string& text, std::size_t width) {
  out += text;
  if (text.size() < width) {
    out.append(width - text.size(), ' ');
  }
}

// Writes one post per call in the layout chosen; the fixed Japanese strings are converted to
// Shift-JIS once, here.
class PostWriter {
 public:
  PostWriter(const CorpusOptions& options, Rng& rng, ThreadForest* forest)
      : options_(options), rng_(rng), text_(rng), forest_(forest), reSubject_(toShiftJis("Ｒｅ：")),
        comment_(toShiftJis("へのコメント")), logTitle_(toShiftJis("ＮＩＦＴＹ－Ｓｅｒｖｅ　フォーラム会議室ログ")),
        continued_(toShiftJis("前回の続きです")) {
    for (const char* s : {"質問", "お礼", "雑談", "報告"}) {
      shortSubjects_.push_back(toShiftJis(s));
    }
  }

  // Capture-program lines above the first post; they belong to no post.
  void preamble(FileWriter& out) {
    // Not for TwoLine; otherwise a title line, a line carrying one word1 plant and an empty line
    // are written before any line starts a post, so ResultTally counts them as lines but in no
    // post.
    if (options_.layout == Layout::TwoLine) {
      return;
    }
    out.begin() += logTitle_;
    out.end(0);
    std::string& line = out.begin();
    line += continued_;
    const Plant plant = makePlant(MarkWord1, rng_, options_.words.word1, options_.words.word2);
    line += ' ';
    line += plant.text;
    out.end(MarkWord1);
    out.begin();
    out.end(0);
  }

  void post(FileWriter& out) {
    // The clock moves before every post, whatever the layout.
    clock_.advance(rng_);
    switch (options_.layout) {
      case Layout::Nifty:
        niftyPost(out);
        break;
      case Layout::Bm:
        bmPost(out);
        break;
      case Layout::Other:
        otherPost(out);
        break;
      case Layout::TwoLine:
        twoLineMessage(out);
        break;
    }
  }

 private:
  // Which planted words this post carries; each goes to its own line when there are enough lines.
  using Planned = std::vector<std::pair<Plant, std::uint8_t>>;
  // Each rate is tried on its own, so a post can carry several plants; with the pair rate added,
  // word1 may appear twice in one post.
  Planned plan() {
    Planned p;
    const PlantRates& r = options_.rates;
    auto addIf = [&](std::uint32_t ppm, Mark mark) {
      if (rng_.chance(ppm)) {
        p.emplace_back(makePlant(mark, rng_, options_.words.word1, options_.words.word2), mark);
      }
    };
    addIf(r.word1, MarkWord1);
    addIf(r.word2, MarkWord2);
    if (rng_.chance(r.pair)) {
      p.emplace_back(makePlant(MarkWord1, rng_, options_.words.word1, options_.words.word2), MarkWord1);
      p.emplace_back(makePlant(MarkWord2, rng_, options_.words.word1, options_.words.word2), MarkWord2);
    }
    addIf(r.japanese, MarkJapanese);
    addIf(r.asciiDecoy, MarkAsciiDecoy);
    addIf(r.japaneseDecoy, MarkJapaneseDecoy);
    return p;
  }

  // Body lines, 3 to 10, sometimes with an empty line between paragraphs; a reply opens with a quote.
  void body(FileWriter& out, bool reply) {
    const Planned planned = plan();
    // 3 + below(8) gives 3 to 10 lines; plants may share a line, and its marks are then OR-ed
    // together.
    const std::uint32_t count = 3 + rng_.below(8);
    std::vector<std::vector<Plant>> perLine(count);
    std::vector<std::uint8_t> marks(count, 0);
    for (const auto& [plant, mark] : planned) {
      const std::uint32_t at = rng_.below(count);
      perLine[at].push_back(plant);
      marks[at] |= mark;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      std::string& line = out.begin();
      if (reply && i == 0) {
        line += "\x81\x84";  // ＞ quote mark
      }
      text_.bodyLine(line, 24 + rng_.below(48), perLine[i]);
      out.end(marks[i]);
      // An empty line has a 1-in-8 chance between lines and never follows the last one.
      if (i + 1 < count && rng_.below(8) == 0) {
        out.begin();
        out.end(0);
      }
    }
  }

  void appendMemberId(std::string& line) {
    line += text_.pick(vocabulary().ids);
    appendNumber(line, rng_.below(100000), 5);
  }

  // Both header lines carry MarkEveryPost because the number field "NNNNN/NNNNN" and the date each
  // hold a '/'; a post with a parent gets the reply subject prefix and a quoting body.
  void niftyPost(FileWriter& out) {
    const ForumPost p = forest_->next();
    std::string& first = out.begin();
    appendNumber(first, p.number, 5);
    first += '/';
    appendNumber(first, p.newest, 5);
    first += ' ';
    appendMemberId(first);
    first += "  ";
    appendPadded(first, text_.pick(vocabulary().handles), 12);
    first += "  ";
    if (p.parent != 0) {
      first += reSubject_;
    }
    first += text_.pick(vocabulary().subjects);
    out.end(MarkEveryPost, true);

    // "(RNo)" in 7 bytes, the date to byte 21, the parent number at bytes 24 to 28.
    std::string& second = out.begin();
    char rno[16];
    std::snprintf(rno, sizeof rno, "(%2d)   ", p.room);
    second += rno;
    clock_.append(second);
    if (p.parent != 0) {
      second += "  ";
      appendNumber(second, p.parent, 5);
      // A parent field counts only on a line of 29 bytes or more, so something always follows it.
      second += rng_.below(3) == 0 ? comment_ : std::string(" ");
    }
    out.end(MarkEveryPost);
    body(out, p.parent != 0);
  }

  // Wraps from 99999 to 1, so a number is never 0.
  void nextNumber() { number_ = number_ == 99999 ? 1 : number_ + 1; }

  void bmPost(FileWriter& out) {
    nextNumber();
    std::string& first = out.begin();
    first += "-NUM- ";
    // Only the last four digits go here: post 12345 shows "2345".
    appendNumber(first, number_ % 10000, 4);
    // One post in a hundred has a numbered line under 20 bytes: such a post is never reported.
    const bool reportable = rng_.below(100) != 0;
    out.end(0, true, reportable);
    std::string& second = out.begin();
    appendNumber(second, number_, 5);
    second += ' ';
    if (reportable) {
      appendPadded(second, text_.pick(vocabulary().subjects), 24);
      second += ' ';
      appendPadded(second, text_.pick(vocabulary().handles), 12);
      second += ' ';
      clock_.append(second);
    } else {
      // The line then holds "NNNNN " and a two-character Shift-JIS subject, 10 bytes, with no date
      // and so no '/', which is why it is given marks 0.
      second += text_.pick(shortSubjects_);
    }
    out.end(reportable ? std::uint8_t{MarkEveryPost} : std::uint8_t{0});
    body(out, false);
  }

  // One header line starts the post and holds the date, so it carries MarkEveryPost.
  void otherPost(FileWriter& out) {
    nextNumber();
    std::string& first = out.begin();
    appendNumber(first, number_, 5);
    first += ' ';
    appendPadded(first, text_.pick(vocabulary().subjects), 24);
    first += ' ';
    appendPadded(first, text_.pick(vocabulary().handles), 12);
    first += ' ';
    clock_.append(first);
    out.end(MarkEveryPost, true);
    body(out, false);
  }

  // A chat-like message: who and when, then what was said; sometimes an empty line after it.
  void twoLineMessage(FileWriter& out) {
    // No line is flagged as starting a post: the tally cuts TwoLine blocks by line length, and
    // this header of 12 + 1 + 14 = 27 bytes or more always counts as long.
    std::string& first = out.begin();
    appendPadded(first, text_.pick(vocabulary().handles), 12);
    first += ' ';
    clock_.append(first);
    out.end(MarkEveryPost);
    const Planned planned = plan();
    std::vector<Plant> plants;
    std::uint8_t marks = 0;
    for (const auto& [plant, mark] : planned) {
      plants.push_back(plant);
      marks |= mark;
    }
    // Every plant of the message goes into its single text line.
    text_.bodyLine(out.begin(), 16 + rng_.below(56), plants);
    out.end(marks);
    // A 1-in-10 empty line is under 6 bytes, so a block running through it absorbs it.
    if (rng_.below(10) == 0) {
      out.begin();
      out.end(0);
    }
  }

  const CorpusOptions& options_;
  Rng& rng_;
  TextMaker text_;
  ThreadForest* forest_;
  Clock clock_;
  std::uint32_t number_ = 0;
  std::string reSubject_, comment_, logTitle_, continued_;
  std::vector<std::string> shortSubjects_;
};

}  // namespace

Corpus writeCorpus(const CorpusOptions& options) {
  // The words are checked before any file is created.
  checkAsciiWord(options.words.word1);
  checkAsciiWord(options.words.word2);
  // A single generator seeded from the options makes the same options produce the same files.
  Rng rng(options.seed);
  Corpus corpus{{}, ResultTally(options.layout), std::nullopt};
  std::unique_ptr<ThreadForest> forest;
  if (options.layout == Layout::Nifty) {
    // About 470 bytes a post; no room should pass 99999 numbers.
    const std::uint64_t posts = options.bytes / 470 + 1;
    // Rooms are clamped to 8..99; 10 MiB gives 10485760 / 470 + 1 = 22311 posts, 22311 / 40000 + 1
    // = 1 room, so 8 rooms.
    forest = std::make_unique<ThreadForest>(static_cast<int>(std::clamp<std::uint64_t>(posts / 40000 + 1, 8, 99)), rng);
  }
  PostWriter writer(options, rng, forest.get());
  // A count of 0 or below still writes one file.
  const int files = std::max(1, options.files);
  for (int i = 1; i <= files; ++i) {
    CorpusFile file{options.prefix + "-" + std::to_string(i) + ".log", 0, ResultTally(options.layout)};
    // Each file stops after the post that reaches its target, so it runs slightly over; 10 MiB
    // over 3 files gives 3495253 bytes each.
    const std::uint64_t target = options.bytes / static_cast<std::uint64_t>(files);
    FileWriter out(file.path, options.lineEnd, file.tally);
    writer.preamble(out);
    while (out.written() < target) {
      writer.post(out);
    }
    // Taken before close(), which is fine because written() already counts the buffered bytes that
    // close() flushes.
    file.bytes = out.written();
    out.close();
    // Closes the last post and any TwoLine block still open, so that file's counts are complete
    // before they are added to the total.
    file.tally.endFile();
    corpus.total.add(file.tally);
    corpus.files.push_back(std::move(file));
  }
  if (forest) {
    // Only NIFTY has a forest and so a probe.
    corpus.probe = forest->probe();
  }
  return corpus;
}

namespace {

void appendTally(std::string& out, const ResultTally& t) {
  auto kv = [&out](const std::string& key, std::uint64_t value) { out += key + "=" + std::to_string(value) + "\n"; };
  kv("posts", t.posts());
  kv("lines", t.lines());
  for (const SearchTally& s : t.searches()) {
    kv("reported." + s.name, s.reported);
  }
  // What line-counting greps see: byte-wise matches, decoys included, and lines above the first post.
  kv("lines.ascii", t.linesWith(MarkWord1 | MarkWord2 | MarkAsciiDecoy));
  kv("lines.word1", t.linesWith(MarkWord1));
  kv("lines.japanese", t.linesWith(MarkJapanese));
  kv("lines.japanese_bytes", t.linesWith(MarkJapanese | MarkJapaneseDecoy));
  kv("lines.every", t.linesWith(MarkEveryPost));
}

std::string header(const CorpusOptions& options) {
  std::string out;
  out += "layout=" + std::string(layoutName(options.layout)) + "\n";
  out += "seed=" + std::to_string(options.seed) + "\n";
  out += "word1=" + options.words.word1 + "\n";
  out += "word2=" + options.words.word2 + "\n";
  // The Japanese word is written in UTF-8, although the files hold its Shift-JIS bytes.
  out += "japanese=" + std::string(kJapaneseWordUtf8) + "\n";
  out += "every=" + std::string(kEveryPostWord) + "\n";
  return out;
}

}  // namespace

std::string manifestText(const CorpusOptions& options, const Corpus& corpus) {
  std::string out = header(options);
  std::uint64_t bytes = 0;
  // The set's byte count is the sum of what each file reported, line ends included.
  for (const CorpusFile& f : corpus.files) {
    bytes += f.bytes;
  }
  out += "files=" + std::to_string(corpus.files.size()) + "\n";
  out += "bytes=" + std::to_string(bytes) + "\n";
  appendTally(out, corpus.total);
  // The tree lines appear only for NIFTY sets.
  if (corpus.probe) {
    out += "tree.rno=" + std::to_string(corpus.probe->room) + "\n";
    out += "tree.number=" + std::to_string(corpus.probe->number) + "\n";
    out += "tree.size=" + std::to_string(corpus.probe->treeSize) + "\n";
    out += std::string("tree.exact=") + (corpus.probe->exact ? "1" : "0") + "\n";
  }
  return out;
}

// A single file's manifest never has tree lines, even for NIFTY.
std::string manifestText(const CorpusOptions& options, const CorpusFile& file) {
  std::string out = header(options);
  out += "files=1\n";
  out += "bytes=" + std::to_string(file.bytes) + "\n";
  appendTally(out, file.tally);
  return out;
}

}  // namespace logven::bench
