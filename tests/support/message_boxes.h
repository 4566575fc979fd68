// message_boxes.h -- while a BoxRecorder lives, every message box is
// recorded in it and none is shown or blocks.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/win32.h"

struct SeenBox {
  std::string text;
  std::string caption;
  UINT type;
};

class BoxRecorder {
 public:
  BoxRecorder();
  ~BoxRecorder();
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  std::vector<SeenBox> boxes;
};
