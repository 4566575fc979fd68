// message_boxes.cpp -- the recording hook.
#include "platform/win32/win32_testing.h"
#include "support/message_boxes.h"

namespace {

// Sends message boxes to the latest BoxRecorder through one global pointer, so recorders must not
// overlap: destroying either one unhooks both.
BoxRecorder* g_recorder = nullptr;

int Record(LPCSTR text, LPCSTR caption, UINT type) {
  if (g_recorder) g_recorder->boxes.push_back({text ? text : "", caption ? caption : "", type});
  return IDOK;
}

}  // namespace

BoxRecorder::BoxRecorder() {
  g_recorder = this;
  // The pointer is set before the hook that reads it.
  SetMessageBoxHook(Record);
}

BoxRecorder::~BoxRecorder() {
  SetMessageBoxHook(nullptr);
  g_recorder = nullptr;
}
