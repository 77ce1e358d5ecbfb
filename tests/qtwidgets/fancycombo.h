#pragma once

// The promoted combo box of tests/uiforms/data/AllTexts.ui.

#include <QComboBox>

class FancyCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;
};
