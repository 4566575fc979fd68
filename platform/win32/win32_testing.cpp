// win32_testing.cpp -- the time and message-box hooks; linked by the tests only.
#include "platform/win32/win32_testing.h"

#include "platform/win32/win32_internal.h"

void SetTimeSource(const TimeSource* source) {
  std::lock_guard<std::mutex> lock(g_time_override.mutex);
  g_time_override.replaced = source != nullptr;
  g_time_override.source = source ? *source : TimeSource{};
}

void SetMessageBoxHook(MessageBoxHook hook) { g_message_box_hook.store(hook); }
