#pragma once

// The model's colours and pictures as Qt values.

#include <QColor>
#include <QImage>

#include "platform/controls/Picture.h"
#include "platform/graphics/Color.h"

namespace vessa {

// The Qt colour of `color`: system colours as the framework's classic desktop scheme paints
// them. clNone and clDefault give an invalid QColor: the widget keeps its own colour.
QColor ToQColor(TColor color);

// The picture's pixels as an ARGB32 image; a null image for an empty picture.
QImage ToQImage(const TPicture& picture);

}  // namespace vessa
