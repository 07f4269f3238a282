/*
 * Runs a find through a ByteSource in fixed-size chunks, either on a worker thread through start()
 * or directly through run(). run() chooses between the byte matcher (scanForward, scanBackward)
 * and the regular-expression path (runPattern, scanPattern, which decodes whole lines), and tries
 * a second, wrapped pass when the first finds nothing. Every scan loop checks stop_, and advance()
 * adds to read_, which progress() divides by total_. charStart() drops byte hits that fall inside
 * a multibyte character, and keeps memo_ between calls within one scan. The worker stores result_
 * under mutex_ before it sets done_.
 */
#include "FileFinder.h"

#include <algorithm>
#include <vector>

#include "RowDecoder.h"
#include "shiftjis/LineEnds.h"

namespace logven::notepad {
namespace {

// Each step scans 4 MiB. A match that crosses into the next chunk is caught through the overlap
// bytes that the scans read past a chunk's end.
constexpr std::int64_t kChunk = 4 * 1024 * 1024;
// Bytes read before a chunk, so that most character-start tests need no further read.
constexpr std::int64_t kBehind = 4096;

}  // namespace

FileFinder::FileFinder(std::shared_ptr<const ByteSource> text, CharSet chars, FindRequest request)
    : text_(std::move(text)), matcher_({request.needle}, request.ignoreAsciiCase, chars), request_(std::move(request)) {
}

FileFinder::~FileFinder() {
  // Setting stop_ first makes the worker's loops end at their next check, so the join does not
  // wait for the whole scan.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void FileFinder::start() {
  // The thread stays joinable after it finishes, so a finder runs at most once and later calls do
  // nothing.
  if (thread_.joinable()) return;
  thread_ = std::thread([this] {
    const FindResult r = run();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      result_ = r;
    }
    done_ = true;  // after the result: whoever sees done() reads the result
  });
}

double FileFinder::progress() const {
  // total_ starts at 1 and run() keeps it at least 1, so the division is never by zero. read_ can
  // pass total_, because a wrapped pass rereads up to the overlap and the pattern scan starts at a
  // line start before from. The clamp keeps the result within 0 to 1.
  return std::clamp(static_cast<double>(read_) / static_cast<double>(total_), 0.0, 1.0);
}

FindResult FileFinder::result() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return result_;
}

void FileFinder::advance(std::int64_t bytes) {
  read_ += bytes;
}

FindResult FileFinder::run() {
  // An invalid or empty pattern falls back to the needle. If the matcher is empty too, the result
  // stays not found.
  if (request_.pattern.isValid() && !request_.pattern.pattern().isEmpty()) return runPattern();
  FindResult r;
  const std::int64_t size = text_->size();
  const std::int64_t from = std::clamp<std::int64_t>(request_.from, 0, size);
  if (!matcher_.empty()) {
    // A match can begin in one chunk and end up to maxLength()-1 bytes later. For example, a
    // needle of 5 bytes gives an overlap of 4.
    const auto overlap = static_cast<std::int64_t>(matcher_.maxLength()) - 1;
    // This is the number of bytes the find expects to read: the whole text with wrap, otherwise
    // only the part on the search's side of from.
    total_ = std::max<std::int64_t>(1, request_.wrap ? size : (request_.backward ? from : size - from));
    read_ = 0;
    if (!request_.backward) {
      r = scanForward(from, size);
      if (!r.found() && !r.stopped && request_.wrap && from > 0) {
        // The wrapped pass ends overlap bytes after from, so a match that starts before from and
        // runs past it can still be found.
        r = scanForward(0, std::min(size, from + overlap));
        r.wrapped = r.found();
      }
    } else {
      // Each read stops at the chunk's end, so only matches that end at or before from are kept.
      r = scanBackward(0, from);
      if (!r.found() && !r.stopped && request_.wrap && from < size) {
        // This pass starts overlap bytes before from, so a match that straddles from, which the
        // first pass could not see, is found here.
        r = scanBackward(std::max<std::int64_t>(0, from - overlap), size);
        r.wrapped = r.found();
      }
    }
  }
  // A stop overrides any result already found, so the caller sees stopped with no offset.
  if (stop_) r = FindResult{-1, 0, false, true};
  return r;
}

