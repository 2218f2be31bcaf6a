#include "frontends/desktop/window/DisplayWatch.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <optional>
#include <type_traits>

namespace desktop {
namespace {

// glib's event source interface, as its stable C interface lays it out. Qt runs its event loop on
// glib's, and the library is already loaded with Qt; its headers are not needed for the few calls
// made here, which are looked up in the running program.
using GBoolean = int;
struct SourceFunctions {
  GBoolean (*prepare)(void* source, int* timeout);
  GBoolean (*check)(void* source);
  GBoolean (*dispatch)(void* source, void* callback, void* data);
  void (*finalize)(void* source);
  void* closureCallback;
  void* closureMarshal;
};

struct Glib {
  void* (*mainContextDefault)();
  void* (*sourceNew)(SourceFunctions* functions, unsigned size);
  void (*sourceSetPriority)(void* source, int priority);
  unsigned (*sourceAttach)(void* source, void* context);
  void (*sourceDestroy)(void* source);
  void (*sourceUnref)(void* source);
};

std::optional<Glib> FindGlib() {
  Glib glib;
  auto find = [](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(RTLD_DEFAULT, name));
    return function != nullptr;
  };
  if (!find(glib.mainContextDefault, "g_main_context_default") || !find(glib.sourceNew, "g_source_new") ||
      !find(glib.sourceSetPriority, "g_source_set_priority") || !find(glib.sourceAttach, "g_source_attach") ||
      !find(glib.sourceDestroy, "g_source_destroy") || !find(glib.sourceUnref, "g_source_unref"))
    return std::nullopt;
  return glib;
}

// Above every source of Qt's (G_PRIORITY_HIGH): while a source of a higher priority is ready,
// glib dispatches none of a lower one, and Qt's handling of the display is one of those.
constexpr int kBeforeQt = -100;
// Room for glib's own source record, which every source begins with; the state lives beside it.
constexpr unsigned kSourceRecord = 256;

}  // namespace

struct WatchedDisplay {
  Glib glib;
  void* source = nullptr;
  xcb_connection_t* connection = nullptr;
  std::function<void()> lost;
  bool told = false;
};

namespace {

WatchedDisplay* g_watched = nullptr;

GBoolean Broken(void*, int* timeout) {
  if (timeout) *timeout = -1;
  return g_watched && xcb_connection_has_error(g_watched->connection) != 0;
}

GBoolean BrokenNow(void* source) { return Broken(source, nullptr); }

GBoolean Tell(void*, void*, void*) {
  // The source stays ready and attached: Qt's handling of the display never runs again.
  if (g_watched && !g_watched->told) {
    g_watched->told = true;
    g_watched->lost();
  }
  return 1;
}

SourceFunctions g_functions{Broken, BrokenNow, Tell, nullptr, nullptr, nullptr};

}  // namespace

DisplayWatch::DisplayWatch(std::function<void()> lost) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  std::optional<Glib> glib = FindGlib();
  if (!x11 || !x11->connection() || !glib || g_watched) return;
  // Qt's main thread runs the default context.
  void* context = glib->mainContextDefault();
  if (!context) return;
  m_watched = new WatchedDisplay{*glib, nullptr, x11->connection(), std::move(lost)};
  m_watched->source = glib->sourceNew(&g_functions, kSourceRecord);
  glib->sourceSetPriority(m_watched->source, kBeforeQt);
  g_watched = m_watched;
  glib->sourceAttach(m_watched->source, context);
}

DisplayWatch::~DisplayWatch() {
  if (!m_watched) return;
  g_watched = nullptr;
  m_watched->glib.sourceDestroy(m_watched->source);
  m_watched->glib.sourceUnref(m_watched->source);
  delete m_watched;
}

}  // namespace desktop
