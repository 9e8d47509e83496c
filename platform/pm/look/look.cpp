/*
 * Keeps one pointer to the look in use: cells from the start, until Choose points it elsewhere.
 */
#include "platform/pm/look/look.h"

#include "platform/pm/look/cells/cells.h"
#include "platform/pm/look/pixels/pixels.h"

namespace pm::look {
namespace {

const Look* gCurrent = &CellsLook();

}  // namespace

const Look& Current() { return *gCurrent; }

void Choose(bool pixels) { gCurrent = pixels ? &PixelsLook() : &CellsLook(); }

}  // namespace pm::look
