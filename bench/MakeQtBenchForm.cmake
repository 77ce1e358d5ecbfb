# Writes the Qt benchmark's form and its Qt translation source. Run with cmake -P:
#   cmake -DCOUNT=<widgets> -DUI=<form.ui> -DTS=<russian.ts> -P MakeQtBenchForm.cmake
# The form BenchForm holds COUNT widgets (labels, buttons, check boxes and radio buttons in
# turn), each with a text and a tool tip: "Text <n>" and "Tip <n>". The translation of every
# source text S is "Перевод: S"; the benchmark builds its Vessa language files by the same
# rule, so both sides switch the same texts.
set(classes QLabel QPushButton QCheckBox QRadioButton)
set(widgets "")
set(messages "")
math(EXPR last "${COUNT} - 1")
foreach(i RANGE ${last})
  math(EXPR kind "${i} % 4")
  list(GET classes ${kind} class)
  string(APPEND widgets
    "    <item><widget class=\"${class}\" name=\"widget${i}\">\n"
    "     <property name=\"text\"><string>Text ${i}</string></property>\n"
    "     <property name=\"toolTip\"><string>Tip ${i}</string></property>\n"
    "    </widget></item>\n")
  foreach(source "Text ${i}" "Tip ${i}")
    string(APPEND messages
      "  <message><source>${source}</source>"
      "<translation>Перевод: ${source}</translation></message>\n")
  endforeach()
endforeach()
file(WRITE "${UI}"
  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>BenchForm</class>\n"
  " <widget class=\"QWidget\" name=\"BenchForm\">\n"
  "  <property name=\"windowTitle\"><string>Benchmark</string></property>\n"
  "  <layout class=\"QVBoxLayout\" name=\"layout\">\n${widgets}  </layout>\n </widget>\n</ui>\n")
file(WRITE "${TS}"
  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"ru\">\n"
  "<context>\n <name>BenchForm</name>\n"
  "  <message><source>Benchmark</source><translation>Перевод: Benchmark</translation></message>\n"
  "${messages}</context>\n</TS>\n")
