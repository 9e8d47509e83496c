#include "platform/pm/look/look.h"

#include "platform/pm/look/cells/cells.h"
#include "platform/pm/look/pixels/pixels.h"

namespace pm::look {
namespace {

const CellsLook kCells;
const PixelsLook kPixels;
const Look* gCurrent = &kCells;

}  // namespace

const Look& Current() { return *gCurrent; }

void Choose(bool pixels) { gCurrent = pixels ? static_cast<const Look*>(&kPixels) : &kCells; }

}  // namespace pm::look
