#pragma once
// A trace of what happens to the program's window, for faults of focus and
// full screen that show only on a real display: with QUENZA_WINDOW_TRACE
// naming a file, every window event, every switch of full screen and every
// change of the program's own active state is appended to it as a line with
// the time and the number of frames presented so far. Without the variable
// nothing is written.

#include <string>

namespace Platform::WindowTrace {

// Whether the trace is written.
bool Enabled();
// Appends a line: the milliseconds of the monotonic clock, the frames presented so far,
// the milliseconds since the last present, then the text.
void Line(const std::string& text);
// Counts a presented frame (only while the trace is written).
void Presented();

}  // namespace Platform::WindowTrace