FindResult FileFinder::runPattern() {
  const std::int64_t size = text_->size();
  const std::int64_t from = std::clamp<std::int64_t>(request_.from, 0, size);
  total_ = std::max<std::int64_t>(1, request_.wrap ? size : (request_.backward ? from : size - from));
  read_ = 0;
  FindResult r;
  if (!request_.backward) {
    // The expression is matched a whole line at a time, so the scan starts at the start of the
    // line that holds from. scanPattern skips matches that lie before from.
    r = scanPattern(lineStartContaining(*text_, from), size, from, false);
    if (!r.found() && !r.stopped && request_.wrap && from > 0) {
      // The wrapped pass scans the whole text with from set to 0, so the first match it meets is
      // the earliest one in the text.
      r = scanPattern(0, size, 0, false);
      r.wrapped = r.found();
    }
  } else {
    // Reading stops at from, so the last line is cut there and no match can end past it.
    r = scanPattern(0, from, from, true);
    if (!r.found() && !r.stopped && request_.wrap && from < size) {
      r = scanPattern(0, size, size, true);
      r.wrapped = r.found();
    }
  }
  if (stop_) r = FindResult{-1, 0, false, true};
  return r;
}

FindResult FileFinder::scanPattern(std::int64_t lo, std::int64_t hi, std::int64_t from, bool backward) {
  const CharSet chars = matcher_.chars();
  std::string buffer(static_cast<std::size_t>(kChunk), '\0');
  // Backward, this holds the latest match across all chunks. Forward, it stays not found, because
  // any match returns at once.
  FindResult last{-1, 0, false, false};
  for (std::int64_t pos = lo; pos < hi && !stop_;) {
    std::size_t got = text_->read(pos, buffer.data(), static_cast<std::size_t>(std::min(hi - pos, kChunk)));
    // A read that returns nothing, such as past the end of a text that shrank, ends the scan.
    if (got == 0) break;
    // Whole lines only, unless one line fills the buffer: then up to a character start.
    std::size_t use = got;
    // Only a chunk that stops short of hi is cut back; the range's last chunk is used as read.
    if (pos + static_cast<std::int64_t>(got) < hi) {
      const auto end =
          static_cast<std::size_t>(text::FindLineStart(buffer.data() + got, buffer.data()) - buffer.data());
      use = end > 0 ? end
                    : static_cast<std::size_t>(cutAt(*text_, chars, pos, pos + static_cast<std::int64_t>(got)) - pos);
      // If even the character cut yields zero bytes, the whole read is used so the loop still
      // moves forward.
      if (use == 0) use = got;
    }
    for (std::size_t begin = 0; begin < use;) {
      const auto end =
          static_cast<std::size_t>(text::FindLineEnd(buffer.data() + begin, buffer.data() + use) - buffer.data());
      const std::int64_t lineAt = pos + static_cast<std::int64_t>(begin);
      // Forward, lines that end before from are skipped without decoding. Backward, every line is
      // decoded.
      if (backward || lineAt + static_cast<std::int64_t>(end - begin) >= from) {
        const DecodedRow row = decodeRow(std::string_view(buffer.data() + begin, end - begin), chars);
        // In the line that holds from, matching begins at the character that from's byte offset
        // maps to.
        const int startChar = backward || from <= lineAt ? 0 : row.charAt(static_cast<int>(from - lineAt));
        for (auto it = request_.pattern.globalMatch(row.text, startChar); it.hasNext();) {
          const QRegularExpressionMatch m = it.next();
          // byteOfChar needs an entry for the index just past the last character, since
          // capturedEnd() can equal the row's length.
          const std::int64_t a = lineAt + row.byteOfChar[static_cast<std::size_t>(m.capturedStart())];
          const std::int64_t b = lineAt + row.byteOfChar[static_cast<std::size_t>(m.capturedEnd())];
          if (!backward) {
            if (b == a && a == from && from > lo) continue;  // the empty match the last find ended at
            return FindResult{a, b - a, false, false};
          }
          // Matches arrive in order, so the first one that ends past from ends this line. An empty
          // match exactly at from is left out, because the last find stopped there.
          if (b > from || (b == a && a == from)) break;
          last = FindResult{a, b - a, false, false};
        }
      }
      // Step over the single byte that ends the line; a line that runs to use has no such byte.
      begin = end < use ? end + 1 : end;
    }
    advance(static_cast<std::int64_t>(use));
    pos += static_cast<std::int64_t>(use);
  }
  if (stop_) return FindResult{-1, 0, false, true};
  return last;
}

