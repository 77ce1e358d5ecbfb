#pragma once

// The model's fonts as Qt fonts. Stored forms name Windows faces ("MS Sans Serif") that a
// Linux desktop rarely has, so a face that is not installed falls back to an installed face
// of the same kind. The table is small on purpose: it names the faces the framework's
// forms use and the free faces that stand in for them.
//
//   kind        Windows faces                               stand-ins, in order of preference
//   sans-serif  MS Sans Serif, Microsoft Sans Serif,        Liberation Sans, DejaVu Sans
//               MS Shell Dlg, MS Shell Dlg 2, Arial,
//               Tahoma, Verdana, Segoe UI, Helvetica
//   serif       MS Serif, Times New Roman, Times, Georgia   Liberation Serif, DejaVu Serif
//   monospace   Courier New, Courier, Fixedsys, Terminal,   Liberation Mono, DejaVu Sans Mono
//               Lucida Console, Consolas
//
// A face outside the table that is not installed takes its kind from its name: "Mono",
// "Courier" or "Console" make it monospace, "Serif" without "Sans" serif, anything else
// sans-serif. The stand-ins are metric-compatible with the Windows faces where that exists
// (Liberation), so captions keep roughly the width the forms were laid out for.

#include <QFont>
#include <QStringList>
#include <string>

#include "platform/graphics/Font.h"

namespace vessa {

// The families a Qt font asks for to show `faceName`: the face itself when it is
// installed, otherwise the installed stand-ins of its kind, then Qt's generic family of
// that kind. Resolved once per face name while the application runs (again after its font
// database changes). Needs a running QGuiApplication.
QStringList FontFamiliesFor(const std::string& faceName);

// `font` with a face, size and style set as the model's fonts and a language file's font
// items give them: the families for `faceName` as above, the size in points (a negative size
// is a height in pixels), bold, italic, underline and strike-out. An empty face name and the
// size 0 leave the families and the size as `font` has them. The one mapping of fonts to Qt
// fonts: the backend's controls and the Qt Widgets localiser both use it.
QFont WithFontParts(QFont font, const std::string& faceName, int size, TFontStyles style);

// The Qt font for `font`: WithFontParts from Qt's default font. The colour is no part of a
// QFont; controls put it into their palette.
QFont ToQFont(const TFont& font);

}  // namespace vessa
