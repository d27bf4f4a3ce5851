/*
 * Draws the help label. Whenever the label's text differs from what it last showed, the leading
 * integer of that text is read as a control tag. The text is then replaced either by a fixed
 * sentence, for the modulation selectors, or by the engine's help text, for an enabled parameter.
 * The last help text is cached together with its tag, so an unknown or disabled tag keeps showing
 * the previous help.
 */
#include "displaysdescription.h"

#include <cctype>
#include <climits>

#include "kit/controlids.h"
#include "tovek/engine.h"

using namespace VSTGUI;

namespace {
// The selector ids are consecutive, so the tag minus the first id indexes the sentences; for
// example, 132004 gives index 2.
constexpr int32_t kFirstSelectorId = lpfCutoffModSelectorId;
constexpr int32_t kLastSelectorId = osc2ToneModSelectorId;

const char* const kSelectorSentences[] = {
    "LPF CUTOFF MOD SOURCE SELECTOR: sets which modulator amount is affected by the slider to the right.",
    "OSC 1 PITCH MOD SOURCE SELECTOR: sets which modulator amount is affected by the slider to the right.",
    "OSC 1 TONE MOD SOURCE SELECTOR: sets which modulator amount is affected by the slider to the right.",
    "OSC 2 PITCH MOD SOURCE SELECTOR: sets which modulator amount is affected by the slider to the right.",
    "OSC 2 TONE MOD SOURCE SELECTOR: sets which modulator amount is affected by the slider to the right.",
};

// The integer a text begins with, read as atoi reads it, saturating instead of overflowing.
int32_t leadingInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // Only one sign is read; "--5" gives 0 because no digit follows the first sign.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping at INT_MAX + 1 stops the value from overflowing and lets "-2147483648" reach INT_MIN
    // exactly.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  // A positive overflow lands on INT_MAX; for example, "9999999999" gives 2147483647.
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int32_t>(value);
}
}  // namespace

DisplaysDescription::DisplaysDescription(const CRect& size, int32_t forced, const std::string& text,
                                         SharedBitmap background, int32_t style)
    : CTextLabel(size, text, std::move(background), style), forcedStyle(forced) {
  setBackColor(CColor(255, 255, 255, 0));
  setFrameColor(CColor(255, 255, 255, 0));
}

DisplaysDescription::~DisplaysDescription() = default;

void DisplaysDescription::draw(CDrawContext* context) {
  // The style is reapplied on every draw, so the forced style overrides any style set since the
  // last one.
  setStyle(forcedStyle);
  if (!hasShown_ || getText() != shownText_) {
    const int32_t tag = leadingInteger(getText());
    if (tag >= kFirstSelectorId && tag <= kLastSelectorId) {
      setText(kSelectorSentences[tag - kFirstSelectorId]);
    } else if (tag != cachedTag && param_is_enabled(static_cast<uint32_t>(tag))) {
      cachedTag = tag;
      cachedHelpText = param_help_text(static_cast<uint32_t>(tag));
      setText(cachedHelpText);
    } else {
      // An unknown tag, a disabled tag or a repeated tag shows the last help text, which starts
      // out empty.
      setText(cachedHelpText);
    }
    shownText_ = getText();
    hasShown_ = true;
  }
  CTextLabel::draw(context);
}

// This only marks the label for redraw; draw reads the text again.
void DisplaysDescription::refreshView() { invalid(); }
