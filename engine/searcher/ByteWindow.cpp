#include "searcher/ByteWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace logven::engine {

ByteWindow::ByteWindow(std::size_t capacity, std::size_t maxCapacity)
    : capacity_(capacity), maxCapacity_(maxCapacity < capacity ? capacity : maxCapacity) {}

ByteWindow::~ByteWindow() {
  std::free(buffer_);
}

void ByteWindow::Close() {
  source_ = nullptr;
  base_ = 0;
  size_ = 0;
  atEnd_ = true;
  data_ = buffer_;
  if (inPlace_) {
    inPlace_ = false;
    allocated_ = buffer_ ? capacity_ : 0;
  }
  // A buffer grown for one long line goes back to the usual size.
  if (allocated_ > capacity_) {
    std::free(buffer_);
    buffer_ = nullptr;
    allocated_ = 0;
  }
}

bool ByteWindow::Open(ByteSource& source) {
  Close();
  source_ = &source;
  const std::size_t first = std::min(capacity_, kRevealStep);
  const ByteSource::InPlace view = source.View(0, first);
  if (view.given) {
    inPlace_ = true;
    allocated_ = capacity_;
    atEnd_ = false;
    if (!view.data) {
      Close();
      return false;
    }
    data_ = view.data;
    TakeUpTo(view.size);
    if (view.size < first) atEnd_ = true;
    return true;
  }
  if (allocated_ < capacity_) {
    std::free(buffer_);
    buffer_ = static_cast<char*>(std::malloc(capacity_));
    if (!buffer_) throw std::bad_alloc();
    allocated_ = capacity_;
  }
  data_ = buffer_;
  atEnd_ = false;
  if (ReadMore() != Fill::More) {
    Close();
    return false;
  }
  return true;
}

ByteWindow::Fill ByteWindow::Slide(std::int64_t keepFrom) {
  if (atEnd_) return Fill::More;
  if (keepFrom > end()) keepFrom = end();
  if (keepFrom < base_) keepFrom = base_;
  const std::size_t drop = static_cast<std::size_t>(keepFrom - base_);
  if (drop == 0 && size_ == allocated_) {
    // One line fills the whole buffer: grow it, within the limit.
    if (allocated_ >= maxCapacity_) return Fill::TooLong;
    if (allocated_ == capacity_ && growthGate_ && !growthGate_()) return Fill::Error;
    const std::size_t grown = allocated_ * 2 < maxCapacity_ ? allocated_ * 2 : maxCapacity_;
    if (inPlace_) {
      allocated_ = grown;
      return ShowMore();
    }
    char* bigger = static_cast<char*>(std::realloc(buffer_, grown));
    if (!bigger) return Fill::Error;
    buffer_ = bigger;
    data_ = buffer_;
    allocated_ = grown;
  } else if (inPlace_) {
    size_ -= drop;
    base_ = keepFrom;
    return ShowMore();
  } else if (drop > 0) {
    std::memmove(buffer_, buffer_ + drop, size_ - drop);
    size_ -= drop;
    base_ = keepFrom;
  }
  return ReadMore();
}

// The source's bytes from base() on, in place: one step more than the window showed, up to what it may
// hold. Small steps let the scan find the bytes the NUL check has just read still in the core's cache.
ByteWindow::Fill ByteWindow::ShowMore() {
  const std::size_t wanted = std::min(allocated_, size_ + kRevealStep);
  const ByteSource::InPlace view = source_->View(base_, wanted);
  if (!view.data || view.size < size_) return Fill::Error;
  data_ = view.data;
  TakeUpTo(view.size);
  if (view.size < wanted) atEnd_ = true;
  return Fill::More;
}

void ByteWindow::TakeUpTo(std::size_t size) {
  const std::int64_t from = base_ + static_cast<std::int64_t>(size_);
  const std::int64_t to = base_ + static_cast<std::int64_t>(size);
  std::int64_t textEnd = to;
  if (addedCheck_) {
    textEnd = addedCheck_(from, to);
  } else if (const void* nul = std::memchr(data_ + size_, 0, size - size_)) {
    textEnd = base_ + (static_cast<const char*>(nul) - data_);
  }
  size_ = static_cast<std::size_t>(textEnd - base_);
  if (textEnd < to) atEnd_ = true;
}

bool ByteWindow::intact() const {
  return !inPlace_ || !source_ || source_->View(base_, 0).data != nullptr;
}

ByteWindow::Fill ByteWindow::ReadMore() {
  while (size_ < allocated_) {
    const std::int64_t got = source_->Read(buffer_ + size_, allocated_ - size_);
    if (got < 0) return Fill::Error;
    if (got == 0) {
      atEnd_ = true;
      break;
    }
    // A NUL byte ends the text: nothing after it is read.
    TakeUpTo(size_ + static_cast<std::size_t>(got));
    if (atEnd_) break;
  }
  return Fill::More;
}

}  // namespace logven::engine
