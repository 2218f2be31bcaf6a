/*
 * Puts a model label's text and font weight into the forms Qt draws.
 */
#include "frontends/desktop/paint/PaintContext.h"

namespace desktop {

QString MnemonicText(const platform::Label& label) {
  QString text;
  std::size_t start = 0;
  auto append = [&](std::size_t end) {
    text += ModelText(std::string_view(label.text).substr(start, end - start)).replace('&', QLatin1String("&&"));
    start = end;
  };
  // The mnemonic is a byte offset, and one past the end is ignored. "R&D" with mnemonic 2 becomes
  // "R&&&D": a shown "&", then an underlined D.
  if (label.mnemonic != platform::Label::kNoMnemonic && label.mnemonic < label.text.size()) {
    append(label.mnemonic);
    text += '&';
  }
  append(label.text.size());
  return text;
}

QFont FontFor(const QFont& desktopFont, const platform::FontDescription& font) {
  QFont result = desktopFont;
  result.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
  return result;
}

}  // namespace desktop
