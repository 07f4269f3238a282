/*
 * Collects one part's reported posts into chunks (result text, log ranges, shown lines with their
 * post offsets, and dates) and hands them to the run through a queue bounded by maxQueued_. The
 * worker calls Opened, then PostBytes or PostBytesAt and EndPost for each post, then Finish; the
 * run calls WaitOpened, then Take until it returns false. While the queue is over its limit and
 * this part is not the head, Publish writes the chunk to a spill file and queues only a record,
 * which Take reads back. Emptied chunks return to a pool of spares.
 */
#include "sink/PartSink.h"

#include "sink/ResultLines.h"

namespace logven::engine {

namespace {
constexpr std::size_t kChunkBytes = std::size_t{256} << 10;
constexpr std::size_t kChunkLines = 4096;
constexpr auto kWaitedChunkAge = std::chrono::milliseconds(5);
constexpr std::size_t kKeptSpares = 8;
}  // namespace

void PartSink::Chunk::AddFileRange(const std::shared_ptr<SpillFile>& file, std::uint64_t offset, std::uint64_t length) {
  rangeBytes += length;
  // A range merges into the previous one only when no bytes came between them and it continues the
  // same file. For example, log bytes 100..200 and then 200..350 become one range of 250 bytes.
  if (!ranges.empty() && ranges.back().at == result.size() && ranges.back().file == file &&
      ranges.back().offset + ranges.back().length == offset) {
    ranges.back().length += length;
    return;
  }
  ranges.push_back({result.size(), file, offset, length});
}

void PartSink::Chunk::Clear() {
  result.clear();
  ranges.clear();
  rangeBytes = 0;
  summary.clear();
  lineEnds.clear();
  postStarts.clear();
  dates.clear();
  dated = false;
  file.reset();
  resultAt = resultBytes = 0;
  summaryBytes = lines = 0;
}

void PartSink::Spares::Give(Chunk&& chunk) {
  std::lock_guard lock(mutex_);
  if (chunks_.size() < kKeptSpares) chunks_.push_back(std::move(chunk));
}

void PartSink::Spares::Take(Chunk& chunk) {
  {
    std::lock_guard lock(mutex_);
    if (!chunks_.empty()) {
      chunk = std::move(chunks_.back());
      chunks_.pop_back();
    }
  }
  chunk.Clear();
  // A chunk is handed over once it passes kChunkBytes or kChunkLines: room for that and the post
  // that passed it, taken once rather than by doubling from nothing.
  chunk.result.reserve(kChunkBytes + kChunkBytes / 4);
  chunk.summary.reserve(kChunkLines * 64);
  chunk.lineEnds.reserve(kChunkLines + 8);
  chunk.postStarts.reserve(kChunkLines + 8);
}

void PartSink::Opened(bool ok) {
  if (ok) spares_.Take(open_);
  std::lock_guard lock(mutex_);
  state_ = ok ? State::Opened : State::OpenFailed;
  changed_.notify_all();
}

void PartSink::PostBytes(const char* begin, const char* end) {
  // postStart_ is the post's offset in the part's whole text: bytes already published, plus
  // open_.textSize(), plus the bytes LogRanges still holds.
  if (!inPost_) postStart_ = written_ + open_.textSize() + ranges_.held();
  inPost_ = true;
  post_.Feed(begin, end);
  if (open_.result.size() >= kChunkBytes) Publish(false);
}

void PartSink::PostBytesAt(const char* begin, const char* end, std::int64_t at) {
  const std::uint64_t start = written_ + open_.textSize() + ranges_.held();
  // Only a post's first piece may become a log range. Once bytes of the post went through post_,
  // the rest follows as bytes, and a refused post falls back the same way.
  if (inPost_ || !ranges_.AddPost(begin, end, at)) return PostBytes(begin, end);
  postStart_ = start;
  inPost_ = true;
}

void PartSink::EndPost(std::string_view shown, std::optional<std::string_view> alsoShown,
                       std::optional<PostDate> date) {
  if (!inPost_) postStart_ = written_ + open_.textSize() + ranges_.held();
  post_.Finish();
  inPost_ = false;
  Line(shown, postStart_);
  if (alsoShown) Line(*alsoShown, postStart_);
  if (dates_) {  // one date a line, pushed: a fill insert a post took a few percent of a worker's time
    // One date is pushed per shown line, so dates stay aligned by index with lineEnds and
    // postStarts.
    open_.dates.push_back(date);
    if (alsoShown) open_.dates.push_back(date);
  }
  if (open_.result.size() >= kChunkBytes || open_.lineEnds.size() >= kChunkLines) {
    Publish(false);
  } else if (runWaiting_.load(std::memory_order_relaxed) && Clock::now() - chunkBegan_ >= kWaitedChunkAge) {
    Publish(false);  // the run waits for this part: it gets what there is, soon but not post by post
  }
}

void PartSink::BlockSeparator() {
  ranges_.AddCrLfText(kBlockSeparator);
  ranges_.AddCrLfText("\r\n");
}

void PartSink::Line(std::string_view line, std::uint64_t postStart) {
  open_.summary += line;
  open_.lineEnds.push_back(static_cast<std::uint32_t>(open_.summary.size()));
  open_.postStarts.push_back(postStart);
}

void PartSink::Publish(bool force) {
  // Close rather than Flush, so that a next post continuing the last range in the log can still
  // join it across chunks.
  ranges_.Close();
  if (!force && open_.result.empty() && open_.ranges.empty() && open_.lineEnds.empty()) return;
  const std::size_t bytes = open_.result.size() + open_.summary.size();
  std::unique_lock lock(mutex_);
  // The wait ends when the queue is empty, the chunk fits under maxQueued_, or the run stops. An
  // empty queue admits even a chunk larger than the limit.
  const auto roomy = [&] { return queued_ == 0 || queued_ + bytes <= maxQueued_ || stop_.load(); };
  // The head part never spills, and after one spill failure the part only waits.
  if (queued_ + bytes > maxQueued_ && !head_ && !spillFailed_ && !stop_.load()) {
    // The run is busy with an earlier file: this chunk waits in the spill file instead of the worker.
    lock.unlock();
    Chunk record;
    const bool spilled = Spill(record);
    lock.lock();
    if (spilled) {
      // A spilled chunk adds to written_ but not to queued_, because its bytes lie in the file.
      // open_ is then cleared and reused instead of being replaced from the spares.
      written_ += open_.textSize();
      queue_.push_back(std::move(record));
      open_.Clear();
      chunkBegan_ = Clock::now();
      runWaiting_.store(false, std::memory_order_relaxed);
      changed_.notify_all();
      return;
    }
    spillFailed_ = true;
  }
  changed_.wait(lock, roomy);
  if (stop_.load()) {
    open_.Clear();
    return;
  }
  written_ += open_.textSize();
  queued_ += bytes;
  queue_.push_back(std::move(open_));
  spares_.Take(open_);
  chunkBegan_ = Clock::now();
  runWaiting_.store(false, std::memory_order_relaxed);
  changed_.notify_all();
}

bool PartSink::Spill(Chunk& record) {
  if (!spill_) spill_ = SpillFile::Open();
  if (!spill_) return false;
  const Chunk& c = open_;
  record.file = spill_;
  record.resultAt = spill_->size();
  record.resultBytes = c.result.size();
  record.ranges = c.ranges;  // the ranges of logs stay in memory: they are few
  record.rangeBytes = c.rangeBytes;
  record.summaryBytes = c.summary.size();
  record.lines = c.lineEnds.size();
  record.dated = dates_;
  // The order in the spill file from resultAt is result, summary, lineEnds, postStarts, then dates
  // when dated. ReadBack reads in the same order.
  return spill_->Append(c.result.data(), c.result.size()) && spill_->Append(c.summary.data(), c.summary.size()) &&
         spill_->Append(reinterpret_cast<const char*>(c.lineEnds.data()), c.lineEnds.size() * sizeof(std::uint32_t)) &&
         spill_->Append(reinterpret_cast<const char*>(c.postStarts.data()),
                        c.postStarts.size() * sizeof(std::uint64_t)) &&
         (!dates_ || spill_->Append(reinterpret_cast<const char*>(c.dates.data()),
                                    c.dates.size() * sizeof(std::optional<PostDate>)));
}

bool PartSink::ReadBack(const Chunk& record, Chunk& chunk) {
  chunk.Clear();
  chunk.file = record.file;
  chunk.resultAt = record.resultAt;
  chunk.resultBytes = record.resultBytes;
  chunk.ranges = record.ranges;
  chunk.rangeBytes = record.rangeBytes;
  chunk.summary.resize(record.summaryBytes);
  chunk.lineEnds.resize(record.lines);
  chunk.postStarts.resize(record.lines);
  // The result bytes are not read back: chunk.file and resultAt point at them in the spill file,
  // so reading starts just after them.
  std::uint64_t at = record.resultAt + record.resultBytes;
  bool ok = record.file->ReadAt(at, chunk.summary.data(), record.summaryBytes);
  at += record.summaryBytes;
  ok = ok &&
       record.file->ReadAt(at, reinterpret_cast<char*>(chunk.lineEnds.data()), record.lines * sizeof(std::uint32_t));
  at += record.lines * sizeof(std::uint32_t);
  ok = ok &&
       record.file->ReadAt(at, reinterpret_cast<char*>(chunk.postStarts.data()), record.lines * sizeof(std::uint64_t));
  at += record.lines * sizeof(std::uint64_t);
  if (record.dated) {
    chunk.dates.resize(record.lines);
    ok = ok && record.file->ReadAt(at, reinterpret_cast<char*>(chunk.dates.data()),
                                   record.lines * sizeof(std::optional<PostDate>));
  }
  return ok;
}

void PartSink::Finish(bool ok, std::int64_t count) {
  Publish(false);
  open_.Clear();
  // open_ is empty after Publish and Clear, and it goes back to the spares.
  spares_.Give(std::move(open_));
  std::lock_guard lock(mutex_);
  state_ = ok ? State::Done : State::Failed;
  count_ = count;
  changed_.notify_all();
}

bool PartSink::WaitOpened() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return state_ != State::Pending; });
  return state_ != State::OpenFailed;
}

