/*
 * Counts GDI+ users in the process: the first session starts GDI+ without its background thread
 * and calls the notification hook itself. Later sessions only add to the count, and the last one
 * to end unhooks and shuts GDI+ down.
 */
#include "vstgui/win32/gdiplussession.h"

#include "gdiplus.h"

namespace VSTGUI::Win32 {

namespace {
int sessions = 0;
ULONG_PTR token = 0;
ULONG_PTR hookToken = 0;
Gdiplus::NotificationUnhookProc unhook = nullptr;
}  // namespace

GdiplusSession::GdiplusSession() {
  if (sessions == 0) {
    Gdiplus::GdiplusStartupInput input;
    input.SuppressBackgroundThread = TRUE;
    Gdiplus::GdiplusStartupOutput output{};
    if (Gdiplus::GdiplusStartup(&token, &input, &output) != Gdiplus::Ok) return;
    if (output.NotificationHook && output.NotificationHook(&hookToken) == Gdiplus::Ok) {
      unhook = output.NotificationUnhook;
    }
  }
  ++sessions;
  ok_ = true;
}

GdiplusSession::~GdiplusSession() {
  // A session whose start failed was never counted, so it must not take one off.
  if (!ok_ || --sessions > 0) return;
  if (unhook) unhook(hookToken);
  unhook = nullptr;
  hookToken = 0;
  Gdiplus::GdiplusShutdown(token);
  token = 0;
}

int GdiplusSession::count() { return sessions; }

}  // namespace VSTGUI::Win32
