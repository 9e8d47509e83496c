// Help instances: the library, the tables and the help window behind one HWND, the frames bound
// to it, and the hook through which the window system asks for help.
#include <unistd.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/help/library.h"
#include "platform/help/tables.h"
#include "platform/help/viewer.h"
#include "platform/helpmgr.h"
#include "platform/pm/helphook.h"

namespace help {

namespace {

constexpr PCSZ kInstanceClass = "KestoHelpInstance";
constexpr int kMaxChain = 64;
// Posted to an instance without a library: mp1 the window that asked for help.
constexpr USHORT kTellMissing = WM_USER;

// An instance whose library was not found has no viewer; it says so once, at the first
// request for help, and then has no effect.
struct Instance {
  HWND hwnd = 0;
  Library library;
  HelpTables tables;
  std::set<HWND> frames;
  std::unique_ptr<Viewer> viewer;
  int usingHelpPanel = 0;
  std::string caption;
  std::string missing;  // why there is no library, empty when there is one
  bool told = false;
};

// Never destroyed: an instance left at exit must not reach a window system already gone.
std::map<HWND, std::unique_ptr<Instance>>& Instances() {
  static auto* instances = new std::map<HWND, std::unique_ptr<Instance>>;
  return *instances;
}

Instance* Find(HWND hwnd) {
  auto it = Instances().find(hwnd);
  return it == Instances().end() ? nullptr : it->second.get();
}

// Up from a window: its owner, else its parent, short of the desktop.
HWND Up(HWND hwnd) {
  HWND owner = WinQueryWindow(hwnd, QW_OWNER, FALSE);
  if (owner && owner != HWND_DESKTOP && owner != HWND_OBJECT) return owner;
  HWND parent = WinQueryWindow(hwnd, QW_PARENT, FALSE);
  return parent == HWND_DESKTOP || parent == HWND_OBJECT ? 0 : parent;
}

// The instance bound to the window or to one of the windows it hangs from.
Instance* InstanceFor(HWND hwnd) {
  for (int step = 0; hwnd && step < kMaxChain; ++step, hwnd = Up(hwnd)) {
    for (auto& [handle, instance] : Instances()) {
      if (instance->frames.count(hwnd) || (instance->viewer && instance->viewer->Owns(hwnd))) {
        return instance.get();
      }
    }
  }
  return nullptr;
}

// The first window from hwnd upwards that the help table lists.
HWND ListedWindow(const Instance& instance, HWND hwnd) {
  for (int step = 0; hwnd && step < kMaxChain; ++step, hwnd = Up(hwnd)) {
    if (instance.tables.HasWindow(WinQueryWindowUShort(hwnd, QWS_ID))) return hwnd;
  }
  return 0;
}

// The message box is shown from the instance's own message: a help request can come in the
// middle of reading the keyboard, where no dialog may run.
bool TellMissing(Instance& instance, HWND asking) {
  if (instance.told) return false;
  instance.told = true;
  WinPostMsg(instance.hwnd, kTellMissing, MPFROMHWND(asking), MPVOID);
  return true;
}

VOID ShowMissing(const Instance& instance, HWND asking) {
  HWND owner = asking && WinIsWindow(0, asking) ? asking : HWND_DESKTOP;
  WinMessageBox(HWND_DESKTOP, owner, instance.missing.c_str(), instance.caption.c_str(), 0,
                MB_OK | MB_ICONEXCLAMATION);
}

bool Show(Instance& instance, int panel) { return panel && instance.viewer->Show(panel); }

bool ShowUsingHelp(Instance& instance) { return Show(instance, instance.usingHelpPanel); }

bool ShowExtendedHelp(Instance& instance, HWND active) {
  HWND listed = ListedWindow(instance, active);
  return listed && Show(instance, instance.tables.ExtendedPanel(WinQueryWindowUShort(listed, QWS_ID)));
}

// F1 and the help buttons: the focused item's panel, else the window's extended help.
bool OnHelpRequest(const pm::HelpRequest& request) {
  Instance* instance = InstanceFor(request.hwndActive);
  if (!instance) return false;
  if (!instance->viewer) return TellMissing(*instance, request.hwndActive);
  if (instance->viewer->Owns(request.hwndActive)) return ShowUsingHelp(*instance);
  HWND listed = ListedWindow(*instance, request.hwndActive);
  if (!listed) return false;
  USHORT id = WinQueryWindowUShort(listed, QWS_ID);
  if (listed == request.hwndActive && request.idItem) {
    if (Show(*instance, instance->tables.ItemPanel(id, request.idItem))) return true;
  }
  return Show(*instance, instance->tables.ExtendedPanel(id));
}

// Keys help: the active window names the panel; a frame answers through its client.
USHORT QueryKeysHelp(const Instance& instance, HWND active) {
  std::vector<HWND> asked;
  if (active) {
    asked.push_back(active);
    asked.push_back(WinWindowFromID(active, FID_CLIENT));
  }
  for (HWND frame : instance.frames) {
    asked.push_back(frame);
    asked.push_back(WinWindowFromID(frame, FID_CLIENT));
  }
  for (HWND hwnd : asked) {
    if (!hwnd || instance.viewer->Owns(hwnd)) continue;
    USHORT panel = SHORT1FROMMR(WinSendMsg(hwnd, HM_QUERY_KEYS_HELP, MPVOID, MPVOID));
    if (panel) return panel;
  }
  return 0;
}

HWND ActiveWindow() { return WinQueryActiveWindow(HWND_DESKTOP, FALSE); }

MRESULT InstanceProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  Instance* instance = Find(hwnd);
  if (!instance) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (msg == kTellMissing) {
    ShowMissing(*instance, HWNDFROMMP(mp1));
    return 0;
  }
  if (!instance->viewer) {
    switch (msg) {
      case HM_DISPLAY_HELP:
      case HM_EXT_HELP:
      case HM_KEYS_HELP:
      case HM_HELP_INDEX:
        TellMissing(*instance, ActiveWindow());
        return MRFROMSHORT(1);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
  switch (msg) {
    case HM_DISPLAY_HELP:
      if (LONGFROMMP(mp1)) return MRFROMSHORT(!Show(*instance, SHORT1FROMMP(mp1)));
      return MRFROMSHORT(!ShowUsingHelp(*instance));
    case HM_EXT_HELP:
      return MRFROMSHORT(!ShowExtendedHelp(*instance, ActiveWindow()));
    case HM_KEYS_HELP:
      return MRFROMSHORT(!Show(*instance, QueryKeysHelp(*instance, ActiveWindow())));
    case HM_HELP_INDEX: {
      const Panel* index = instance->library.FindByName("index");
      return MRFROMSHORT(!(index && Show(*instance, index->res)));
    }
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

std::string MissingText(const std::vector<std::string>& places) {
  for (const std::string& place : places) {
    if (::access(place.c_str(), F_OK) == 0) {
      return "Help is not available: the help library " + place + " could not be read.";
    }
  }
  std::string text =
      "Help is not available: the help library was not found. It was looked for at";
  for (const std::string& place : places) text += "\n" + place;
  return text;
}

// The library from the first of its places that reads; else null, and why in *missing.
std::optional<Library> LoadFirstPlace(const std::string& named, std::string* missing) {
  const std::vector<std::string> places = LibraryPlaces(named);
  for (const std::string& place : places) {
    if (std::optional<Library> library = Library::Load(place)) return library;
  }
  *missing = MissingText(places);
  return std::nullopt;
}

HelpTables LoadTables(const HELPINIT& init) {
  auto form = reinterpret_cast<uintptr_t>(init.phtHelpTable);
  if ((form >> 16) != 0xFFFF) return {};
  HMODULE module = init.hmodHelpTableModule;
  return HelpTables::Load(
      [module](USHORT type, USHORT id, ULONG* cb) { return WinLoadResource(module, type, id, cb); },
      USHORT(form & 0xFFFF));
}

}  // namespace

}  // namespace help

using namespace help;

HWND WinCreateHelpInstance(HAB hab, PHELPINIT phinit) {
  if (!phinit) return 0;
  phinit->ulReturnCode = 0;
  if (!phinit->pszHelpLibraryName || !*phinit->pszHelpLibraryName) {
    phinit->ulReturnCode = HMERR_INVALID_INIT;
    return 0;
  }
  std::string missing;
  std::optional<Library> library = LoadFirstPlace(phinit->pszHelpLibraryName, &missing);
  if (!library) phinit->ulReturnCode = HMERR_OPEN_LIB_FILE;
  WinRegisterClass(hab, kInstanceClass, InstanceProc, 0, 0);
  HWND hwnd = WinCreateWindow(HWND_OBJECT, kInstanceClass, "", 0, 0, 0, 0, 0, 0, HWND_BOTTOM, 0,
                              nullptr, nullptr);
  if (!hwnd) {
    phinit->ulReturnCode = HMERR_NO_WINDOW;
    return 0;
  }
  auto instance = std::make_unique<Instance>();
  instance->hwnd = hwnd;
  instance->caption = phinit->pszHelpWindowTitle ? phinit->pszHelpWindowTitle : "Help";
  instance->tables = LoadTables(*phinit);
  if (library) {
    instance->library = std::move(*library);
    const Panel* usingHelp = instance->library.FindByName("usinghelp");
    instance->usingHelpPanel = usingHelp ? usingHelp->res : 0;
    const Panel* index = instance->library.FindByName("index");
    instance->viewer =
        std::make_unique<Viewer>(instance->library, instance->caption, index ? index->res : 0);
  } else {
    instance->missing = std::move(missing);
  }
  Instances()[hwnd] = std::move(instance);
  pm::SetHelpHook(OnHelpRequest);
  return hwnd;
}

BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp) {
  if (!hwndApp || !WinIsWindow(0, hwndApp)) return FALSE;
  if (!hwndHelpInstance) {
    for (auto& [handle, instance] : Instances()) instance->frames.erase(hwndApp);
    return TRUE;
  }
  Instance* instance = Find(hwndHelpInstance);
  if (!instance) return FALSE;
  for (auto& [handle, other] : Instances()) other->frames.erase(hwndApp);
  instance->frames.insert(hwndApp);
  return TRUE;
}

BOOL WinDestroyHelpInstance(HWND hwndHelpInstance) {
  auto it = Instances().find(hwndHelpInstance);
  if (it == Instances().end()) return FALSE;
  Instances().erase(it);
  WinDestroyWindow(hwndHelpInstance);
  if (Instances().empty()) pm::SetHelpHook({});
  return TRUE;
}
