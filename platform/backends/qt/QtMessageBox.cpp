/*
 * Builds and runs a modal message box from a TMessageDialog: a style icon at the top left, when
 * the kind has one, the plain text beside it, and a centred row of buttons under both. Each button
 * writes its own modal result to FResult and accepts. Run resets FResult to mrCancel before exec,
 * so closing the box any other way yields mrCancel. DefaultButton and CancelButton are indices
 * into the buttons; an index out of range means no default button, and Esc does nothing.
 */
#include "platform/backends/qt/QtMessageBox.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace vessa {

namespace {

constexpr int kIconSize = 32;

// The icon of a dialog kind; none for mtCustom.
QIcon IconFor(TMsgDlgType type, const QStyle& style) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return style.standardIcon(QStyle::SP_MessageBoxWarning);
    case TMsgDlgType::mtError:
      return style.standardIcon(QStyle::SP_MessageBoxCritical);
    case TMsgDlgType::mtInformation:
      return style.standardIcon(QStyle::SP_MessageBoxInformation);
    case TMsgDlgType::mtConfirmation:
      return style.standardIcon(QStyle::SP_MessageBoxQuestion);
    case TMsgDlgType::mtCustom:
      break;
  }
  return {};
}

}  // namespace

TQtMessageBox::TQtMessageBox(const TMessageDialog& dialog, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setWindowTitle(QString::fromStdString(dialog.Caption));
  auto* grid = new QGridLayout(this);
  // The dialog takes the layout's size and cannot be resized.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  const QIcon icon = IconFor(dialog.Type, *style());
  if (!icon.isNull()) {
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(icon.pixmap(kIconSize, kIconSize));
    iconLabel->setAlignment(Qt::AlignTop);
    grid->addWidget(iconLabel, 0, 0);
  }
  // The text is shown as it is: a language file's message is no markup.
  auto* text = new QLabel(QString::fromStdString(dialog.Text), this);
  text->setTextFormat(Qt::PlainText);
  text->setObjectName("text");
  text->setMinimumWidth(160);
  // The text sits in column 1 of row 0 beside the icon's column 0; the button row below spans both
  // columns.
  grid->addWidget(text, 0, 1, Qt::AlignVCenter);
  auto* row = new QHBoxLayout;
  row->addStretch();
  AddButtons(dialog, *row);
  row->addStretch();
  grid->addLayout(row, 1, 0, 1, 2);
  FCancelButton = dialog.CancelButton;
  // A negative or too large index, such as -1, leaves no button default.
  if (dialog.DefaultButton >= 0 && dialog.DefaultButton < static_cast<int>(FButtons.size())) {
    QPushButton* button = FButtons[static_cast<std::size_t>(dialog.DefaultButton)];
    button->setDefault(true);
    button->setFocus();
  }
}

void TQtMessageBox::AddButtons(const TMessageDialog& dialog, QBoxLayout& row) {
  for (const TMessageDialogButton& entry : dialog.Buttons) {
    auto* button = new QPushButton(QString::fromStdString(entry.Caption), this);
    const TModalResult result = entry.Result;
    // Capturing result by value gives each button its own entry's result.
    connect(button, &QPushButton::clicked, this, [this, result] {
      FResult = result;
      accept();
    });
    row.addWidget(button);
    FButtons.push_back(button);
  }
}

TModalResult TQtMessageBox::Run() {
  // Reset before each run, so a close box press, which goes through reject, returns mrCancel and
  // never a previous run's result.
  FResult = TModalResult::mrCancel;
  exec();
  return FResult;
}

void TQtMessageBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centring needs the frame's size, which the window system tells once the box shows.
  CentreOnScreen();
}

void TQtMessageBox::reject() {
  FResult = TModalResult::mrCancel;
  QDialog::reject();
}

void TQtMessageBox::keyPressEvent(QKeyEvent* event) {
  const bool isCancelKey = event->matches(QKeySequence::Cancel);
  // Esc clicks the cancel button itself: with buttons Yes and No and CancelButton 1, Esc returns
  // No's result.
  if (isCancelKey && FCancelButton >= 0 && FCancelButton < static_cast<int>(FButtons.size())) {
    FButtons[static_cast<std::size_t>(FCancelButton)]->click();
    return;
  }
  // QDialog would otherwise reject on Esc.
  if (isCancelKey) return;  // no cancel button: Esc does nothing
  QDialog::keyPressEvent(event);
}

void TQtMessageBox::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QSize frame = frameGeometry().size();
  // For an available area of 0,0 with size 1920x1040 and a 400x200 frame, the box moves to (760,
  // 420).
  move(area.x() + (area.width() - frame.width()) / 2,
       area.y() + (area.height() - frame.height()) / 2);
}

}  // namespace vessa
