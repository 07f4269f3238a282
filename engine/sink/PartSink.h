#pragma once
// One file's output, made on a worker thread and handed over, in file order, to the run's sink on the
// calling thread. The worker's posts go into chunks of result text (CR LF lines) and summary lines;
// a chunk is handed over when it is large, when the file ends, or soon when the run waits for it.
// The chunks waiting in memory in one part are bounded. A part whose turn has not come puts further
// chunks in a temporary file of its own instead of waiting, so that both cores stay busy while the
// run writes out an earlier file with a large result; the run then takes their result text as a
// range of that file, without copying it. A part whose turn it is waits for room.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "searcher/PostSink.h"
#include "sink/CrLfWriter.h"
#include "sink/LogRanges.h"
#include "sink/SpillFile.h"

namespace logven::engine {

class PartSink : public PostSink {
 public:
  struct Chunk : RangeText {
    // Result text that lies in a file (a log): it comes before result's byte at.
    struct Range {
      std::size_t at;
      std::shared_ptr<SpillFile> file;
      std::uint64_t offset;
      std::uint64_t length;
    };
    std::string result;                     // CR LF lines
    std::vector<Range> ranges;              // in order; the text is result with these between its bytes
    std::uint64_t rangeBytes = 0;           // their length together
    std::string summary;                    // the summary lines, back to back
    std::vector<std::uint32_t> lineEnds;    // where each summary line ends in summary
    std::vector<std::uint64_t> postStarts;  // per line: its post's start, from the part's first byte
    // Per line, when the run takes dates: its post's date. A post's lines share its start.
    std::vector<std::optional<PostDate>> dates;
    // Set when the chunk's result text lies in file at resultAt (then result is empty); while the
    // chunk waits in the queue, its summary, line ends and post starts follow the text there.
    std::shared_ptr<SpillFile> file;
    std::uint64_t resultAt = 0;
    std::uint64_t resultBytes = 0;
    std::size_t summaryBytes = 0;
    std::size_t lines = 0;
    bool dated = false;
    void AddCrLfText(std::string_view text) override { result += text; }
    void AddFileRange(const std::shared_ptr<SpillFile>& file, std::uint64_t offset, std::uint64_t length) override;
    // Bytes of result text in the chunk.
    std::uint64_t textSize() const { return result.size() + rangeBytes; }
    void Clear();
  };
  enum class State { Pending, Opened, OpenFailed, Done, Failed };
  // Chunks handed back by the run and by parts that ended, shared by the parts of a run: their
  // storage is used again, so that a run of many files or large results does not take fresh memory
  // (and its page faults) for every chunk.
  class Spares {
   public:
    // Keeps the storage of chunk (a few chunks at most).
    void Give(Chunk&& chunk);
    // Gives chunk the storage of a kept chunk, or fresh storage of the usual size; cleared.
    void Take(Chunk& chunk);

   private:
    std::mutex mutex_;
    std::vector<Chunk> chunks_;
  };

  // maxQueued: bytes of chunks that may wait before the worker waits; stop: the run has stopped;
  // dates: the run takes the dates of posts; logRangeBytes: as SearchOptions says.
  PartSink(std::size_t maxQueued, const std::atomic<bool>& stop, Spares& spares, bool dates,
           std::size_t logRangeBytes = 0)
      : maxQueued_(maxQueued), stop_(stop), dates_(dates), ranges_(open_, logRangeBytes), spares_(spares) {}

  // ---- the worker's side ----
  void Opened(bool ok);
  void PostBytes(const char* begin, const char* end) override;
  void PostBytesAt(const char* begin, const char* end, std::int64_t at) override;
  void LogShown(ByteSource::ShownFile file) override { ranges_.Show(file); }
  void EndPost(std::string_view shown, std::optional<std::string_view> alsoShown,
               std::optional<PostDate> date) override;
  bool TakesDates() const override { return dates_; }
  void BlockSeparator() override;
  // The scan ended: ok or failed, with its count.
  void Finish(bool ok, std::int64_t count);

  // ---- the run's side ----
  // Waits until the file opened or failed to; false when it failed.
  bool WaitOpened();
  // Waits for the next chunk; false when the part has ended (then see ok() and count()). The chunk
  // given back (its storage) is used again for a later chunk.
  bool Take(Chunk& chunk);
  bool ok() const { return state_ == State::Done && !readFailed_; }
  std::int64_t count() const { return count_; }
  // Wakes a worker that waits for room (the run stops).
  void Wake();
  // The part's turn has come: from now on its worker waits for room rather than spilling.
  void BecomeHead();

 private:
  void Line(std::string_view line, std::uint64_t postStart);
  void Publish(bool force);
  // Writes the open chunk to the spill file; record then says where it lies. False on failure.
  bool Spill(Chunk& record);
  // Reads a spilled chunk's summary, line ends and post starts back into chunk.
  bool ReadBack(const Chunk& record, Chunk& chunk);

  using Clock = std::chrono::steady_clock;
  const std::size_t maxQueued_;
  const std::atomic<bool>& stop_;
  const bool dates_;
  std::atomic<bool> runWaiting_{false};
  Chunk open_;  // the worker's chunk being filled
  LogRanges ranges_;
  CrLfWriter post_{ranges_};
  std::uint64_t written_ = 0;  // result bytes of the part in chunks handed over
  std::uint64_t postStart_ = 0;
  bool inPost_ = false;
  Clock::time_point chunkBegan_ = Clock::now();
  std::shared_ptr<SpillFile> spill_;  // the worker's, made at the first chunk that waits there
  bool spillFailed_ = false;          // the worker's: after a failed write, chunks wait in memory

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Chunk> queue_;
  Spares& spares_;
  std::size_t queued_ = 0;
  State state_ = State::Pending;
  bool head_ = false;
  bool readFailed_ = false;
  std::int64_t count_ = 0;
};

}  // namespace logven::engine
