/*
 * Implements the frame's lookup and resizing. The frame answers IPlugFrame and FUnknown itself and
 * hands any other query to the object it was given. Each resize request is recorded, and the
 * parent callback runs before the view's onSize.
 */
#include "plug_frame.hpp"

using namespace Steinberg;

namespace test_host {

tresult PLUGIN_API PlugFrame::queryInterface(const TUID wanted, void** obj) {
  if (FUnknownPrivate::iidEqual(wanted, IPlugFrame::iid) || FUnknownPrivate::iidEqual(wanted, FUnknown::iid)) {
    *obj = static_cast<IPlugFrame*>(this);
    return kResultOk;
  }
  if (offered && offered->queryInterface(wanted, obj) == kResultOk) return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

tresult PLUGIN_API PlugFrame::resizeView(IPlugView* view, ViewRect* newSize) {
  if (!view || !newSize) return kInvalidArgument;
  requests.push_back(*newSize);
  if (resize) resize(newSize->getWidth(), newSize->getHeight());
  // Any answer from onSize other than kResultTrue is reported as kResultFalse.
  return view->onSize(newSize) == kResultTrue ? kResultTrue : kResultFalse;
}

}  // namespace test_host
