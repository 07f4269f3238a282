#pragma once
// The hourglass for as long as it lives.

namespace logven::mainwin {

class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace logven::mainwin
