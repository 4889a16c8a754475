#pragma once
// Stand-ins for COM's per-thread initialisation. Nothing on Linux needs COM;
// the calls keep the nesting count that Windows keeps, so the first call of a
// thread answers S_OK and every nested one S_FALSE. Tests can choose the
// answer and read how often each call was made.

#include "platform/Win32Base.h"

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;

// Enters COM on this thread: S_OK the first time, S_FALSE while already entered.
HRESULT CoInitialize(LPVOID reserved);
// Leaves COM once for every successful CoInitialize.
void CoUninitialize();

namespace Platform::TestCom {

// Makes every later CoInitialize answer `result` (without counting a nesting
// level when it is not S_OK).
void SetInitializeResult(HRESULT result);
// How often CoInitialize and CoUninitialize were called since the last Reset.
int GetInitializeCalls();
int GetUninitializeCalls();
// The current nesting level.
int GetNestingLevel();
// Back to the normal answers with all counts at 0.
void Reset();

}  // namespace Platform::TestCom
