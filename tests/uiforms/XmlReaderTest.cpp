#include <gtest/gtest.h>

#include <string>

#include "qtwidgets/XmlReader.h"

namespace vessa {
namespace {

TEST(XmlReaderTest, ReadsElementsAttributesTextAndReferences) {
  const TXmlElement root = ReadXml(
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE ui>\n<!-- c -->\n"
      "<ui a='1' b=\"x &amp; &lt;y&gt;\tz\">\n"
      "  <string notr=\"true\">A &#x44;&#1071;&quot;&apos; <![CDATA[<raw> & ]]>x\r\ny</string>\n"
      "  <empty/><?pi x?><!-- inside -->\n"
      "</ui>\n<!-- after -->",
      "t.ui");
  EXPECT_EQ(root.Name, "ui");
  ASSERT_NE(root.Attribute("b"), nullptr);
  EXPECT_EQ(*root.Attribute("a"), "1");
  EXPECT_EQ(*root.Attribute("b"), "x & <y> z");
  EXPECT_EQ(root.Attribute("c"), nullptr);
  ASSERT_EQ(root.Children.size(), 2u);
  const TXmlElement& string = root.Children[0];
  EXPECT_EQ(string.Text, "A DЯ\"' <raw> & x\ny");
  EXPECT_EQ(*string.Attribute("notr"), "true");
  EXPECT_EQ(string.Line, 5);
  EXPECT_EQ(string.Column, 3);
  EXPECT_EQ(root.Child("empty"), &root.Children[1]);
  EXPECT_EQ(root.Child("none"), nullptr);
}

// Every malformed document fails with the place of the fault.
TEST(XmlReaderTest, RefusesMalformedDocumentsSayingWhere) {
  struct TCase {
    const char* Text;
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
      {"<a x='1' x='2'/>", "f.ui:1:11: the attribute x is repeated"},
      {"<a x='<'/>", "f.ui:1:8: '<' is not allowed in an attribute value"},
      {"<a>&nbsp;</a>", "f.ui:1:4: the entity &nbsp; is not defined"},
      {"<a>&#0;</a>", "f.ui:1:4: &#0; is not a character"},
      {"<a>&#xD800;</a>", "f.ui:1:4: &#xD800; is not a character"},
      {"<a>&#12a;</a>", "f.ui:1:4: &#12a; is not a character"},
      {"<a>AT&T</a>", "f.ui:1:6: '&' starts no reference"},
      {"<a><!-- x</a>", "f.ui:1:8: a comment is not closed"},
      {"<a><![CDATA[x</a>", "f.ui:1:13: a CDATA section is not closed"},
      {"<!DOCTYPE a [<!ENTITY e 'x'>]><a/>",
       "f.ui:1:14: a document type declaration with an internal subset is not supported"},
      {"<a/><b/>",
       "f.ui:1:5: only comments and processing instructions may follow the root "
       "element"},
      {"<\xC3\xA9t\xE9/>", "f.ui:1:1: the text is not UTF-8"},
      {"<Я>\n<\xD0\xAF/><1/></Я>", "f.ui:2:6: a name is expected"},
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

TEST(XmlReaderTest, CapsTheNestingDepth) {
  std::string deep;
  for (int i = 0; i < 256; ++i) deep += "<a>";
  for (int i = 0; i < 256; ++i) deep += "</a>";
  EXPECT_NO_THROW(ReadXml(deep, "deep.ui"));
  EXPECT_THROW(ReadXml("<a>" + deep + "</a>", "deep.ui"), EXmlError);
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
