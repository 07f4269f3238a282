#include "searcher/ByteWindow.h"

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
  const ByteSource::InPlace view = source.View(0, capacity_);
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
    if (view.size < allocated_) atEnd_ = true;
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

// The source's bytes from base() on, as many as the window may hold, in place.
ByteWindow::Fill ByteWindow::ShowMore() {
  const ByteSource::InPlace view = source_->View(base_, allocated_);
  if (!view.data || view.size < size_) return Fill::Error;
  data_ = view.data;
  TakeUpTo(view.size);
  if (view.size < allocated_) atEnd_ = true;
  return Fill::More;
}

void ByteWindow::TakeUpTo(std::size_t size) {
  if (const void* nul = std::memchr(data_ + size_, 0, size - size_)) {
    size_ = static_cast<std::size_t>(static_cast<const char*>(nul) - data_);
    atEnd_ = true;
    return;
  }
  size_ = size;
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
    if (const void* nul = std::memchr(buffer_ + size_, 0, static_cast<std::size_t>(got))) {
      size_ = static_cast<std::size_t>(static_cast<const char*>(nul) - buffer_);
      atEnd_ = true;
      break;
    }
    size_ += static_cast<std::size_t>(got);
  }
  return Fill::More;
}

}  // namespace logven::engine
