/*
 * Collects a live Qt window's texts through WalkQtTexts, each with its joined path, its value and
 * the font its holder set on itself, then passes the whole list to CaptureTexts under the window's
 * objectName, keeping entries already filed. OwnFont decides whether a font is captured at all.
 */
#include "qtwidgets/QtCapture.h"

#include <QAction>
#include <QWidget>
#include <optional>
#include <vector>

#include "qtwidgets/QtTextWalk.h"
#include "vessa/Capture.h"
#include "vessa/TextKeys.h"

namespace vessa {

namespace {

TCapturedFont FontItemOf(const QFont& font) {
  TCapturedFont result;
  result.Name = font.family().toStdString();
  // A non-positive point size, as with pixel-sized fonts, leaves Size unset.
  if (font.pointSize() > 0) result.Size = static_cast<std::uint16_t>(font.pointSize());
  if (font.bold()) result.Style.Include(TFontStyle::fsBold);
  if (font.italic()) result.Style.Include(TFontStyle::fsItalic);
  if (font.underline()) result.Style.Include(TFontStyle::fsUnderline);
  if (font.strikeOut()) result.Style.Include(TFontStyle::fsStrikeOut);
  return result;
}

// The font the holder has of its own, as a Designer form's font property would give it.
std::optional<TCapturedFont> OwnFont(const QObject& holder) {
  if (const auto* widget = qobject_cast<const QWidget*>(&holder)) {
    // WA_SetFont is set only when the font was set on the widget itself, so inherited fonts are
    // not captured.
    if (widget->testAttribute(Qt::WA_SetFont)) return FontItemOf(widget->font());
  } else if (const auto* action = qobject_cast<const QAction*>(&holder)) {
    // A nonzero resolve mask means the action has at least one font attribute set on it.
    if (action->font().resolveMask() != 0) return FontItemOf(action->font());
  }
  return std::nullopt;
}

}  // namespace

int CaptureQtWindow(QObject& window, const TStrings& names, TvLangFileEdit& file) {
  std::vector<TCapturedText> texts;
  WalkQtTexts(window, names,
              [&texts](const std::string& prefix, std::string_view name, const TQtText& text) {
                texts.push_back({JoinPath(prefix, name), text.Value().toStdString(),
                                 OwnFont(*text.FontHolder())});
              });
  return CaptureTexts(file, window.objectName().toStdString(), texts, TFiledText::Keep);
}

}  // namespace vessa
