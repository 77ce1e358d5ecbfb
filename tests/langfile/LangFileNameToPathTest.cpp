#include <gtest/gtest.h>

#include <filesystem>

#include "langfile/LangFileNameToPath.h"

namespace vessa {
namespace {

TEST(LangFileNameToPathTest, Names) {
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    std::string Name;
    std::string Path;
  };
  const Case cases[] = {
      {"English", cwd + "/english.lng"},        {"Russian.LNG", cwd + "/russian.lng"},
      {"Русский", cwd + "/русский.lng"},        {"my.lng.old", cwd + "/my.lng.old"},
      {"lang\\German", "lang/german.lng"},      {"lang/german", "lang/german.lng"},
      {"/abs/Ukrainian", "/abs/ukrainian.lng"}, {"C:\\Lang\\Ukrainian", "c:/lang/ukrainian.lng"},
      {"c:french", cwd + "/c:french.lng"},
  };
  for (const Case& c : cases) EXPECT_EQ(LangFileNameToPath(c.Name), c.Path) << c.Name;
}

}  // namespace
}  // namespace vessa
