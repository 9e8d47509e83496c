/*
 * Serves both sides of X copy and paste on one window. Copying stores the text and claims both
 * selections in set(); the text then leaves only when take() is handed another client's
 * SelectionRequest. Pasting starts in request() and ends in some later take(): a SelectionNotify
 * brings the whole text or announces parts, which follow as PropertyNotify events. asked_ is
 * nonzero while a paste is awaited and names its target. owned_ and owner_ share an index, 0 for
 * CLIPBOARD and 1 for PRIMARY.
 */
#include "platform/display/x11/clipboard.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <string_view>

#include "platform/display/text.h"

namespace display::x11 {
namespace {

// More than any field takes; the rest of a larger paste is not read.
constexpr size_t kPasteLimit = 1 << 20;

// Taking the smaller value first keeps the subtraction from wrapping. With 1048570 bytes held, 6
// more fit and the rest of the piece is dropped.
void AppendUpToLimit(std::string& to, std::string_view more) {
  to.append(more.substr(0, kPasteLimit - std::min(kPasteLimit, to.size())));
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  // The unsigned type matters: as a signed char, 0xE9 would turn negative and not become U+00E9.
  for (unsigned char b : bytes) AppendUtf8(out, b);
  return out;
}

// STRING is Latin-1: what it cannot carry becomes '?'.
std::string Utf8ToLatin1(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    char32_t ch = 0;
    size_t length = DecodeUtf8(text, ch);
    // An invalid byte is skipped singly, so the loop still moves on and decoding resumes at the
    // next byte.
    if (length == 0) {
      ch = U'?';
      length = 1;
    }
    out += ch < 0x100 ? static_cast<char>(ch) : '?';
    text.remove_prefix(length);
  }
  return out;
}

// The whole of a property, deleted once read; false when there is none.
bool ReadProperty(Display* d, ::Window w, Atom property, Atom& type, std::string& data) {
  data.clear();
  long offset = 0;
  for (;;) {
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* bytes = nullptr;
    // One round fetches at most 65536 units of four bytes, 262144 bytes. The offset counts in the
    // same units, hence items / 4 below.
    if (XGetWindowProperty(d, w, property, offset, 65536, False, AnyPropertyType, &actual, &format,
                           &items, &after, &bytes) != Success) {
      return false;
    }
    type = actual;
    if (bytes) {
      if (format == 8) AppendUpToLimit(data, std::string_view(reinterpret_cast<char*>(bytes), items));
      XFree(bytes);
    }
    // Data that is not in bytes ends the loop with data empty; the caller still gets the type,
    // which is enough to recognise an INCR announcement.
    if (actual == 0 || after == 0 || format != 8) break;
    offset += static_cast<long>(items / 4);
  }
  // In an incremental transfer this deletion tells the owner to write the next part, so it comes
  // only after the whole property has been read.
  XDeleteProperty(d, w, property);
  return type != 0;
}

}  // namespace

Clipboard::Clipboard(Display* display, ::Window window) : display_(display), window_(window) {
  clipboard_ = atom("CLIPBOARD");
  targets_ = atom("TARGETS");
  utf8_ = atom("UTF8_STRING");
  text_ = atom("TEXT");
  incr_ = atom("INCR");
  property_ = atom("KESTO_SELECTION");
  // Incremental pastes come as changes of the window's property.
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, window_, &attributes);
  // XSelectInput replaces this client's whole mask for the window, so the events already selected
  // are added back in.
  XSelectInput(display_, window_, attributes.your_event_mask | PropertyChangeMask);
}

Atom Clipboard::atom(const char* name) const { return XInternAtom(display_, name, False); }

void Clipboard::set(const std::string& text, Time time) {
  const Atom selections[] = {clipboard_, XA_PRIMARY};
  for (size_t i = 0; i < 2; ++i) {
    XSetSelectionOwner(display_, selections[i], window_, time);
    // The server ignores a claim with an outdated time without reporting it, so ownership is read
    // back; where the claim failed, no text is kept.
    owner_[i] = XGetSelectionOwner(display_, selections[i]) == window_;
    owned_[i] = owner_[i] ? text : std::string();
  }
}

// Only starts the paste: the answer comes as an event. Parts left from an earlier transfer are
// dropped, and UTF-8 is asked for first.
void Clipboard::request(Selection which, Time time) {
  asked_ = utf8_;
  incremental_ = false;
  parts_.clear();
  const Atom selection = which == Selection::Primary ? XA_PRIMARY : clipboard_;
  XConvertSelection(display_, selection, utf8_, property_, window_, time);
}

