#pragma once

// A framework started with the Qt backend on an offscreen display, and a form like the
// demonstration's main window read from a stored description: a menu of radio items, a
// label with its own font, a button, a list box, a drop-down-list combo box and a panel
// holding an image and a label. Helpers act as a user on the real widgets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "platform/backends/qt/QtBackend.h"
#include "platform/backends/qt/QtFormWindow.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/MenuItem.h"
#include "platform/controls/Panel.h"
#include "platform/formstore/FormReader.h"

namespace vessa {

// The picture is 2 by 2 pixels: red, green on top, blue, yellow below.
inline constexpr const char* kTestFormText = R"(object TestForm: TForm
  Left = 40
  Top = 30
  Caption = "Vessaglot Test"
  Width = 388
  Height = 281
  Menu = MainMenu1
  object Label1: TLabel
    Left = 8
    Top = 200
    Caption = "This label change font with the language is changing"
    Font.Name = "MS Sans Serif"
    Font.Size = 12
    Font.Color = clNavy
  end
  object Button1: TButton
    Left = 160
    Top = 96
    Width = 97
    Height = 25
    Caption = "Set &language"
    TabOrder = 0
  end
  object ListBox1: TListBox
    Left = 8
    Top = 8
    Width = 140
    Height = 113
    Items = ("English" "Russian" "Ukrainian")
    TabOrder = 1
  end
  object ComboBox1: TComboBox
    Left = 160
    Top = 8
    Width = 120
    Height = 21
    Style = csDropDownList
    Items = ("english" "russian" "ukrainian")
    TabOrder = 2
  end
  object Panel1: TPanel
    Left = 8
    Top = 128
    Width = 364
    Height = 64
    BevelInner = bvRaised
    BevelOuter = bvLowered
    object ProgramIcon: TImage
      Left = 8
      Top = 8
      Width = 32
      Height = 32
      Picture.Data = {02000000020000000000FFFF00FF00FFFF0000FF00FFFFFF}
      Stretch = True
    end
    object ProductName: TLabel
      Left = 52
      Top = 12
      Caption = "Vessa - Demo"
      Font.Size = 14
      Font.Style = [fsBold]
      Font.Color = clBlack
    end
    object Comments: TLabel
      Left = 200
      Top = 8
      Width = 145
      Height = 40
      AutoSize = False
      WordWrap = True
      Caption = "Powered By Vessaglot, run-time translation of forms"
    end
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = "&File"
      object miEnglish: TMenuItem
        Caption = "English"
        Checked = True
        GroupIndex = 1
        RadioItem = True
      end
      object miRussian: TMenuItem
        Caption = "Russian"
        GroupIndex = 1
        RadioItem = True
      end
      object miUkrainian: TMenuItem
        Caption = "Ukrainian"
        GroupIndex = 1
        RadioItem = True
      end
      object N1: TMenuItem
        Caption = "-"
        GroupIndex = 2
      end
      object Exit1: TMenuItem
        Caption = "E&xit"
        GroupIndex = 2
      end
    end
    object Help1: TMenuItem
      Caption = "&Help"
    end
  end
end
)";

class QtFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = Application().CreateForm(TForm::StaticClass());
    ReadForm(*Form, kTestFormText, "test.vfm");
  }

  template <class T>
  T& Find(const char* name) {
    return *As<T>(Form->FindComponent(name));
  }

  template <class W>
  W& WidgetOf(const TControl& control) {
    auto* widget = qobject_cast<W*>(Backend.WidgetOf(control));
    if (widget == nullptr) throw std::runtime_error("no such widget for " + control.Name());
    return *widget;
  }

  TQtFormWindow& Window() { return Backend.WindowFor(*Form); }

  // Runs `act` on the modal widget once the modal loop that the caller is about to start
  // shows it. When none appears the test fails and every loop ends, so that it cannot hang.
  static void WhenModal(std::function<void(QWidget&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act), tries = 100]() mutable {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr && --tries > 0) return;
      timer->stop();
      timer->deleteLater();
      if (modal != nullptr) {
        act(*modal);
      } else {
        ADD_FAILURE() << "no modal window appeared";
        QCoreApplication::exit(1);
      }
    });
    timer->start();
  }

  // Declared first: the framework goes before the backend it uses.
  TQtBackend Backend{TQtDisplay::Offscreen};
  TFrameworkScope Framework{&Backend};
  TForm* Form = nullptr;
};

}  // namespace vessa
