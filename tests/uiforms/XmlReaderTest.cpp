#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "qtwidgets/XmlReader.h"

namespace vessa {
namespace {

TEST(XmlReaderTest, ReadsElementsAttributesTextAndReferences) {
  const TXmlDocument document = ReadXml(
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE ui>\n<!-- c -->\n"
      "<ui a='1' b=\"x &amp; &lt;y&gt;\tz\">\n"
      "  <string notr=\"true\">A &#x44;&#1071;&quot;&apos; <![CDATA[<raw> & ]]>x\r\ny</string>\n"
      "  <empty/><?pi x?><!-- inside -->\n"
      "</ui>\n<!-- after -->",
      "t.ui");
  const TXmlElement root = document.Root();
  EXPECT_EQ(root.Name(), "ui");
  ASSERT_TRUE(root.Attribute("b"));
  EXPECT_EQ(*root.Attribute("a"), "1");
  EXPECT_EQ(*root.Attribute("b"), "x & <y> z");
  EXPECT_FALSE(root.Attribute("c"));
  ASSERT_EQ(root.Children().size(), 2u);
  const TXmlElement string = root.Children()[0];
  EXPECT_EQ(string.Text(), "A DЯ\"' <raw> & x\ny");
  EXPECT_EQ(*string.Attribute("notr"), "true");
  EXPECT_EQ(string.Line(), 5);
  EXPECT_EQ(string.Column(), 3);
  EXPECT_EQ(root.Child("empty"), root.Children()[1]);
  EXPECT_FALSE(root.Child("none"));
}

// Every malformed document fails with the place of the fault: where the wrong character,
// name or reference stands, or where the comment or section that is not closed opens.
TEST(XmlReaderTest, RefusesMalformedDocumentsSayingWhere) {
  struct TCase {
    std::string_view Text;
    const char* Message;
  };
  const TCase cases[] = {
      {"", "f.ui:1:1: a root element is expected"},
      {"text", "f.ui:1:1: a root element is expected"},
      {"<a>", "f.ui:1:4: the document ends too early"},
      {"<a></b>", "f.ui:1:6: </a> is expected"},
      {"<a>\n  <b></a>", "f.ui:2:8: </b> is expected"},
      {"<a x=1/>", "f.ui:1:6: a quoted attribute value is expected"},
      {"<a x='1'x='2'/>", "f.ui:1:9: a space, \">\" or \"/>\" is expected"},
      {"<a x='1' x='2'/>", "f.ui:1:10: the attribute x is repeated"},
      {"<a x='<'/>", "f.ui:1:7: '<' is not allowed in an attribute value"},
      {"<a>&nbsp;</a>", "f.ui:1:4: the entity &nbsp; is not defined"},
      {"<a>&#0;</a>", "f.ui:1:4: &#0; is not a character"},
      {"<a>&#xD800;</a>", "f.ui:1:4: &#xD800; is not a character"},
      {"<a>&#12a;</a>", "f.ui:1:4: &#12a; is not a character"},
      {"<a>AT&T</a>", "f.ui:1:6: '&' starts no reference"},
      {"<a><!-- x</a>", "f.ui:1:4: a comment is not closed"},
      {"<a><![CDATA[x</a>", "f.ui:1:4: a CDATA section is not closed"},
      {"<!DOCTYPE a [<!ENTITY e 'x'>]><a/>",
       "f.ui:1:13: a document type declaration with an internal subset is not supported"},
      {"<a/><b/>",
       "f.ui:1:5: only comments and processing instructions may follow the root "
       "element"},
      {"<\xC3\xA9t\xE9/>", "f.ui:1:4: the text is not UTF-8"},
      {"<Я>\n<\xD0\xAF/><1/></Я>", "f.ui:2:6: a name is expected"},
      // Entities: none may be declared, none but the predefined ones referred to.
      {"<!DOCTYPE a [\n<!ENTITY lol 'lol'>\n<!ENTITY lol2 '&lol;&lol;&lol;'>\n]>\n"
       "<a>&lol2;</a>",
       "f.ui:1:13: a document type declaration with an internal subset is not supported"},
      {"<!DOCTYPE a SYSTEM 'a.dtd'>\n<a x='&e;'/>",
       "f.ui:1:27: a document type declaration with an external subset is not supported"},
      {"<a\n  x='&amp;'\n  y='&e;'/>", "f.ui:3:6: the entity &e; is not defined"},
      // Zero bytes and the characters XML forbids, raw or referred to.
      {std::string_view("<a>x\0y</a>", 11), "f.ui:1:5: a zero byte is not allowed"},
      {std::string_view("<a x='\0'/>", 10), "f.ui:1:7: a zero byte is not allowed"},
      {std::string_view("\0<a/>", 5), "f.ui:1:1: a zero byte is not allowed"},
      {"<a x='&#0;'/>", "f.ui:1:7: &#0; is not a character"},
      {"<a>\n\tok\x01</a>", "f.ui:2:4: the character U+0001 is not allowed in XML"},
      {"<a>\x1F</a>", "f.ui:1:4: the character U+001F is not allowed in XML"},
      {"<a>&#x1B;</a>", "f.ui:1:4: &#x1B; is not a character"},
      {"<a>\xEF\xBF\xBE</a>", "f.ui:1:4: the character U+FFFE is not allowed in XML"},
      {"<a><!-- \x07 --></a>", "f.ui:1:9: the character U+0007 is not allowed in XML"},
      // Ill-formed UTF-8 where it stands: a lone byte, a cut sequence, an overlong form, a
      // surrogate, a code point past U+10FFFF, a continuation byte alone.
      {"<a>\nЯЯ\xE9</a>", "f.ui:2:3: the text is not UTF-8"},
      {"<a>\n  <b>ЯЯ\xD0</b>\n</a>", "f.ui:2:8: the text is not UTF-8"},
      {"<a x='\xC0\x80'/>", "f.ui:1:7: the text is not UTF-8"},
      {"<a>\xED\xA0\x80</a>", "f.ui:1:4: the text is not UTF-8"},
      {"<a>\xF4\x90\x80\x80</a>", "f.ui:1:4: the text is not UTF-8"},
      {"<a><![CDATA[\x80]]></a>", "f.ui:1:13: the text is not UTF-8"},
      {"<a/>\n\xC3", "f.ui:2:1: the text is not UTF-8"},
      {"\xFF\xFE<\0a\0/\0>\0", "f.ui:1:1: the text is not UTF-8"},
      // More of what is not well-formed.
      {"<a><!-- a -- b --></a>", "f.ui:1:11: \"--\" is not allowed in a comment"},
      {"<a>x ]]> y</a>", "f.ui:1:6: \"]]>\" is not allowed in text"},
      {"<a x 'y'/>", "f.ui:1:6: \"=\" is expected"},
      {"<a/ >", "f.ui:1:4: \">\" is expected"},
      {"<a></a b>", "f.ui:1:8: \">\" is expected"},
      {"<a><?pi x</a>", "f.ui:1:4: a processing instruction is not closed"},
      {"<!-- c -->\n<?xml version='1.0'?><a/>",
       "f.ui:2:1: an XML declaration is allowed only at the start of the document"},
  };
  for (const TCase& c : cases) {
    try {
      ReadXml(c.Text, "f.ui");
      ADD_FAILURE() << "accepted: " << c.Text;
    } catch (const EXmlError& e) {
      EXPECT_EQ(e.Message(), c.Message) << c.Text;
    }
  }
}

// The characters XML allows read as they are: tabs and line ends, the last code points before
// the surrogates and U+FFFE, and past the Basic Multilingual Plane.
TEST(XmlReaderTest, ReadsEveryCharacterXmlAllows) {
  const TXmlDocument document = ReadXml(
      "<a x='&#9;&#x10FFFF;'>\t\xED\x9F\xBF\xEF\xBF\xBD\xF0\x9F\x98\x80&#xE000;</a>", "c.ui");
  EXPECT_EQ(*document.Root().Attribute("x"), "\t\xF4\x8F\xBF\xBF");
  EXPECT_EQ(document.Root().Text(), "\t\xED\x9F\xBF\xEF\xBF\xBD\xF0\x9F\x98\x80\xEE\x80\x80");
}

TEST(XmlReaderTest, CapsTheNestingDepth) {
  std::string deep;
  for (int i = 0; i < 256; ++i) deep += "<a>";
  for (int i = 0; i < 256; ++i) deep += "</a>";
  EXPECT_NO_THROW(ReadXml(deep, "deep.ui"));
  EXPECT_THROW(ReadXml("<a>" + deep + "</a>", "deep.ui"), EXmlError);
  try {
    ReadXml("<a>\n" + deep + "</a>", "deep.ui");
    ADD_FAILURE() << "accepted";
  } catch (const EXmlError& e) {
    EXPECT_EQ(e.Message(), "deep.ui:2:766: elements nest more than 256 deep");
  }
}

// A form on one line, as generators and minifiers write it, reads as the same tree as the
// form on many lines, each element placed on the line.
TEST(XmlReaderTest, ReadsAFormOnOneLine) {
  std::string lines;
  std::string line;
  for (int i = 0; i < 3; ++i) {
    const std::string widget = "<widget name='w" + std::to_string(i) + "'>Я</widget>";
    lines += " " + widget + "\n";
    line += " " + widget;
  }
  const TXmlDocument many = ReadXml("<ui>\n" + lines + "</ui>", "many.ui");
  const TXmlDocument one = ReadXml("<ui>" + line + "</ui>", "one.ui");
  ASSERT_EQ(one.Root().Children().size(), 3u);
  int column = 6;
  for (std::size_t i = 0; i < 3; ++i) {
    const TXmlElement a = many.Root().Children()[i];
    const TXmlElement b = one.Root().Children()[i];
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(*a.Attribute("name"), *b.Attribute("name"));
    EXPECT_EQ(a.Text(), b.Text());
    EXPECT_EQ(a.Line(), static_cast<int>(i) + 2);
    EXPECT_EQ(b.Line(), 1);
    EXPECT_EQ(b.Column(), column);
    column += 29;  // the widget's characters and a space
  }
}

// A long document goes to expat in pieces: a start tag longer than many pieces and the
// tokens that pieces cut read whole, and a fault far on is placed where it is.
TEST(XmlReaderTest, ReadsLongDocumentsWhole) {
  std::string text = "<ui>\n<many";
  for (int i = 0; i < 40'000; ++i) {
    text += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
  }
  text += "/>\n";
  for (int i = 0; i < 20'000; ++i) {
    text += "<w n='" + std::to_string(i) + "'>text " + std::to_string(i) + "</w>";
  }
  text += "\n</ui>";
  const TXmlDocument document = ReadXml(text, "long.ui");
  const TXmlElement root = document.Root();
  ASSERT_EQ(root.Children().size(), 20'001u);
  const TXmlElement many = root.Children()[0];
  ASSERT_EQ(many.Attributes().size(), 40'000u);
  EXPECT_EQ(many.Attributes()[39'999].Name, "a39999");
  EXPECT_EQ(many.Attributes()[39'999].Value, "39999");
  const TXmlElement last = root.Children()[20'000];
  EXPECT_EQ(*last.Attribute("n"), "19999");
  EXPECT_EQ(last.Text(), "text 19999");
  const std::size_t lastStart = text.rfind("<w ");
  EXPECT_EQ(last.Line(), 3);
  EXPECT_EQ(last.Column(), static_cast<int>(lastStart - text.rfind('\n', lastStart)));

  const std::size_t fault = text.rfind("</w>");
  text.insert(fault, "\x01");
  const std::string column = std::to_string(fault - text.rfind('\n', fault));
  try {
    ReadXml(text, "long.ui");
    ADD_FAILURE() << "accepted";
  } catch (const EXmlError& e) {
    EXPECT_EQ(e.Message(), "long.ui:3:" + column + ": the character U+0001 is not allowed in XML");
  }
}

// Every cut of a document either reads or fails with a position, never reads past the end.
TEST(XmlReaderTest, EveryCutOfADocumentFailsCleanly) {
  const std::string text =
      "<?xml version='1.0'?><ui v='4'><w n=\"a&amp;b\"><s>x &#1071; <![CDATA[c]]></s>"
      "<!-- c --></w></ui>";
  for (std::size_t length = 0; length < text.size(); ++length) {
    EXPECT_THROW(ReadXml(text.substr(0, length), "cut.ui"), EXmlError) << length;
  }
  EXPECT_NO_THROW(ReadXml(text, "cut.ui"));
}

}  // namespace
}  // namespace vessa
