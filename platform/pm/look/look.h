// How the window system's parts are drawn. There is one look for each rendition (cells in a
// terminal, pixels in a window); each is a set of painters that take plain look values (what a
// control shows: pressed, focused, checked, ...) and the geometry its hit tests need. Controls
// keep their state and input and ask the current look to draw; they never test the rendition.
#pragma once

namespace pm::look {

class Look {
 public:
  virtual ~Look() = default;
};

// The look of the rendition the window system started in; chosen once, when it starts.
const Look& Current();
void Choose(bool pixels);

}  // namespace pm::look
