#include "qtwidgets/QtLanguageLocale.h"

#include <QRegularExpression>
#include <QWidget>
#include <string>
#include <vector>

#include "langfile/LangFileNameToPath.h"

namespace vessa {

namespace {

std::optional<QLocale> LocaleForLanguageName(const QString& name) {
  for (int code = QLocale::AnyLanguage + 1; code <= QLocale::LastLanguage; ++code) {
    const auto language = static_cast<QLocale::Language>(code);
    if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0) {
      return QLocale(language);
    }
  }
  return std::nullopt;
}

std::optional<QLocale> LocaleForCode(const QString& name) {
  // Two or three letters, then optionally a script or territory: what QLocale's own
  // constructor takes, which reads anything else as the C locale.
  static const QRegularExpression code("^[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,4})*$");
  if (!code.match(name).hasMatch()) return std::nullopt;
  const QLocale locale(name);
  if (locale.language() == QLocale::C) return std::nullopt;
  return locale;
}

std::optional<QLocale> LocaleForStem(std::string_view stem) {
  const QString text = QString::fromUtf8(stem.data(), static_cast<qsizetype>(stem.size()));
  if (std::optional<QLocale> locale = LocaleForLanguageName(text)) return locale;
  return LocaleForCode(text);
}

}  // namespace

std::optional<QLocale> LocaleForLanguage(std::string_view name) {
  // Every window's pass asks, a program switches among a few languages, and the search by
  // name goes through every language Qt knows: the answers are kept (per thread, as Qt's
  // locales are used), a few at a time.
  struct TAnswer {
    std::string Stem;
    std::optional<QLocale> Locale;
  };
  constexpr std::size_t kKept = 8;
  thread_local std::vector<TAnswer> answers;
  const std::string_view stem = LanguageStem(name);
  for (const TAnswer& answer : answers) {
    if (answer.Stem == stem) return answer.Locale;
  }
  if (answers.size() == kKept) answers.erase(answers.begin());
  return answers.emplace_back(TAnswer{std::string(stem), LocaleForStem(stem)}).Locale;
}

void ApplyLanguageLocale(std::string_view name, bool fileRead, QObject& window) {
  if (!fileRead) return;
  const std::optional<QLocale> locale = LocaleForLanguage(name);
  if (!locale) return;
  if (QLocale() != *locale) QLocale::setDefault(*locale);
  // A widget keeps the default locale it was made with; one without a locale of its own
  // takes the new default (and hands it to its children) when asked to forget its locale.
  auto* widget = qobject_cast<QWidget*>(&window);
  if (widget != nullptr && !widget->testAttribute(Qt::WA_SetLocale) &&
      widget->locale() != *locale) {
    widget->unsetLocale();
  }
}

}  // namespace vessa
