#pragma once

// The custom widget of tests/uiforms/data/StringLists.ui: string list properties that Designer
// can store, as a plug-in widget declares them.

#include <QStringList>
#include <QWidget>

class ChoiceList : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QStringList choices READ choices WRITE setChoices)
  Q_PROPERTY(QStringList codes READ codes WRITE setCodes)
  Q_PROPERTY(QStringList hints READ hints WRITE setHints)

 public:
  using QWidget::QWidget;

  QStringList choices() const { return FChoices; }
  void setChoices(const QStringList& choices) { FChoices = choices; }
  QStringList codes() const { return FCodes; }
  void setCodes(const QStringList& codes) { FCodes = codes; }
  QStringList hints() const { return FHints; }
  void setHints(const QStringList& hints) { FHints = hints; }

 private:
  QStringList FChoices;
  QStringList FCodes;
  QStringList FHints;
};
