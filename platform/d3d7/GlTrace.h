#pragma once
// A trace of the OpenGL calls the Direct3D stand-in makes: while it runs, each
// call is noted by name, so tests can see which calls a device operation makes
// (for instance, none for state that did not change).

#include <string>
#include <vector>

namespace Platform::D3D7Impl {

// The names of the OpenGL calls made since StartGlTrace, or null without a trace.
extern std::vector<const char*>* glTrace;

inline void NoteGlCall(const char* name) {
    if (glTrace != nullptr) {
        glTrace->push_back(name);
    }
}

// Starts noting the backend's OpenGL calls (a trace already running starts over).
void StartGlTrace();
// Ends the trace and returns the calls it noted, in order.
std::vector<std::string> StopGlTrace();

}  // namespace Platform::D3D7Impl
