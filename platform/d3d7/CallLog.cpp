#include "platform/d3d7/CallLog.h"

#include <cstdio>

namespace Platform::D3D7Impl {

CallLog& CallLog::Instance() {
    static CallLog log;
    return log;
}

std::optional<HRESULT> CallLog::TakeFailure(std::string_view name) {
    // The common case, nothing injected, costs no string.
    if (failures.empty()) {
        return std::nullopt;
    }
    // Only the first entry with a matching name counts, in the order added; later entries for the
    // same name wait until it is erased.
    for (auto it = failures.begin(); it != failures.end(); ++it) {
        if (it->name != name) {
            continue;
        }
        // Skipped calls are used up one by one and run normally, so skip 2 lets the first two
        // calls through and fails the third.
        if (it->skip > 0) {
            --it->skip;
            return std::nullopt;
        }
        HRESULT result = it->result;
        // A negative times is never decremented, so that entry fails every later call; times 1
        // fails once and is erased, and returning right after the erase leaves the iterator
        // unused.
        if (it->times > 0 && --it->times == 0) {
            failures.erase(it);
        }
        return result;
    }
    return std::nullopt;
}

void CallLog::Record(const std::string& object, const char* name, Args args, HRESULT result) {
    calls.push_back(D3D7Recorder::Call{object, name, std::move(args), result});
}

// Counters start at zero for each kind and are pre-incremented: the first "surface" gives
// "surface#1" and the next "surface#2"; Reset clears them, so numbering restarts.
std::string CallLog::NewLabel(const std::string& kind) {
    return kind + "#" + std::to_string(++counters[kind]);
}

void CallLog::Reset() {
    logging = true;
    calls.clear();
    failures.clear();
    counters.clear();
}

void CallLog::AddFailure(const std::string& name, HRESULT result, int times, int skip) {
    // A times of 0 would fail nothing, so no entry is added; a negative skip is treated as 0.
    if (times == 0) {
        return;
    }
    failures.push_back(Failure{name, result, times, skip < 0 ? 0 : skip});
}

void LogCount(const std::string& object, const char* name, ULONG count) {
    CallLog& log = CallLog::Instance();
    if (log.IsLogging()) {
        // The reference count goes into the result field, and ToString prints it back in decimal.
        log.Record(object, name, {}, static_cast<HRESULT>(count));
    }
}

std::string Dec(long long value) {
    return std::to_string(value);
}

std::string Hex(DWORD value) {
    char text[16];
    // Eight zero-padded hex digits: 255 gives "0x000000FF".
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string Real(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Flag(const char* key, DWORD value) {
    return std::string(key) + "=" + Hex(value);
}

std::string Field(const char* key, long long value) {
    return std::string(key) + "=" + Dec(value);
}

std::string Pointer(const void* pointer) {
    if (pointer == nullptr) {
        return "null";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

std::string Text(const char* key, const std::string& value) {
    return std::string(key) + "=" + value;
}

std::string Guid(const GUID* guid) {
    if (guid == nullptr) {
        return "null";
    }
    char text[48];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  guid->Data1, guid->Data2, guid->Data3, guid->Data4[0], guid->Data4[1],
                  guid->Data4[2], guid->Data4[3], guid->Data4[4], guid->Data4[5], guid->Data4[6],
                  guid->Data4[7]);
    return text;
}

std::string FormatOf(const DDPIXELFORMAT& f) {
    return "{" + Flag("flags", f.dwFlags) + " " + Flag("fourcc", f.dwFourCC) + " " +
           Field("bits", f.dwRGBBitCount) + " " + Flag("r", f.dwRBitMask) + " " +
           Flag("g", f.dwGBitMask) + " " + Flag("b", f.dwBBitMask) + " " +
           Flag("a", f.dwRGBAlphaBitMask) + "}";
}

std::string MatrixOf(const D3DMATRIX& matrix) {
    std::string text = "[";
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            text += Real(matrix.m[row][column]);
            // Rows are separated by "; " and the last element closes the bracket, so the identity
            // reads "[1 0 0 0; 0 1 0 0; 0 0 1 0; 0 0 0 1]".
            text += (row == 3 && column == 3) ? "]" : (column == 3 ? "; " : " ");
        }
    }
    return text;
}

std::string ColorOf(const D3DCOLORVALUE& c) {
    return "(" + Real(c.r) + " " + Real(c.g) + " " + Real(c.b) + " " + Real(c.a) + ")";
}

}  // namespace Platform::D3D7Impl

namespace Platform::D3D7Recorder {

std::string Call::ToString() const {
    std::string text = object.empty() ? name : object + "->" + name;
    text += "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        text += (i == 0 ? "" : ", ") + args[i];
    }
    text += ") = ";
    // AddRef and Release store a count rather than a result code, so they print in decimal, such
    // as "= 2"; every other call prints its result in hex.
    bool isCount = name.size() > 7 && (name.ends_with("::AddRef") || name.ends_with("::Release"));
    text += isCount ? D3D7Impl::Dec(result) : D3D7Impl::Hex(static_cast<DWORD>(result));
    return text;
}

void SetLogging(bool on) {
    D3D7Impl::CallLog::Instance().SetLogging(on);
}

const std::vector<Call>& GetCalls() {
    return D3D7Impl::CallLog::Instance().Calls();
}

std::vector<Call> GetCalls(const std::string& name) {
    std::vector<Call> found;
    for (const Call& call : D3D7Impl::CallLog::Instance().Calls()) {
        if (call.name == name) {
            found.push_back(call);
        }
    }
    return found;
}

void ClearCalls() {
    D3D7Impl::CallLog::Instance().ClearCalls();
}

void FailCall(const std::string& name, HRESULT result, int times, int skip) {
    D3D7Impl::CallLog::Instance().AddFailure(name, result, times, skip);
}

void ClearFailures() {
    D3D7Impl::CallLog::Instance().ClearFailures();
}

}  // namespace Platform::D3D7Recorder
