#pragma once
// The one program-wide break flag. The break button and a close request set it; each search clears
// it when it starts; a keyword search reads it (through its hook) after every registered entry.
// Atomic so that a signal handler or another thread may set it.

namespace logven::engine {

bool BreakRequested();
void SetBreakRequested(bool on);

}  // namespace logven::engine
