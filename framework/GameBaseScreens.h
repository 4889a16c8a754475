#pragma once
// Every screen base the application object creates, shows and dispatches.

#include "framework/GUIFrameworkWindow.h"
#include "framework/GUIGameLogicMenuWindowBase.h"
#include "framework/GUIGameLogicWindowBase.h"
#include "framework/GUILoadingWindowBase.h"
#include "framework/GUIOptionsWindowBase.h"
#include "framework/GUIProfileWindowBases.h"
#include "framework/GUIScreenBases.h"