// Whether hit (inside buffer, which holds the text from bufferAt on) begins a character.
bool FileFinder::charStart(const char* buffer, std::int64_t bufferAt, const char* hit) {
  const std::int64_t at = bufferAt + (hit - buffer);
  // For UTF-8, the test at `at` is asked of the source directly and the memo is not used.
  if (matcher_.chars() == CharSet::Utf8) return isCharStartAt(*text_, CharSet::Utf8, 0, at);
  // A character start known from the last hit bounds how far back the test has to look.
  const bool memoHere = memo_ >= bufferAt && memo_ <= at;
  const char* floor = memoHere ? buffer + (memo_ - bufferAt) : buffer;
  // The scan runs from floor up to hit. floor counts as a character start when it is the memo or
  // the text's first byte. A negative answer means the buffered bytes could not settle the
  // question, so the source is asked.
  int answer = shiftJisCharStartIn(floor, hit, memoHere || bufferAt == 0);
  if (answer < 0) answer = isCharStartAt(*text_, CharSet::ShiftJis, 0, at) ? 1 : 0;
  // A Shift-JIS byte that does not begin a character is a second byte, so the byte after it begins
  // the next character.
  memo_ = answer ? at : at + 1;
  return answer != 0;
}

FindResult FileFinder::scanForward(std::int64_t lo, std::int64_t hi) {
  const auto overlap = static_cast<std::int64_t>(matcher_.maxLength()) - 1;
  // The buffer has room for kBehind bytes before the chunk, the chunk itself and the overlap after
  // it.
  std::vector<char> buffer(static_cast<std::size_t>(kBehind + kChunk + overlap));
  // A memo from an earlier pass belongs to other bytes, so it is dropped.
  memo_ = -1;
  for (std::int64_t pos = lo; pos < hi && !stop_;) {
    const std::int64_t chunkEnd = std::min(hi, pos + kChunk);
    const std::int64_t readEnd = std::min(hi, chunkEnd + overlap);
    // Reading up to kBehind bytes before pos lets charStart usually decide within the buffer. At
    // the text's start there is nothing before to read.
    const std::int64_t bufferAt = std::max<std::int64_t>(0, pos - kBehind);
    const std::size_t got = text_->read(bufferAt, buffer.data(), static_cast<std::size_t>(readEnd - bufferAt));
    const char* limit = buffer.data() + got;
    const char* stopAt = buffer.data() + (chunkEnd - bufferAt);  // hits from here on are the next chunk's
    for (const char* p = buffer.data() + (pos - bufferAt); p < stopAt;) {
      const char* hit = matcher_.next(p, limit);
      // Hits at or after stopAt are left to the next chunk, which reads them again with its own
      // look-behind.
      if (hit >= stopAt) break;
      if (charStart(buffer.data(), bufferAt, hit))
        return FindResult{bufferAt + (hit - buffer.data()), static_cast<std::int64_t>(matcher_.lengthAt(hit, limit)),
                          false, false};
      // A hit inside a character is passed by one byte, so overlapping candidates are still tried.
      p = hit + 1;
    }
    advance(chunkEnd - pos);
    if (readEnd - bufferAt > static_cast<std::int64_t>(got)) break;  // the file shrank
    pos = chunkEnd;
  }
  return FindResult{-1, 0, false, static_cast<bool>(stop_)};
}

FindResult FileFinder::scanBackward(std::int64_t lo, std::int64_t hi) {
  const auto overlap = static_cast<std::int64_t>(matcher_.maxLength()) - 1;
  std::vector<char> buffer(static_cast<std::size_t>(kBehind + kChunk));
  for (std::int64_t end = hi; end > lo && !stop_;) {
    const std::int64_t chunkStart = std::max(lo, end - kChunk);
    const std::int64_t bufferAt = std::max<std::int64_t>(0, chunkStart - kBehind);
    const std::size_t got = text_->read(bufferAt, buffer.data(), static_cast<std::size_t>(end - bufferAt));
    const char* limit = buffer.data() + got;
    // Each chunk starts without a memo, since a memo from the chunk after lies beyond this buffer.
    memo_ = -1;
    FindResult last;
    // The last valid hit in the chunk is the nearest to end, so the whole chunk is scanned before
    // returning.
    for (const char* p = buffer.data() + (chunkStart - bufferAt); p < limit;) {
      const char* hit = matcher_.next(p, limit);
      if (hit >= limit) break;
      if (charStart(buffer.data(), bufferAt, hit))
        last = FindResult{bufferAt + (hit - buffer.data()), static_cast<std::int64_t>(matcher_.lengthAt(hit, limit)),
                          false, false};
      p = hit + 1;
    }
    if (last.found()) return last;
    advance(end - chunkStart);
    if (chunkStart == lo) break;
    // The next chunk ends overlap bytes into this one so that a match across the seam is seen, but
    // at least one byte before end so the loop moves back. For example, end 10 MiB, chunkStart 6
    // MiB and overlap 4 give a next end of 6 MiB + 4.
    end = std::min(end - 1, chunkStart + overlap);
  }
  return FindResult{-1, 0, false, static_cast<bool>(stop_)};
}

}  // namespace logven::notepad
