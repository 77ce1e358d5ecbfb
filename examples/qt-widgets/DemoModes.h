#pragma once

// What the demonstration program does besides showing its window: render both windows in
// each language, and capture the About box's texts (it has no .ui file) into english.lng.

#include <QString>

namespace vessa::qtdemo {

// Renders the main window and the About box in each language as
// qt-<window>-<language>.png files in `directory` (made when missing). The language files
// are looked up in the working directory.
void SaveScreenshots(const QString& directory);

// Reviews the main window and the About box in every language whose file `directory`
// holds (RunReviewCommand, qtreview/ReviewCommand.h); gives the exit code.
int Review(const QString& directory);

// Files the About box's texts in `directory`/english.lng, beside the main window's that
// `lngtool capture` filed from MainWindow.ui.
void CaptureAboutBox(const QString& directory);

}  // namespace vessa::qtdemo
