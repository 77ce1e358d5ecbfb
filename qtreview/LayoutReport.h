#pragma once

// The layout report a tester turns on without changing the program: with the environment
// variable VESSA_LAYOUT_REPORT naming a file, every switch of language checks every window
// shown (LayoutProblems, qtreview/LayoutCheck.h, with the language files found beside the
// current one) once the switch is done and the windows are laid out again, and adds each
// problem to the file as one line of JSON (JSON Lines):
//
//   {"kind":"clipped","window":"Form1","path":"Label1.Caption","language":"russian",
//    "text":"...","rect":[8,40,120,17],"needed":[164,17],"available":[120,17]}
//
// A program calls StartLayoutReport() once after the localiser module is started (both
// demonstration programs do); without the variable it does nothing, and nothing runs.

#include <QJsonObject>
#include <string>

#include "qtreview/LayoutCheck.h"

namespace vessa {

// The name of the environment variable.
inline constexpr const char* kLayoutReportVariable = "VESSA_LAYOUT_REPORT";

// The JSON form of a problem, as above; "needed" and "available" only for a clipped text,
// "rect" only where the text is drawn in the window.
QJsonObject LayoutProblemJson(const TLayoutProblem& problem);
// [x, y, width, height]
QJsonArray RectJson(const QRect& rect);

// Starts the report when VESSA_LAYOUT_REPORT is set and not empty; the report lives until the
// localiser module shuts down. Calling it again does nothing. Raises when the localiser module
// is not started.
void StartLayoutReport();

// Appends the problems of every shown window (framework form windows and windows with a
// TvQtLocaliser) to the file at `path` as JSON lines; what StartLayoutReport does after each
// switch. Raises "Cannot create file %s" when the file cannot be opened.
void WriteLayoutReport(const std::string& path);

}  // namespace vessa
