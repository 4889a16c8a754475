#pragma once
// The stand-in's call log and failure injection, shared by both backends.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/d3d7/D3D7Backend.h"

namespace Platform::D3D7Impl {

using Args = std::vector<std::string>;

class CallLog {
public:
    // The one log of the process.
    static CallLog& Instance();

    // The injected result of the next call named `name`, if one is due.
    std::optional<HRESULT> TakeFailure(std::string_view name);
    // Whether calls are recorded.
    bool IsLogging() const { return logging; }
    // Records a finished call.
    void Record(const std::string& object, const char* name, Args args, HRESULT result);
    // A new label for an object of a kind ("surface" gives "surface#1", ...).
    std::string NewLabel(const std::string& kind);

    void Reset();
    void SetLogging(bool on) { logging = on; }
    const std::vector<D3D7Recorder::Call>& Calls() const { return calls; }
    void ClearCalls() { calls.clear(); }
    void AddFailure(const std::string& name, HRESULT result, int times, int skip);
    void ClearFailures() { failures.clear(); }

private:
    struct Failure {
        std::string name;
        HRESULT result;
        int times;
        int skip;
    };

    bool logging = false;
    std::vector<D3D7Recorder::Call> calls;
    std::vector<Failure> failures;
    std::map<std::string, unsigned> counters;
};

// Runs `body` unless a failure is injected for `name`, records the call with
// the arguments that `args` formats (only while logging) and returns the result.
template <class ArgsFn, class BodyFn>
HRESULT Logged(const std::string& object, const char* name, ArgsFn&& args, BodyFn&& body) {
    CallLog& log = CallLog::Instance();
    std::optional<HRESULT> injected = log.TakeFailure(name);
    HRESULT result = injected ? *injected : body();
    if (log.IsLogging()) {
        log.Record(object, name, args(), result);
    }
    return result;
}

// Records a reference count change.
void LogCount(const std::string& object, const char* name, ULONG count);

// Argument formatting.
std::string Dec(long long value);
std::string Hex(DWORD value);
std::string Real(float value);
std::string Flag(const char* key, DWORD value);
std::string Field(const char* key, long long value);
std::string Pointer(const void* pointer);
std::string Text(const char* key, const std::string& value);
std::string Guid(const GUID* guid);
std::string FormatOf(const DDPIXELFORMAT& format);
std::string MatrixOf(const D3DMATRIX& matrix);
std::string ColorOf(const D3DCOLORVALUE& color);

}  // namespace Platform::D3D7Impl