bool PartSink::Take(Chunk& chunk) {
  std::unique_lock lock(mutex_);
  runWaiting_.store(true, std::memory_order_relaxed);
  // Setting runWaiting_ before the wait makes EndPost publish a partial chunk once it is
  // kWaitedChunkAge old.
  changed_.wait(lock, [&] { return !queue_.empty() || state_ == State::Done || state_ == State::Failed; });
  // Returns false only once the part is Done or Failed and nothing is left queued.
  if (queue_.empty()) return false;
  if (queue_.front().file) {
    const Chunk record = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    // The spilled record is read back without the lock, so the worker can keep publishing
    // meanwhile.
    if (ReadBack(record, chunk)) return true;
    lock.lock();
    readFailed_ = true;  // the part counts as failed: the run ends with its error line
    return false;
  }
  // The chunk the run hands back is kept as a spare when it still has buffers.
  if (chunk.result.capacity() > 0) spares_.Give(std::move(chunk));
  chunk = std::move(queue_.front());
  queue_.pop_front();
  // Only in-memory chunks were counted in queued_, so only they free room, and the notify wakes a
  // worker blocked in Publish.
  queued_ -= chunk.result.size() + chunk.summary.size();
  changed_.notify_all();
  return true;
}

void PartSink::BecomeHead() {
  std::lock_guard lock(mutex_);
  // From now on Publish no longer spills; it waits for room instead.
  head_ = true;
}

void PartSink::Wake() {
  std::lock_guard lock(mutex_);
  changed_.notify_all();
}

}  // namespace logven::engine