std::optional<std::string> Clipboard::take(const XEvent& event) {
  switch (event.type) {
    case SelectionRequest:
      answer(event.xselectionrequest);
      return std::nullopt;
    case SelectionClear: {
      // Another program has taken the selection over: Kesto offers it no more.
      const size_t i = event.xselectionclear.selection == clipboard_ ? 0 : 1;
      owner_[i] = false;
      owned_[i].clear();
      return std::nullopt;
    }
    case SelectionNotify:
      return received(event.xselection);
    case PropertyNotify:
      return increment(event.xproperty);
    default:
      return std::nullopt;
  }
}

void Clipboard::answer(const XSelectionRequestEvent& request) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = request.display;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  // Requestors of old name no property: the target is the property then.
  const Atom property = request.property != 0 ? request.property : request.target;
  // The data must be in the requestor's property before the notice goes out, since the notice
  // tells it to read. A property of 0 means the request was refused.
  reply.property = convert(request, request.target, property) ? property : 0;
  XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(display_);
}

bool Clipboard::convert(const XSelectionRequestEvent& request, Atom target, Atom property) {
  // Index 2 stands for a selection not handled here, and the test below rejects it before it can
  // index the arrays.
  const size_t i = request.selection == clipboard_ ? 0 : request.selection == XA_PRIMARY ? 1 : 2;
  if (i > 1 || !owner_[i] || request.owner != window_) return false;
  const std::string& text = owned_[i];
  if (target == targets_) {
    const Atom offered[] = {targets_, utf8_, XA_STRING, text_};
    // Format 32 takes an array of longs on the client side whatever their size, which is what Atom
    // is.
    XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 4);
    return true;
  }
  std::string data;
  Atom type = utf8_;
  if (target == utf8_ || target == text_) {
    data = text;
  } else if (target == XA_STRING) {
    data = Utf8ToLatin1(text);
    type = XA_STRING;
  } else {
    return false;
  }
  // One request carries it, or it is refused: a list that large is no paste.
  const long room = XExtendedMaxRequestSize(display_) > 0 ? XExtendedMaxRequestSize(display_)
                                                            : XMaxRequestSize(display_);
  // Room is in units of four bytes, with 1024 bytes kept back for the request itself. A limit of
  // 65535 units allows 262140 - 1024 = 261116 bytes of text.
  if (static_cast<long>(data.size()) > room * 4 - 1024) return false;
  XChangeProperty(display_, request.requestor, property, type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  return true;
}

std::optional<std::string> Clipboard::received(const XSelectionEvent& event) {
  // A notice that comes when no paste is awaited is ignored.
  if (event.requestor != window_ || asked_ == 0) return std::nullopt;
  if (event.property == 0) {
    // An owner without UTF-8 may still have Latin-1.
    if (asked_ == utf8_) {
      asked_ = XA_STRING;
      XConvertSelection(display_, event.selection, XA_STRING, property_, window_, event.time);
    } else {
      // STRING was refused too, so the paste ends without text.
      asked_ = 0;
    }
    return std::nullopt;
  }
  Atom type = 0;
  std::string data;
  if (!ReadProperty(display_, window_, event.property, type, data)) {
    asked_ = 0;
    return std::nullopt;
  }
  if (type == incr_) {
    // Deleting the property (done) asks for the first part.
    incremental_ = true;
    // asked_ stays set, because increment() needs it to know the encoding once the last part is
    // in.
    return std::nullopt;
  }
  asked_ = 0;
  // The type the owner actually sent decides the conversion, not the target asked for.
  return type == XA_STRING ? Latin1ToUtf8(data) : data;
}

std::optional<std::string> Clipboard::increment(const XPropertyEvent& event) {
  // Deleting the property raises an event as well; only a new value means that a part has arrived.
  if (!incremental_ || event.window != window_ || event.atom != property_ ||
      event.state != PropertyNewValue) {
    return std::nullopt;
  }
  Atom type = 0;
  std::string part;
  if (!ReadProperty(display_, window_, property_, type, part)) return std::nullopt;
  if (!part.empty()) {
    AppendUpToLimit(parts_, part);
    return std::nullopt;
  }
  // An empty part ends the transfer.
  incremental_ = false;
  std::string text = std::move(parts_);
  parts_.clear();
  // Conversion waits until the parts are joined, and asked_ must be read before it is cleared.
  const bool latin1 = asked_ == XA_STRING;
  asked_ = 0;
  return latin1 ? Latin1ToUtf8(text) : text;
}

}  // namespace display::x11
