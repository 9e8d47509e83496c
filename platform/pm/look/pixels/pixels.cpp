#include "platform/pm/look/pixels/pixels.h"

namespace pm::look {
namespace {

class Pixels final : public Look {};

}  // namespace

const Look& PixelsLook() {
  static const Pixels look;
  return look;
}

}  // namespace pm::look
