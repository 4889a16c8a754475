/*
 * Keeps one static list of noted call names: starting a trace clears it and points glTrace at it,
 * and stopping nulls the pointer and copies the names out.
 */
#include "platform/d3d7/GlTrace.h"

namespace Platform::D3D7Impl {

std::vector<const char*>* glTrace = nullptr;

namespace {

std::vector<const char*>& TraceStore() {
    static std::vector<const char*> calls;
    return calls;
}

}  // namespace

void StartGlTrace() {
    TraceStore().clear();
    glTrace = &TraceStore();
}

std::vector<std::string> StopGlTrace() {
    glTrace = nullptr;
    return std::vector<std::string>(TraceStore().begin(), TraceStore().end());
}

}  // namespace Platform::D3D7Impl
