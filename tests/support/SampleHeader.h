#pragma once

// Test support: the header of the sample language files, with every field set to something
// other than its default: a Russian-looking locale block (month names "м1", "месяц 1", a
// long date with a quoted literal) and the extra fields.

#include <string>

#include "langfile/LangHeader.h"

namespace vessa::test {

inline void FillSampleHeader(TvLangHeader& h) {
  h.CurrencyString = "₽";
  h.CurrencyFormat = 3;
  h.NegCurrFormat = 8;
  h.ThousandSeparator = ' ';
  h.DecimalSeparator = ',';
  h.CurrencyDecimals = 2;
  h.DateSeparator = '.';
  h.ShortDateFormat = "dd.mm.yyyy";
  h.LongDateFormat = "d mmmm yyyy 'г.'";
  h.TimeSeparator = ':';
  h.TimeAMString = "AM";
  h.TimePMString = "PM";
  h.ShortTimeFormat = "h:mm";
  h.LongTimeFormat = "h:mm:ss";
  for (int i = 0; i < 12; ++i) {
    h.ShortMonthNames[i] = "м" + std::to_string(i + 1);
    h.LongMonthNames[i] = "месяц " + std::to_string(i + 1);
  }
  for (int i = 0; i < 7; ++i) {
    h.ShortDayNames[i] = "д" + std::to_string(i + 1);
    h.LongDayNames[i] = "день " + std::to_string(i + 1);
    h.ExtraNames[i] = "extra" + std::to_string(i);
    h.ExtraValues[i] = -1000 * (i + 1);
  }
  h.ExtraWord = 0xBEEF;
  h.ExtraByte = 0x7F;
  h.HeaderEndByte = 0x81;
}

}  // namespace vessa::test
