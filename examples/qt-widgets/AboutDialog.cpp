/*
 * Builds the About box in code and gives each text-bearing widget an object name that keys its
 * texts. Once they exist, a TvQtLocaliser is attached. The date label is filled in the current
 * locale, both now and after each translation signalled by AfterTrans.
 */
#include "AboutDialog.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "qtwidgets/QtLocaliser.h"

namespace vessa::qtdemo {

TAboutDialog::TAboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutDialog");
  setWindowTitle("About");
  auto* layout = new QVBoxLayout(this);
  ProductLabel = new QLabel("Vessa for Qt Widgets", this);
  ProductLabel->setObjectName("productLabel");
  DescriptionLabel =
      new QLabel("Every window follows the language chosen in the Language menu.", this);
  DescriptionLabel->setObjectName("descriptionLabel");
  DescriptionLabel->setWordWrap(true);
  DateLabel = new QLabel(this);
  CloseButton = new QPushButton("Close", this);
  CloseButton->setObjectName("closeButton");
  for (QWidget* widget :
       {static_cast<QWidget*>(ProductLabel), static_cast<QWidget*>(DescriptionLabel),
        static_cast<QWidget*>(DateLabel), static_cast<QWidget*>(CloseButton)}) {
    layout->addWidget(widget);
  }
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

  // Made after every named widget exists, since the localiser translates the box as soon as it is
  // made.
  auto* localiser = new TvQtLocaliser(*this);
  // Called directly as well as connected, so the date is shown before any change of language.
  ShowDate();
  connect(localiser, &TvQtLocaliser::AfterTrans, this, &TAboutDialog::ShowDate);
}

void TAboutDialog::ShowDate() {
  DateLabel->setText(QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
}

}  // namespace vessa::qtdemo
